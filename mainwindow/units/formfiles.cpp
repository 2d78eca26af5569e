#include "formfiles.h"

#include "data/messageitem.h"
#include "data/messageiterator.h"
#include "data/messagemodel.h"

QStringList formFilesNamedBy(const MessageModel &model)
{
    QStringList files;
    for (MessageIterator it(&model); *it; ++it) {
        const QString &name = (*it)->entry().fileName;
        if (name.endsWith(QLatin1String(".ui")) && !files.contains(name))
            files.append(name);
    }
    return files;
}
