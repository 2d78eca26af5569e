#pragma once

#include <QtGui/QShortcut>

// One of Ctrl+1 to Ctrl+9: tells which guess it stands for.
class GuessShortcut final : public QShortcut
{
    Q_OBJECT

public:
    GuessShortcut(int number, QWidget *parent);

signals:
    void activated(int nkey);

private slots:
    void keyActivated();

private:
    int number;
};
