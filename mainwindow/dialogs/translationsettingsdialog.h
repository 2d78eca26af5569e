#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class MessageModel;

namespace Ui {
class TranslationSettings;
}

// Chooses the target language and country of the open file; OK applies them.
class TranslationSettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TranslationSettingsDialog(QWidget *parent = nullptr);
    ~TranslationSettingsDialog() override;

    void setMessageModel(MessageModel *model);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::TranslationSettings> m_ui; // behind a pointer: users need not see it
    MessageModel *m_messageModel = nullptr; // not owned
};
