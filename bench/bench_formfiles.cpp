// Collecting the form files the messages name, as the form preview starts: 100,000
// messages in 100 contexts, once each naming a form of its own and once naming 100
// forms between them. Prints the time of each collection.
#include "data/messagemodel.h"
#include "data/translationstore.h"
#include "mainwindow/units/formfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <cstdio>

namespace {

constexpr int messages = 100000;
constexpr int contexts = 100;

bool loadNaming(MessageModel &model, int forms)
{
    TranslationStore store;
    for (int i = 0; i < messages; ++i) {
        const QByteArray context = "Context" + QByteArray::number(i % contexts);
        const QByteArray source = "Text " + QByteArray::number(i);
        const QString form = QStringLiteral("forms/form%1.ui").arg(i % forms);
        store.insert(TranslationEntry(context.constData(), source.constData(), "", form, i,
                                      {QString()}));
    }
    return model.loadStore(store, QStringLiteral("bench.trs"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const int forms : {messages, 100}) {
        MessageModel model;
        if (!loadNaming(model, forms)) {
            std::fprintf(stderr, "cannot build the model\n");
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const QStringList found = formFilesNamedBy(model);
        std::printf("%d messages naming %d forms: %.1f ms (%lld found)\n", messages, forms,
                    timer.nsecsElapsed() / 1e6, qlonglong(found.size()));
    }
    return 0;
}
