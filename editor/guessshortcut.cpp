/*
 * Turns the activation of a key into a signal carrying the number given at construction.
 */
#include "guessshortcut.h"

#include <QtWidgets/QWidget>

GuessShortcut::GuessShortcut(int number, QWidget *parent)
    : QShortcut(parent), number(number)
{
    connect(this, &QShortcut::activated, this, &GuessShortcut::keyActivated);
}

void GuessShortcut::keyActivated()
{
    emit activated(number);
}
