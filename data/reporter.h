#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QPrinter;
class QWidget;

// The one place through which the program tells the user something or asks: message
// boxes, file dialogs and beeps. The application installs a reporter that shows real
// boxes and dialogs; until then, and in tests, reports go to the log and questions get
// the cautious answer. Tests install their own to script the answers.
class Reporter
{
public:
    enum Answer { Yes, No, Cancel };

    virtual ~Reporter() = default;

    // An information box with one Ok button.
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // A warning box with one Ok button.
    virtual void warning(QWidget *parent, const QString &title, const QString &text);
    // An information box asking Yes, No or Cancel; Yes is the default, Escape and
    // closing the box answer Cancel.
    virtual Answer question(QWidget *parent, const QString &title, const QString &text);
    // File dialogs; an empty name means the user cancelled. Filters are separated by ";;".
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &start,
                                 const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &start,
                                 const QString &filter);
    // Several existing files at once; an empty list means the user cancelled.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption,
                                      const QString &start, const QString &filter);
    // The print dialog over printer; true means print. Nobody to ask: do not print.
    virtual bool printDialog(QWidget *parent, QPrinter *printer);
    // A modal about box showing rich text, without icon; and Qt's own about box.
    virtual void about(QWidget *parent, const QString &title, const QString &richText);
    virtual void aboutQt(QWidget *parent, const QString &title);
    virtual void beep();

    static Reporter *instance();
    static void setInstance(Reporter *reporter); // not owned; nullptr restores the default
};
