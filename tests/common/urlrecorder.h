#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>

// Stands in for the desktop's browser: set it as the handler of "file" URLs with
// QDesktopServices::setUrlHandler(scheme, recorder, "open").
class UrlRecorder final : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url);

public:
    QList<QUrl> opened;
};
