#pragma once

// Forms and compiled translations for the preview tests. Writing a .qm file needs
// exchange/, so tests that include this link vernalix_exchange.

#include "common/testfiles.h"
#include "exchange/translator.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A .ui form of class className whose labels "label0", "label1", ... show texts; with a
// layout it keeps its stored size of 320 x 200, without one its own size hint.
inline QByteArray formUi(const QString &className, const QString &title,
                         const QStringList &texts, bool withLayout = true)
{
    QString labels;
    for (int i = 0; i < texts.size(); ++i) {
        const QString label = QStringLiteral(
            "<widget class=\"QLabel\" name=\"label%1\"><property name=\"text\"><string>%2"
            "</string></property></widget>\n").arg(i).arg(texts.at(i).toHtmlEscaped());
        labels += withLayout ? QStringLiteral("<item>") + label + QStringLiteral("</item>\n")
                             : label;
    }
    if (withLayout)
        labels = QStringLiteral("<layout class=\"QVBoxLayout\" name=\"layout\">\n") + labels
            + QStringLiteral("</layout>\n");
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
               "<class>%1</class>\n<widget class=\"QWidget\" name=\"%1\">\n"
               "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>320</width>"
               "<height>200</height></rect></property>\n"
               "<property name=\"windowTitle\"><string>%2</string></property>\n%3"
               "</widget>\n</ui>\n")
        .arg(className, title.toHtmlEscaped(), labels)
        .toUtf8();
}

inline bool writeForm(const QString &path, const QString &className, const QString &title,
                      const QStringList &texts, bool withLayout = true)
{
    return writeTestFile(path, formUi(className, title, texts, withLayout));
}

// A compiled message file of ours holding (source, translation) pairs of one context.
inline bool writeQm(const QString &path, const char *context,
                    const QList<QPair<QByteArray, QString>> &translations)
{
    Translator translator;
    for (const auto &[source, translation] : translations)
        translator.insert(MessageRecord(context, source.constData(), "", QString(), 0,
                                        {translation}));
    return translator.save(path, Translator::SaveAll);
}
