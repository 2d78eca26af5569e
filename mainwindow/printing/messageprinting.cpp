/*
 * Turns a message model or a phrase book into lines of cells for a PrintPageComposer, which breaks
 * them into pages. Cell widths are percentages of the usable page width. Both print functions pair
 * the composer with a JobProgress, which reports after or before each line, stops the job when the
 * answer is no, and turns the composer's final state into the result. Each way out of them goes
 * through JobProgress::end().
 */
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
    // Only a type other than finished and obsolete is split further by danger().
    default:
        return message.danger() ? trWindow("unresolved") : QStringLiteral("unfinished");
    }
}

// The cells of an indented line in italics: a context's or a message's comment.
void addCommentCells(PrintPageComposer &composer, const QString &comment)
{
    // A blank 4 percent makes the indent, and 4 percent stays free at the right: 4 + 92 = 96.
    composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
    composer.addCell(92, comment, PrintPageComposer::Italic, wrapped);
}

// Tells progress how far the job is, and aborts it when the answer is no.
class JobProgress
{
public:
    JobProgress(PrintPageComposer &composer, const PrintProgress &progress)
        : m_composer(composer)
        , m_progress(progress)
    {
        // The composer keeps this pointer for pages begun inside a tall line. end() must come
        // before the job goes: a finished or aborted composer draws no more and so does not call
        // back.
        if (m_progress)
            composer.setPageCheck([this](int page) { return m_progress(page, m_done); });
    }

    // False when the job was stopped.
    bool tell(int done)
    {
        // Kept for the page check: while a tall fifth message is being drawn it still says 4.
        m_done = done;
        // The page check may have stopped the job during the line already; progress is then not
        // asked again.
        if (m_progress && !m_composer.isAborted()
            && !m_progress(m_composer.pageNumber(), done))
            m_composer.abort();
        return !m_composer.isAborted();
    }

    PrintResult end()
    {
        // Asked first, since finish() answers false for an aborted job too, which would then count
        // as failed.
        if (m_composer.isAborted())
            return PrintResult::Cancelled;
        return m_composer.finish() ? PrintResult::Printed : PrintResult::Failed;
    }

private:
    PrintPageComposer &m_composer;
    // Held by reference, so the caller's function must outlive the job.
    const PrintProgress &m_progress;
    int m_done = 0;
};

} // namespace

PrintResult printMessages(QPrinter *printer, const MessageModel &model, const PrintProgress &progress)
{
    PrintPageComposer composer(printer);
    JobProgress job(composer, progress);
    const QLocale::Language language = model.language();
    int done = 0;
    for (const ContextItem *context : model.contextList().contexts()) {
        composer.addParagraphGap();
        composer.requestRule(PrintPageComposer::Solid);
        composer.addCell(100, trWindow("Context: %1").arg(context->name()),
                         PrintPageComposer::Bold, wrapped);
        composer.finishLine();
        addCommentCells(composer, context->comment()); // even when empty: then 0 high
        composer.finishLine();
        // Drawn above the next line, not here. requestRule keeps the greater of two requests, so
        // this and the first message's dotted rule end as a single rule.
        composer.requestRule(PrintPageComposer::Solid);

        for (const MessageItem *message : context->messageItems()) {
            composer.requestRule(PrintPageComposer::Dotted);
            // The columns fill the line: 40 + 4 + 40 + 4 + 12 = 100. The tallest cell sets its
            // height.
            composer.addCell(40, message->sourceText(), PrintPageComposer::Plain, wrapped);
            composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
            composer.addCell(40, printedTranslation(*message, language), PrintPageComposer::Plain,
                             wrapped);
            composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
            composer.addCell(12, statusWord(*message), PrintPageComposer::Plain, Qt::AlignRight);
            if (!message->comment().isEmpty()) {
                // Closes the message's line so that the comment starts below it; the finishLine
                // after this block closes whichever line is open.
                composer.finishLine();
                addCommentCells(composer, message->comment());
            }
            composer.finishLine();
            if (!job.tell(++done))
                return job.end();
        }
    }
    // No cells are waiting here, but a rule may be: that of a last context without messages is
    // drawn now if there is room.
    composer.finishLine();
    return job.end();
}

PrintResult printPhrases(QPrinter *printer, const PhraseBook &book, const PrintProgress &progress)
{
    PrintPageComposer composer(printer);
    JobProgress job(composer, progress);
    int done = 0;
    for (const Phrase &phrase : book.phrases) {
        // Again a full line: 29 + 4 + 29 + 4 + 34 = 100. Three phrases report 0, 1 and 2 done,
        // where three messages report 1, 2 and 3.
        composer.addCell(29, phrase.source, PrintPageComposer::Plain, wrapped);
        composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
        composer.addCell(29, phrase.target, PrintPageComposer::Plain, wrapped);
        composer.addCell(4, QString(), PrintPageComposer::Plain, wrapped);
        composer.addCell(34, phrase.definition, PrintPageComposer::Italic, wrapped);
        // Before the line, so a page it begins shows with the next phrase.
        if (!job.tell(done++))
            return job.end();
        composer.finishLine();
    }
    composer.finishLine();
    return job.end();
}
