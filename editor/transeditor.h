#pragma once

#include <QtWidgets/QWidget>

#include <utility>

class BackTabTextEdit;
class QLabel;
class QTextEdit;

// One translation field: a label above a text edit that holds special characters
// as images.
class TransEditor final : public QWidget
{
    Q_OBJECT

public:
    explicit TransEditor(QWidget *parent = nullptr);

    void setLabel(const QString &text);
    // Fills the field for display. A text beyond ShownTextLimit is shown only in part,
    // with a mark, and the field stays read-only: it holds the whole text, which an
    // edit of the part must not replace.
    void showText(const QString &text);
    bool isShortened() const { return !heldText.isNull(); }
    // Writable unless told otherwise or shortened.
    void setEditable(bool editable);
    bool isEditable() const { return editable; }
    // The field's text with its images turned back into characters; a shortened
    // field's whole text.
    QString translation() const;
    // The document positions of [from, to) of translation(), kept to what the field shows.
    std::pair<int, int> shownRange(qsizetype from, qsizetype to) const;
    void fitHeight();
    QTextEdit *editor() const;
    QLabel *label() const;
    void emitGotFocusIn() { emit gotFocusIn(); }

signals:
    void heightUpdated(int height);
    void gotFocusIn();

public slots:
    void handleTranslationChanges();

private:
    BackTabTextEdit *textEdit; // child
    QLabel *fieldLabel;        // child
    QString heldText;          // the whole text of a shortened field, else null
    bool editable = true;
};
