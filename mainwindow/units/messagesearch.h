#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringMatcher>

class ContextList;
class MessageItem;
class MessageModel;
class QModelIndex;

// Where a walk over the messages starts, taken from the tree's current index: a message
// row gives its numbers, a context row that context's first message, nothing the first.
struct MessagePosition
{
    int contextNo = 0;
    int messageNo = 0;
    bool onMessage = false; // a message row was current

    static MessagePosition fromIndex(const QModelIndex &current);
};

// Find: walks the messages from a start message, field by field, and reports each field
// holding the text once. The state lives with the caller so that Find Next goes on where
// the last search stopped: foundWhere is the field the search stands at (0 before the
// source text), foundOffset where the next field search starts.
class MessageSearch final
{
public:
    enum Field { SourceText = 1, Translations = 2, Comments = 4 };

    struct Hit
    {
        bool found = false;
        int contextNo = 0;
        int messageNo = 0;
        bool wrapped = false; // the walk went on past the last context
    };

    MessageSearch(const QString &findText, int findWhere, bool findMatchCase, int &foundWhere,
                  int &foundOffset);

    // One field (the one foundWhere names) of one message; a field not in findWhere is
    // skipped at no cost.
    bool findInField(QStringView text);
    // Up to one pass over every context plus the start context again; no hit resets the state.
    Hit findAgain(const ContextList &list, int startContext, int startMessage);

private:
    bool searchMessage(const MessageItem *message);

    // Built once per search: a walk without a hit looks into every field of the file.
    const QStringMatcher m_matcher;
    const int m_findWhere;
    int &m_foundWhere;
    int &m_foundOffset;
};

// Search and translate: a message matches when its whole source text equals the text.
struct TranslateRequest
{
    enum Mode { FindNext = 0, TranslateAndFindNext = 1, TranslateAll = 2 };

    QString findText;
    bool matchCase = false;
    QString translateTo;
    bool markFinished = false;
};

struct TranslateOutcome
{
    bool found = false;      // a match found, or Translate All translated something
    int count = 0;           // messages translated
    bool hasResult = false;  // a message to make current
    int contextNo = 0;
    int messageNo = 0;
    bool translatedStart = false; // the start message (the current one) was translated
    QList<MessageItem *> changed; // the messages whose translation changed, in walk order
};

// The walk wraps around and never validates: the caller checks what it changed. Changes go
// through the model in one bulk change.
TranslateOutcome translateMatches(MessageModel &model, const TranslateRequest &request, int mode,
                                  const MessagePosition &start);
