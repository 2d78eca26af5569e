/*
 * The constructor hands the parent to QDialog and stores the model pointer.
 */
#include "batchtranslationdialog.h"

BatchTranslationDialog::BatchTranslationDialog(MessageModel *model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
{
}
