#pragma once

#include <QtCore/QMap>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QTextEdit>

// The text edit of a translation field: special characters are inline images that
// it draws itself, and its keys, clipboard and drops keep them that way.
class BackTabTextEdit final : public QTextEdit
{
public:
    explicit BackTabTextEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertNewLine();

    QMap<QUrl, QImage> imageCache;
};
