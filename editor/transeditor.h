#pragma once

#include <QtWidgets/QWidget>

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
    // The field's text with its images turned back into characters.
    QString translation() const;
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
};
