#pragma once

#include "ui_translationsettings.h"

#include <QtWidgets/QDialog>

class MessageModel;

// Chooses the target language and country of the open file; OK applies them.
class TranslationSettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TranslationSettingsDialog(QWidget *parent = nullptr);

    void setMessageModel(MessageModel *model);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_buttonBox_accepted();

private:
    Ui::TranslationSettings m_ui;
    MessageModel *m_messageModel = nullptr; // not owned
};
