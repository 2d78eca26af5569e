#pragma once

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

class MessageItem;
class MessageModel;
class PhraseIndex;

// The class of a text's last character, as the ending-punctuation check compares them.
enum class EndingClass { None = 0, FullStop = 1, QuestionOrExclamation = 2, Colon = 3, Ellipsis = 4 };

// The EndingClass of text (white space simplified first) for a target language, as int.
int classifyEndingPunctuation(QString text, QLocale::Language language);

// The checked state of the four validator switches, read afresh for every check.
struct ValidatorSwitches
{
    bool accelerators = true;
    bool endingPunctuation = true;
    bool phraseMatches = true;
    bool placeMarkers = true;
};

// The outcome of one check: which validator failed first (if any), and why.
struct ValidationVerdict
{
    enum Failure {
        Passed,
        AcceleratorMissing,
        AcceleratorSuperfluous,
        EndingPunctuation,
        PhraseIgnored,
        PlaceMarkers,
    };

    bool danger() const { return failure != Passed; }
    // The status-bar text of the failure (empty when passed); built only when shown.
    QString reason() const;

    Failure failure = Passed;
    QString word; // for PhraseIgnored: the key word as it stands in the simplified source
};

// The four validators over the messages of a model. Keeps no state between calls:
// every check reads the switches, the message, the language and the phrase index afresh.
class Validation
{
public:
    explicit Validation(const PhraseIndex &phraseIndex) : m_phraseIndex(phraseIndex) {}

    // Runs the switched-on checks in their fixed order; the first failure ends the check.
    ValidationVerdict check(const MessageItem &message, const ValidatorSwitches &switches,
                            QLocale::Language language) const;
    ValidationVerdict check(const QString &source, const QStringList &translations,
                            const ValidatorSwitches &switches, QLocale::Language language) const;

    // Whether any switched-on check fails; the same as check(...).danger(), found sooner:
    // what it reads of the texts it keeps with the message, which forgets it when its
    // translations change, and the phrase check's verdict holds until the index changes.
    // So checking every message again under other switches reads none of the texts.
    bool inDanger(const MessageItem &message, const ValidatorSwitches &switches,
                  QLocale::Language language) const;

    // Checks and stores the outcome as the message's danger flag; returns the verdict,
    // whose reason the caller may show.
    ValidationVerdict updateDanger(MessageModel &model, MessageItem *message,
                                   const ValidatorSwitches &switches) const;
    // Quietly re-checks these messages, after a command changed their translations
    // without a check.
    void updateDangers(MessageModel &model, const QList<MessageItem *> &messages,
                       const ValidatorSwitches &switches) const;
    // Quietly re-checks every message, context by context, refreshing each context row.
    void revalidate(MessageModel &model, const ValidatorSwitches &switches) const;

private:
    const PhraseIndex &m_phraseIndex; // the open books' index; not owned
};
