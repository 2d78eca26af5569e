/*
 * Builds the dialog by passing its parent on to QDialog.
 */
#include "translatedialog.h"

TranslateDialog::TranslateDialog(QWidget *parent)
    : QDialog(parent)
{
}
