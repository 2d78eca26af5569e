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
    // Opens page from the first folder that holds it; true when the browser took it.
    // Otherwise warns that no folder holds it, or, when no program takes it, where it lies.
    bool showPage(const QString &page);

private:
    QStringList m_folders;
};
