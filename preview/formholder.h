#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QHBoxLayout;

// Holds one form built from a .ui file; rebuilding it translates its texts anew.
class FormHolder final : public QWidget
{
    Q_OBJECT

public:
    explicit FormHolder(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Builds the form anew from path; when that fails the previous form stays and error,
    // when given, says why (not a regular file, cannot be read, not well-formed or nested
    // too deep, or the loader's reason).
    bool loadFormFile(const QString &path, QString *error = nullptr);
    bool reload();
    QString formFilePath() const;
    QSize sizeHint() const override;

private:
    QString m_formFilePath;
    QWidget *form = nullptr; // child of the holder
    QHBoxLayout *layout;     // the holder's layout
    QSize preferredSize = QSize(-1, -1);
};

Q_DECLARE_METATYPE(QPointer<FormHolder>)
