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

Reporter *current = nullptr;

} // namespace

Reporter *Reporter::instance()
{
    static LogReporter fallback;
    return current ? current : &fallback;
}

void Reporter::setInstance(Reporter *reporter)
{
    current = reporter;
}
