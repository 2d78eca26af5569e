#pragma once

#include <QtWidgets/QDialog>

#include <memory>

namespace Ui {
class FindDialog;
}

// The non-modal find dialog of the main window: it only gathers the request.
class FindDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);
    ~FindDialog() override;

    // Focus in "Find what" with its text selected, ready to be typed over.
    void focusText();

signals:
    void findNext(const QString &text, int where, bool matchCase);

private slots:
    void emitFindNext();
    void verifyText(const QString &text);

private:
    // The generated form stays out of this header, as the window's does.
    std::unique_ptr<Ui::FindDialog> ui;
};
