#pragma once

#include <QtWidgets/QWidget>

// Holds one widget and draws a hatched drop shadow along its right and bottom edges.
class ShadowWidget final : public QWidget
{
public:
    explicit ShadowWidget(QWidget *parent = nullptr);
    ShadowWidget(QWidget *child, QWidget *parent);

    void setWidget(QWidget *child);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int shadowWidth = 10;
    int margin = 3;
    QWidget *childWidget = nullptr; // a child of this widget once set
};
