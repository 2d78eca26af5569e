#include "statistics.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayout>

#include <initializer_list>

Statistics::Statistics(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    // The names the form cannot carry: uic wants them unique and usable as identifiers.
    setObjectName(QStringLiteral("vernalix_stats"));
    for (QObject *layout : std::initializer_list<QObject *>{gridLayout, hboxLayout, gridLayout1})
        layout->setObjectName(QStringLiteral("unnamed"));
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
}

void Statistics::updateStats(int w1, int c1, int cs1, int w2, int c2, int cs2)
{
    untrWords->setText(QString::number(w1));
    untrChars->setText(QString::number(c1));
    untrCharsSpc->setText(QString::number(cs1));
    trWords->setText(QString::number(w2));
    trChars->setText(QString::number(c2));
    trCharsSpc->setText(QString::number(cs2));
}

void Statistics::languageChange()
{
    retranslateUi(this);
}

// Qt 6 has no virtual languageChange(): the event reaches the slot instead.
void Statistics::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QDialog::changeEvent(event);
}
