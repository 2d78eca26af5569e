#pragma once

#include <QtWidgets/QDialog>

class MessageModel;

// Translates every message of a model from the open phrase books.
class BatchTranslationDialog final : public QDialog
{
    Q_OBJECT

public:
    BatchTranslationDialog(MessageModel *model, QWidget *parent = nullptr);

signals:
    void finished(); // at the end of every run

private:
    MessageModel *m_model; // not owned
};
