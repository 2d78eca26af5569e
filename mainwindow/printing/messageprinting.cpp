#include "messageprinting.h"

#include "printpagecomposer.h"

#include "data/messagemodel.h"
#include "data/phrasebook.h"

#include <QtCore/QCoreApplication>

namespace {

const int wrapped = Qt::AlignLeft | Qt::TextWordWrap;

QString trWindow(const char *text)
{
    return QCoreApplication::translate("TrWindow", text);
}

// Plural translations one per line; a language without plural forms shows the first.
QString printedTranslation(const MessageItem &message, QLocale::Language language)
{
    if (message.entry().plural && language != QLocale::C)
        return message.translations().join(QLatin1Char('\n'));
    return message.translation();
}

QString statusWord(const MessageItem &message)
{
    switch (message.type()) {
    case TranslationEntry::Finished:
        return trWindow("finished");
    case TranslationEntry::Obsolete:
        return trWindow("obsolete");
    default:
        return message.danger() ? trWindow("unresolved") : QStringLiteral("unfinished");
    }
}

// The cells of an indented line in italics: a context's or a message's comment.
void addCommentCells(PrintPageComposer &composer, const QString &comment)
{
    composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
    composer.addCell(92, comment, PrintPageComposer::Italic, wrapped);
}

// Calls progress whenever the composer has begun a page not told yet.
class PageReporter
{
public:
    explicit PageReporter(const PrintProgress &progress) : m_progress(progress) {}
    void check(const PrintPageComposer &composer)
    {
        if (composer.pageNumber() != m_shown) {
            m_shown = composer.pageNumber();
            if (m_progress)
                m_progress(m_shown);
        }
    }

private:
    const PrintProgress &m_progress;
    int m_shown = 0;
};

} // namespace

bool printMessages(QPrinter *printer, const MessageModel &model, const PrintProgress &progress)
{
    PrintPageComposer composer(printer);
    PageReporter pages(progress);
    const QLocale::Language language = model.language();
    for (const ContextItem *context : model.contextList().contexts()) {
        composer.addParagraphGap();
        composer.requestRule(PrintPageComposer::Solid);
        composer.addCell(100, trWindow("Context: %1").arg(context->name()),
                         PrintPageComposer::Bold, wrapped);
        composer.finishLine();
        addCommentCells(composer, context->comment()); // even when empty: then 0 high
        composer.finishLine();
        composer.requestRule(PrintPageComposer::Solid);

        for (const MessageItem *message : context->messageItems()) {
            composer.requestRule(PrintPageComposer::Dotted);
            composer.addCell(40, message->sourceText(), PrintPageComposer::Plain, wrapped);
            composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
            composer.addCell(40, printedTranslation(*message, language), PrintPageComposer::Plain,
                             wrapped);
            composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
            composer.addCell(12, statusWord(*message), PrintPageComposer::Plain, Qt::AlignRight);
            if (!message->comment().isEmpty()) {
                composer.finishLine();
                addCommentCells(composer, message->comment());
            }
            composer.finishLine();
            pages.check(composer);
        }
    }
    composer.finishLine();
    return composer.finish();
}

bool printPhrases(QPrinter *printer, const PhraseBook &book, const PrintProgress &progress)
{
    PrintPageComposer composer(printer);
    PageReporter pages(progress);
    for (const Phrase &phrase : book.phrases) {
        composer.addCell(29, phrase.source, PrintPageComposer::Plain, wrapped);
        composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
        composer.addCell(29, phrase.target, PrintPageComposer::Plain, wrapped);
        composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
        composer.addCell(34, phrase.definition, PrintPageComposer::Italic, wrapped);
        pages.check(composer); // before the line, so a page it begins shows with the next
        composer.finishLine();
    }
    composer.finishLine();
    return composer.finish();
}
