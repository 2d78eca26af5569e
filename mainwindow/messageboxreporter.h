/*
 * Puts Qt's dialogs behind the Reporter interface, so code that has to tell or ask something can
 * depend on that interface alone. The class has no data of its own.
 */
#pragma once

#include "data/reporter.h"

// Shows reports and questions in Qt's message boxes and file dialogs.
class MessageBoxReporter final : public Reporter
{
public:
    void information(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    Answer question(QWidget *parent, const QString &title, const QString &text) override;
    // An empty result means that the user cancelled, here and in the two file calls below.
    QString openFileName(QWidget *parent, const QString &caption, const QString &start,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &start,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &start,
                              const QString &filter) override;
    // False when cancelled; the printing itself is left to the caller.
    bool printDialog(QWidget *parent, QPrinter *printer) override;
    void about(QWidget *parent, const QString &title, const QString &richText) override;
    void aboutQt(QWidget *parent, const QString &title) override;
    void beep() override;
};
