/*
 * Walks the messages once and collects each .ui name at its first appearance, the set answering
 * whether it is known while the list keeps the order.
 */
#include "formfiles.h"

#include "data/messageitem.h"
#include "data/messageiterator.h"
#include "data/messagemodel.h"

#include <QtCore/QSet>

QStringList formFilesNamedBy(const MessageModel &model)
{
    QStringList files;
    QSet<QString> seen; // a lookup in the list would make many names quadratic
    for (MessageIterator it(&model); *it; ++it) {
        const QString &name = (*it)->entry().fileName;
        if (name.endsWith(QLatin1String(".ui")) && !seen.contains(name)) {
            seen.insert(name);
            files.append(name);
        }
    }
    return files;
}
