/*
 * Supplies the answers given when no other reporter is installed: messages go to the log and
 * requests for a choice are declined. Most defaults sit in Reporter itself and pass their text to
 * information(), the one method a subclass must provide.
 */
#include "reporter.h"

#include <QtCore/QDebug>

namespace {

class LogReporter final : public Reporter
{
public:
    void information(QWidget *, const QString &title, const QString &text) override
    {
        qWarning().noquote() << title << ":" << text;
    }
};

// Null means that instance() hands out the fallback.
Reporter *current = nullptr;

} // namespace

void Reporter::warning(QWidget *parent, const QString &title, const QString &text)
{
    information(parent, title, text);
}

Reporter::Answer Reporter::question(QWidget *parent, const QString &title, const QString &text)
{
    information(parent, title, text);
    return Cancel; // nobody to ask: change nothing
}

QString Reporter::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString Reporter::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QStringList Reporter::openFileNames(QWidget *, const QString &, const QString &, const QString &)
{
    return QStringList();
}

bool Reporter::printDialog(QWidget *, QPrinter *)
{
    return false;
}

void Reporter::about(QWidget *parent, const QString &title, const QString &richText)
{
    information(parent, title, richText);
}

void Reporter::aboutQt(QWidget *, const QString &)
{
}

void Reporter::beep()
{
}

Reporter *Reporter::instance()
{
    // Built on first use and kept until the program ends, so callers get a usable reporter even
    // before setInstance.
    static LogReporter fallback;
    return current ? current : &fallback;
}

void Reporter::setInstance(Reporter *reporter)
{
    // Only the pointer is kept: the reporter must outlive its installation.
    current = reporter;
}
