#pragma once

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMainWindow>

// The main window the editor's widgets live in, as the program's: a central widget with
// a margin-free top-to-bottom layout. Widgets made as children of central() are placed
// by hand unless a test adds them to its layout.
class EditorHostWindow final : public QMainWindow
{
public:
    EditorHostWindow()
    {
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        setCentralWidget(central);
    }

    QWidget *central() const { return centralWidget(); }
    void addToLayout(QWidget *widget) { centralWidget()->layout()->addWidget(widget); }
};
