#pragma once

#include "common/pdftext.h"
#include "data/messagemodel.h"
#include "data/phrasebook.h"
#include "data/translationstore.h"

#include <QtCore/QStringList>

// Messages of every printed kind: a context with a comment and one without, a doubtful
// finished and a doubtful unfinished message, a message comment, a plural message, an
// obsolete and a plain unfinished one.
inline TranslationStore printFixtureStore()
{
    TranslationStore store;
    const auto add = [&store](const char *context, const char *source, const char *comment,
                              const QStringList &translations, TranslationEntry::Type type,
                              bool plural = false) {
        store.insert(TranslationEntry(context, source, comment, QString(), 0, translations, true,
                                      type, plural));
    };
    add("Menu", ContextCommentSource, "Main menu texts", {QString()}, TranslationEntry::Unfinished);
    add("Menu", "Start", "", {"Los"}, TranslationEntry::Finished);
    add("Menu", "Quit", "Leaves the game", {QString()}, TranslationEntry::Unfinished);
    add("Menu", "%n coins", "", {QStringLiteral("eine Münze"), QStringLiteral("%n Münzen")},
        TranslationEntry::Finished, true);
    add("Dialogue", "Hello", "", {"Hallo"}, TranslationEntry::Finished);
    add("Dialogue", "Bye", "", {QStringLiteral("Tschüss")}, TranslationEntry::Obsolete);
    add("Dialogue", "Again", "", {QString()}, TranslationEntry::Unfinished);
    return store;
}

// The validators' verdicts, which a store cannot carry: Start and Quit are doubtful.
inline void markPrintFixtureDangers(MessageModel &model)
{
    model.setDanger(model.findMessage("Menu", "Start"), true);
    model.setDanger(model.findMessage("Menu", "Quit"), true);
}

// The printed lines below the header, blanks folded, for German or for C.
inline QStringList printFixtureLines(bool pluralForms)
{
    QStringList lines{QStringLiteral("Context: Menu"), QStringLiteral("Main menu texts"),
                      QStringLiteral("Start Los finished"), QStringLiteral("Quit unresolved"),
                      QStringLiteral("Leaves the game"),
                      QStringLiteral("%n coins eine Münze finished")};
    if (pluralForms)
        lines << QStringLiteral("%n Münzen");
    lines << QStringLiteral("Context: Dialogue") << QStringLiteral("Hello Hallo finished")
          << QStringLiteral("Bye Tschüss obsolete") << QStringLiteral("Again unfinished");
    return lines;
}

// count messages of one line each ("Text 0", ...) in contexts of 50, and a phrase of
// each in book: a few pages of either.
inline void addManyLines(TranslationStore &store, PhraseBook &book, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray source = "Text " + QByteArray::number(i);
        store.insert(TranslationEntry("C" + QByteArray::number(i / 50), source.constData(), "",
                                      QString(), 0, {QStringLiteral("Übersetzung")}));
        book.phrases << Phrase(QString::fromLatin1(source), QStringLiteral("Satz"), QString());
    }
}

// Each page's lines as laid out, blanks folded; the header's two lines (name and page
// number, date) left out.
inline QList<QStringList> printedBodies(const QString &pdf)
{
    QList<QStringList> bodies;
    for (const QString &page : pdfPageTexts(pdf, true)) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        bodies << lines.mid(2);
    }
    return bodies;
}
