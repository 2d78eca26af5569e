/*
 * Carries out reports, questions and file or print choices with Qt's ready-made dialogs. These run
 * modally, so a call returns only after the user has closed the dialog, and the caller can act on
 * the answer at once. Nothing is remembered between calls, and the boxes built here live on the
 * stack for a single call.
 */
#include "messageboxreporter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtPrintSupport/QPrintDialog>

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
    // exec() gives the pressed button as Qt's own value. It is mapped to Reporter's answers here,
    // so callers need not know QMessageBox.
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
    // By default Qt itself asks before an existing file is chosen, so a returned name may be one
    // the user agreed to overwrite.
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

QStringList MessageBoxReporter::openFileNames(QWidget *parent, const QString &caption,
                                              const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

bool MessageBoxReporter::printDialog(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    // Accepting the dialog puts the user's choices into printer; nothing is printed yet.
    return dialog.exec() == QDialog::Accepted;
}

void MessageBoxReporter::about(QWidget *parent, const QString &title, const QString &richText)
{
    QMessageBox box(QMessageBox::NoIcon, title, richText, QMessageBox::Ok, parent);
    // By default Qt guesses from the text whether it is rich; this makes it read as rich text in
    // any case.
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void MessageBoxReporter::aboutQt(QWidget *parent, const QString &title)
{
    QMessageBox::aboutQt(parent, title);
}

void MessageBoxReporter::beep()
{
    QApplication::beep();
}
