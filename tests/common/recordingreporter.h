/*
 * Takes the place of the global Reporter so that tests can read what was reported. The destructor
 * passes null to setInstance and restores no earlier reporter, so two of these should not overlap.
 */
#pragma once

#include "data/reporter.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Installs itself for its lifetime and records every report instead of showing it.
class RecordingReporter final : public Reporter
{
public:
    struct Report
    {
        QWidget *parent;
        QString title;
        QString text;
    };

    RecordingReporter() { Reporter::setInstance(this); }
    ~RecordingReporter() override { Reporter::setInstance(nullptr); }
    RecordingReporter(const RecordingReporter &) = delete;
    RecordingReporter &operator=(const RecordingReporter &) = delete;

    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        reports.append({parent, title, text});
    }

    // In order of the calls; a parent may be gone by the time it is read.
    QList<Report> reports;
};
