/*
 * Replaces the program's dialogs with a queue of prepared answers and a log of what was asked. A
 * test creates the object, queues answers, runs the code under test and then inspects the prompts,
 * the unexpected kinds and the number of answers left. Each override first logs its prompt through
 * record(); those that need an answer then call next(), which hands out the front step only if its
 * kind fits.
 */
#pragma once

#include "data/reporter.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <utility>

// Stands in for every message box, file dialog and beep while it lives. Answers come
// from a script in order; a prompt the script does not expect gets the cautious answer
// and is listed in unexpected(), so a test fails instead of hanging on a dialog.
class ScriptedReporter final : public Reporter
{
public:
    struct Prompt
    {
        QString kind; // "information", "warning", "question", "open", "openMany", "save",
                      // "print", "about", "aboutQt", "beep"
        QString title;
        // For file dialogs this holds the start path and the filter, joined by a bar, and parent
        // stays null.
        QString text;
        QWidget *parent = nullptr;
    };

    // Installs itself for its lifetime. The destructor sets null and does not bring back an
    // earlier reporter, so two of these should not overlap.
    ScriptedReporter() { Reporter::setInstance(this); }
    ~ScriptedReporter() override { Reporter::setInstance(nullptr); }

    void answerQuestion(Answer answer) { m_script.append({QStringLiteral("question"), int(answer), {}}); }
    void answerOpen(const QString &name) { m_script.append({QStringLiteral("open"), 0, name}); }
    void answerSave(const QString &name) { m_script.append({QStringLiteral("save"), 0, name}); }
    void answerOpenMany(const QStringList &names)
    {
        // A step has room for one name, so the list travels as lines and openFileNames() splits it
        // again; a name must not contain a line break.
        m_script.append({QStringLiteral("openMany"), 0, names.join(QLatin1Char('\n'))});
    }
    void answerPrint(bool print) { m_script.append({QStringLiteral("print"), int(print), {}}); }
    // What the user picks in an accepted print dialog, say a PDF file to print to.
    void choosePrinter(std::function<void(QPrinter *)> choose) { m_choosePrinter = std::move(choose); }

    // Every prompt raised since the last call, oldest first.
    QList<Prompt> takePrompts() { return std::exchange(m_prompts, {}); }
    QStringList unexpected() const { return m_unexpected; }
    // Above zero at the end of a test, this means that an expected prompt never came.
    int unanswered() const { return int(m_script.size()); }

    // Needs no answer, so it leaves the script alone, as do warning, about and beep.
    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        record(QStringLiteral("information"), title, text, parent);
    }
    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        record(QStringLiteral("warning"), title, text, parent);
    }
    Answer question(QWidget *parent, const QString &title, const QString &text) override
    {
        record(QStringLiteral("question"), title, text, parent);
        const Step step = next(QStringLiteral("question"));
        // An empty kind marks the default step that next() returns on a mismatch.
        return step.kind.isEmpty() ? Cancel : Answer(step.answer);
    }
    QString openFileName(QWidget *, const QString &caption, const QString &start,
                         const QString &filter) override
    {
        record(QStringLiteral("open"), caption, start + QLatin1Char('|') + filter);
        return next(QStringLiteral("open")).name;
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &start,
                         const QString &filter) override
    {
        record(QStringLiteral("save"), caption, start + QLatin1Char('|') + filter);
        return next(QStringLiteral("save")).name;
    }
    QStringList openFileNames(QWidget *, const QString &caption, const QString &start,
                              const QString &filter) override
    {
        record(QStringLiteral("openMany"), caption, start + QLatin1Char('|') + filter);
        const QString names = next(QStringLiteral("openMany")).name;
        // Splitting an empty string would give a list with one empty name, not an empty list.
        return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
    }
    bool printDialog(QWidget *parent, QPrinter *printer) override
    {
        record(QStringLiteral("print"), QString(), QString(), parent);
        const bool print = next(QStringLiteral("print")).answer != 0;
        // The printer is set up only after acceptance, as with a real dialog.
        if (print && m_choosePrinter)
            m_choosePrinter(printer);
        return print;
    }
    void about(QWidget *parent, const QString &title, const QString &richText) override
    {
        record(QStringLiteral("about"), title, richText, parent);
    }
    void aboutQt(QWidget *parent, const QString &title) override
    {
        record(QStringLiteral("aboutQt"), title, QString(), parent);
    }
    void beep() override { record(QStringLiteral("beep"), QString(), QString()); }

private:
    struct Step
    {
        QString kind;
        int answer = 0;
        QString name;
    };

    void record(const QString &kind, const QString &title, const QString &text,
                QWidget *parent = nullptr)
    {
        m_prompts.append({kind, title, text, parent});
    }
    Step next(const QString &kind)
    {
        // Only the front step is compared, and a mismatch leaves it in place. If "save" is queued
        // and a question comes, "question" is listed as unexpected and the save answer still waits
        // for its dialog.
        if (m_script.isEmpty() || m_script.first().kind != kind) {
            m_unexpected.append(kind);
            return Step();
        }
        return m_script.takeFirst();
    }

    QList<Step> m_script;
    QList<Prompt> m_prompts;
    QStringList m_unexpected;
    std::function<void(QPrinter *)> m_choosePrinter;
};
