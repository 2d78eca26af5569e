/*
 * Builds the dialog by handing its parent on to QDialog.
 */
#include "statistics.h"

Statistics::Statistics(QWidget *parent)
    : QDialog(parent)
{
}
