#pragma once

#include "contextitem.h"
#include "contextlist.h"
#include "messageitem.h"
#include "messageiterator.h"
#include "similartextmatcher.h"
#include "sortstate.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <vector>

class MessageModelTranslator;
class TranslationStore;

// The item model of one open translation file: contexts at the top level, their
// messages as children; columns: status image, name or source text, counts or translation.
class MessageModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool lastSort(Qt::SortOrder *order, int *column) const { return m_sort.get(order, column); }

    // Lookups; out-of-range numbers and foreign indexes give null items or invalid indexes.
    ContextItem *contextItem(const QModelIndex &index) const;
    ContextItem *contextItemAt(int contextNo) const;
    MessageItem *messageItem(const QModelIndex &index) const;
    MessageItem *messageItemAt(int contextNo, int messageNo) const;
    QModelIndex modelIndex(int contextNo, int messageNo, int column = 0) const;
    QStringList translationForms(const MessageItem *item) const;
    // UTF-8 texts; a null comment matches any comment.
    MessageItem *findMessage(const char *context, const char *sourceText,
                             const char *comment = nullptr) const;
    bool isFinished(const QModelIndex &index) const;
    // where: 1 source text, 2 first translation, 4 comment.
    bool findText(int &contextNo, int &messageNo, const QString &text, int where,
                  bool substring, Qt::CaseSensitivity cs) const;

    // The letter pairs of every message's source text, in the order the file gave them,
    // for the guess search: source texts never change, so they are made once, with the
    // items, while the texts are at hand, and go with them.
    struct SourcePairs
    {
        const MessageItem *item;
        TextPairs pairs;
    };
    const std::vector<SourcePairs> &sourcePairs() const { return m_sourcePairs; }

    ContextList &contextList() { return m_contextList; }
    const ContextList &contextList() const { return m_contextList; }
    int finishedCount() const { return m_finishedCount; }
    int nonObsoleteCount() const { return m_nonObsoleteCount; }
    int messageCount() const { return m_messageCount; }

    // The one door for changing a message. Each keeps the context and model counts, the
    // danger counts and the modified flag in step, emits dataChanged on the message row and
    // its context row, and announces; a change to the state the message is already in
    // announces nothing and returns false. Obsolete messages are never made finished or
    // unfinished.
    bool setTranslations(const QModelIndex &index, const QStringList &translations);
    bool setTranslations(MessageItem *item, const QStringList &translations);
    // One text in place of the whole list, plural forms included.
    bool setTranslation(const QModelIndex &index, const QString &text);
    bool setTranslation(MessageItem *item, const QString &text);
    // As above, but repaints only the translation cell of the iterator's message.
    void setTranslation(const MessageIterator &iterator, const QString &text);
    bool setFinished(const QModelIndex &index, bool finished);
    bool setFinished(MessageItem *item, bool finished);
    // The validators' verdict: never touches the modified flag.
    bool setDanger(MessageItem *item, bool danger);
    // The verdict of each message of one context, announced as one change over the rows
    // whose flag moved: a revalidation flips many flags, and a view needs no signal per row.
    // The context row is left to the caller.
    template<typename Verdict>
    void setDangers(ContextItem *context, Verdict verdict)
    {
        int first = -1;
        int last = -1;
        const QList<MessageItem *> &messages = context->messageItems();
        for (int row = 0; row < messages.size(); ++row) {
            if (messages.at(row)->setDanger(verdict(*messages.at(row)))) {
                first = first < 0 ? row : first;
                last = row;
            }
        }
        announceMessageRows(context, first, last);
    }

    bool isModified() const { return m_contextList.isModified(); }
    void setModified(bool modified);

    // Changes between begin and end keep the counts per change; the modified flag, the
    // progress and the statistics are announced once, at the outermost end.
    void beginBulkChange();
    void endBulkChange();
    class BulkChange
    {
    public:
        explicit BulkChange(MessageModel *model) : m_model(model) { m_model->beginBulkChange(); }
        ~BulkChange() { m_model->endBulkChange(); }
        BulkChange(const BulkChange &) = delete;
        BulkChange &operator=(const BulkChange &) = delete;

    private:
        MessageModel *m_model; // not owned
    };

    // Change notification after a message changed in place.
    void updateItem(const QModelIndex &index);
    void updateAll();

    // Files. A failed or refused load, save or release says why in error, when given,
    // for the second line of its report. A load also hands on the reader's warning of
    // what a save would not keep (TranslationStore::load).
    bool load(const QString &fileName, QString *error = nullptr, QString *warning = nullptr);
    // Fills the model from a store already read; fileName only supplies a language code.
    bool loadStore(const TranslationStore &store, const QString &fileName,
                   QString *error = nullptr);
    bool save(const QString &fileName, QString *error = nullptr);
    bool release(const QString &fileName, QString *error = nullptr);

    QLocale::Language language() const { return m_language; }
    void setLanguage(QLocale::Language language);
    QLocale::Country country() const { return m_country; }
    void setCountry(QLocale::Country country);
    QByteArray codecName() const { return m_codecName; }

    MessageModelTranslator *translator();
    void deleteContexts();
    void resetCounters();

    static void countStats(const QString &text, int &words, int &characters,
                           int &charactersWithSpaces);
    // Emits statsChanged; the counts are kept with every change, so this walks nothing.
    void updateStatistics();

signals:
    void statsChanged(int words, int characters, int cs, int words2, int characters2, int cs2);
    // The finished count changed.
    void progressChanged(int finishedCount, int oldFinishedCount);
    void languageChanged(QLocale::Language lang);
    void modifiedChanged(bool modified);
    // A finished state changed, or the text of a finished message: statistics shown
    // anywhere are out of date.
    void statisticsOutdated();

private:
    friend class ContextItem; // for sortContextMessages

    void sortContextMessages(ContextItem *context, int column, Qt::SortOrder order);
    void renumberContexts();
    bool changeTranslations(MessageItem *item, const QStringList &translations);
    void emitRowChanged(MessageItem *item);
    void announceMessageRows(const ContextItem *context, int first, int last);
    QModelIndex indexOf(const MessageItem *item, int column) const;
    void announceProgress(int oldFinishedCount);
    void announceStatistics();
    void countTranslation(const MessageItem *item, int sign);

    SortState m_sort;
    MessageModelTranslator *m_translator = nullptr; // a child of this model
    ContextList m_contextList;                      // its items are owned by this model
    std::vector<SourcePairs> m_sourcePairs;         // of the items of m_contextList
    int m_finishedCount = 0;
    int m_nonObsoleteCount = 0;
    int m_messageCount = 0;
    int m_sourceWords = 0;
    int m_sourceCharacters = 0;
    int m_sourceCharactersWithSpaces = 0;
    // The same for the finished first translations, kept in step with every change so that
    // fresh statistics never walk the file.
    int m_translationWords = 0;
    int m_translationCharacters = 0;
    int m_translationCharactersWithSpaces = 0;
    QLocale::Language m_language = QLocale::AnyLanguage;
    QLocale::Country m_country = QLocale::AnyCountry;
    QByteArray m_codecName;
    // Contexts whose file held a pair with the context-comment source text: the model
    // takes it for a context comment, which a .trs file cannot hold, so saving would drop it.
    QStringList m_markerPairContexts;
    bool m_loading = false;
    // The bulk form: its depth and what its end still has to announce.
    int m_bulkDepth = 0;
    bool m_bulkModified = false;
    int m_bulkFinishedCount = 0;
    bool m_bulkStatistics = false;
};
