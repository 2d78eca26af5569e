#include "messageboxreporter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

void MessageBoxReporter::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void MessageBoxReporter::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

Reporter::Answer MessageBoxReporter::question(QWidget *parent, const QString &title,
                                              const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel); // closing the box answers this too
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}

QString MessageBoxReporter::openFileName(QWidget *parent, const QString &caption,
                                         const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString MessageBoxReporter::saveFileName(QWidget *parent, const QString &caption,
                                         const QString &start, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

void MessageBoxReporter::beep()
{
    QApplication::beep();
}
