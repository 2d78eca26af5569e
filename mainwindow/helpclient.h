#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

// Opens the program's manual in the desktop's browser.
class HelpClient final : public QObject
{
    Q_OBJECT

public:
    // folders: where the manual may lie, the preferred first.
    explicit HelpClient(const QStringList &folders, QObject *parent = nullptr);

    // The folders the program looks in: Qt's documentation, then the program's own.
    static QStringList defaultFolders();

public slots:
    // Opens page from the first folder that holds it; when none does or the browser
    // cannot be asked, warns the user. True when the page was handed to the browser.
    bool showPage(const QString &page);

private:
    QStringList m_folders;
};
