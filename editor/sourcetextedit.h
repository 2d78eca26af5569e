#pragma once

#include <QtWidgets/QTextEdit>

class QAction;
class QMenu;

// A read-only view of a source text in which control characters and invisible
// spaces are marks; copying gives back the characters the marks stand for.
class SourceTextEdit final : public QTextEdit
{
    Q_OBJECT

public:
    explicit SourceTextEdit(QWidget *parent = nullptr);

    // The text of [from, to) of a rendered source with its marks turned back into
    // characters. A mark cut by from loses its character.
    static QString sourceText(const QTextDocument *doc, int from, int to);

public slots:
    void copySelection();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    QAction *copyAction;      // child
    QAction *selectAllAction; // child
    QMenu *menu = nullptr;    // child, made on the first right-click
};
