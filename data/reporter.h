#pragma once

#include <QtCore/QString>

class QWidget;

// The one place through which code below the windows tells the user something.
// The application installs a reporter that shows message boxes; until then, and in
// tests, reports go to the log. Tests install their own to count or script them.
class Reporter
{
public:
    virtual ~Reporter() = default;

    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;

    static Reporter *instance();
    static void setInstance(Reporter *reporter); // not owned; nullptr restores the default
};
