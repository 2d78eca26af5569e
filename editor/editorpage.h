#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

class PageCurl;
class SourceTextEdit;
class TransEditor;
class QLabel;
class QTextEdit;

// The white sheet of the message editor: source, alternative source, comment and
// one translation field per plural form, laid out by hand. The page never sets its
// own height; it asks for one through pageHeightUpdated().
class EditorPage final : public QFrame
{
    Q_OBJECT

public:
    EditorPage(QWidget *parent, const char *name);

    void addTranslationEditor(const QString &label);
    void setPluralForms(const QString &invariantLabel, const QStringList &formNames);
    // The texts of the fields up to the first one that is hidden.
    QStringList translations() const;
    int currentTranslationIndex() const;
    QTextEdit *currentTranslationEdit() const;
    int focusedTranslationIndex() const;
    void refresh();
    void clearTexts();
    void updateAltSourceVisibility();
    void updateCommentVisibility();
    void arrangeFields();
    void refitTranslationFields();

    PageCurl *curl() const { return pageCurl; }
    QLabel *sourceLabel() const { return srcLabel; }
    SourceTextEdit *sourceView() const { return srcText; }
    QLabel *altSourceLabel() const { return altLabel; }
    SourceTextEdit *altSourceView() const { return altText; }
    QTextEdit *commentView() const { return cmtText; }
    const QList<TransEditor *> &translationEditors() const { return transEditors; }
    const QStringList &pluralFormNames() const { return formNames; }
    const QString &invariantLabel() const { return invariant; }
    bool pluralMode() const { return plural; }
    void setPluralMode(bool on) { plural = on; }

signals:
    void pageHeightUpdated(int height);
    void selectionChanged();
    void currentTranslationEditorChanged();

private slots:
    void handleSourceChanges();
    void handleAltSourceChanges();
    void handleCommentChanges();
    void sourceSelectionChanged();
    void translationSelectionChanged();
    void updateHeight(int h);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitFieldHeight(QTextEdit *view);
    void clearSelectionsExcept(const QTextEdit *keep);
    QFont boldFont() const;

    PageCurl *pageCurl;       // child
    QLabel *srcLabel;         // child
    SourceTextEdit *srcText;  // child
    QLabel *altLabel;         // child
    SourceTextEdit *altText;  // child
    QTextEdit *cmtText;       // child
    QStringList formNames;
    QString invariant;
    bool plural = false;
    QList<TransEditor *> transEditors; // children, never empty
};
