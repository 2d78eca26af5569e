#include "trsformat.h"
#include "filefailure.h"
#include "refusallist.h"
#include "translationstore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringConverter>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <utility>

QString charEntity(int value)
{
    const QString hex = QString::number(value, 16);
    if (value <= 32)
        return QLatin1String("<byte value=\"x") + hex + QLatin1String("\"/>");
    return QLatin1String("&#x") + hex + QLatin1Char(';');
}

QString escapeXmlBytes(const QByteArray &bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar b = uchar(c);
        switch (b) {
        case '"': result += QLatin1String("&quot;"); break;
        case '&': result += QLatin1String("&amp;"); break;
        case '\'': result += QLatin1String("&apos;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        default:
            if (b < 0x20 && b != '\n')
                result += charEntity(b);
            else
                result += QChar(b);
        }
    }
    return result;
}

QString bytesToText(const QByteArray &bytes, bool escape)
{
    return escape ? escapeXmlBytes(bytes) : QString::fromLatin1(bytes);
}

QString contextCommentMarkReason()
{
    return QCoreApplication::translate("TranslationStore",
                                       "the source text is the editor's own mark of a context "
                                       "comment, so the pair would be lost");
}

namespace {

const QLatin1String contextPrefix("// **** ");
const QLatin1String shortContextPrefix("// ** ");
const QLatin1String settingsPrefix("//#");
const QLatin1String lineEnd("\r\n");

QString tr(const char *text)
{
    return QCoreApplication::translate("TranslationStore", text);
}

bool holdsNonLatin1(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; });
}

// The bytes the store keeps for a line; lost is set when a character had no byte
// or is a zero, where the store's zero-terminated texts end.
QByteArray latin1Bytes(QStringView text, bool checkLoss, bool *lost)
{
    if (checkLoss && std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.isNull() || c.unicode() > 0xff;
        }))
        *lost = true;
    return text.toLatin1();
}

// The value of hexadecimal digits exactly as the writer forms them (lower case,
// no leading zeros), or -1.
int canonicalHex(QStringView digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok && QString::number(value, 16) == digits ? value : -1;
}

// Undoes the writer's escaping of a context name. Only the writer's own forms are
// decoded; anything else stays as it stands, so names never grow or shrink from one
// save to the next.
QString decodeContextName(const QString &name)
{
    if (!name.contains(QLatin1Char('&')) && !name.contains(QLatin1Char('<')))
        return name;
    static const struct {
        QLatin1String form;
        char character;
    } named[] = {{QLatin1String("&quot;"), '"'}, {QLatin1String("&amp;"), '&'},
                 {QLatin1String("&apos;"), '\''}, {QLatin1String("&lt;"), '<'},
                 {QLatin1String("&gt;"), '>'}};
    const QLatin1String entityStart("&#x");
    const QLatin1String byteStart("<byte value=\"x");
    const QLatin1String byteEnd("\"/>");

    QString result;
    result.reserve(name.size());
    const QStringView view(name);
    for (qsizetype i = 0; i < view.size();) {
        const QStringView rest = view.mid(i);
        int value = -1;
        qsizetype length = 0;
        if (rest.startsWith(QLatin1Char('&'))) {
            for (const auto &n : named) {
                if (rest.startsWith(n.form)) {
                    value = n.character;
                    length = n.form.size();
                }
            }
            // Only bytes from 0x7f are written as "&#x..;", always with two digits.
            if (value < 0 && rest.startsWith(entityStart) && rest.size() >= 6
                && rest.at(5) == QLatin1Char(';')) {
                value = canonicalHex(rest.mid(3, 2));
                length = 6;
                if (value < 0x7f)
                    value = -1;
            }
        } else if (rest.startsWith(byteStart)) {
            for (qsizetype digits = 1; digits <= 2 && value < 0; ++digits) {
                if (rest.mid(byteStart.size() + digits).startsWith(byteEnd)) {
                    value = canonicalHex(rest.mid(byteStart.size(), digits));
                    length = byteStart.size() + digits + byteEnd.size();
                }
            }
            if (value < 1 || value > 0x1f || value == '\n')
                value = -1;
        }
        if (value >= 0) {
            result += QChar(value);
            i += length;
        } else {
            result += view.at(i);
            ++i;
        }
    }
    return result;
}

// Lines of the decoded file, read as Qt's text stream reads them: a line ends at a
// line feed, and a carriage return before it (or at the very end) is dropped.
class LineReader
{
public:
    explicit LineReader(QStringView text) : m_text(text) { }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QStringView rest() const { return m_text.mid(m_pos); }

    QStringView readLine()
    {
        if (atEnd())
            return {};
        const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
        QStringView line;
        if (end < 0) {
            line = m_text.mid(m_pos);
            m_pos = m_text.size();
        } else {
            line = m_text.mid(m_pos, end - m_pos);
            m_pos = end + 1;
        }
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The name and the value of a settings line: its first two parts between "=" once
// every "//#" is gone, empty parts skipped. Only those two are ever built, so a long
// line of many "=" costs no more than its length.
QStringList settingsParts(QStringView line)
{
    QStringList parts;
    qsizetype start = 0;
    while (parts.size() < 2 && start <= line.size()) {
        qsizetype end = line.indexOf(QLatin1Char('='), start);
        if (end < 0)
            end = line.size();
        // "//#" holds no "=", so removing it part by part is removing it from the line.
        const QString part = line.mid(start, end - start).toString().remove(settingsPrefix);
        if (!part.isEmpty())
            parts.append(part);
        start = end + 1;
    }
    return parts;
}

// Source texts that a file holds more than once in a context with other translations.
// The reader keeps the last; the others would be gone with the next save.
class MergedTexts
{
public:
    // Entries from firstPosition on are the file's; those before it the store held.
    explicit MergedTexts(int firstPosition) : m_firstPosition(firstPosition) { }

    // Called when an entry of the file replaced the equal one that the store held.
    void note(const TranslationStore &store, const TranslationEntry &replaced)
    {
        const int position = store.entries.value(replaced, -1);
        if (position < m_firstPosition)
            return;
        const QString dropped = replaced.translations.value(0);
        const auto it = m_merges.find(position);
        if (it == m_merges.end())
            m_merges.insert(position, {replaced, dropped, false});
        else
            it->mixed = it->mixed || it->dropped != dropped;
    }

    // One line for each, in the order of the file.
    void report(const TranslationStore &store, RefusalList *lines) const
    {
        for (const Merge &merge : m_merges) {
            const TranslationEntry &e = merge.entry;
            const QString kept = store.find(e.context.constData(), e.sourceText.constData(),
                                            e.comment.constData()).translations.value(0);
            if (merge.mixed || merge.dropped != kept)
                lines->add(store.toUnicode(e.context.constData(), false),
                           store.toUnicode(e.sourceText.constData(), false),
                           tr("it appears more than once with other translations; the one "
                              "kept is \"%1\"").arg(kept));
        }
    }

private:
    struct Merge
    {
        TranslationEntry entry;
        QString dropped; // the first translation replaced
        bool mixed;      // a later one differed from it
    };
    int m_firstPosition;
    QMap<int, Merge> m_merges; // by the position of the entry
};

const char *const headerLines[] = {
    "// VEK TRANSLATION SOURCE FILE",
    "// Format is alternating lines with original game text and replacement",
    "// text. If you don't want to translate a line, just leave the following",
    "// line blank. Lines starting with '//' are comments - DO NOT translate",
    "// them. Special characters such as [ and %%s symbolise things within the",
    "// game, so should be left in an appropriate place in the message.",
    "// ",
    "// ** Translation settings are below",
};

bool isContextComment(const TranslationEntry &entry)
{
    return entry.sourceText == ContextCommentSource;
}

bool isSetting(const TranslationEntry &entry)
{
    return entry.comment == TrsSettingsComment;
}

// Whether the entry is written as a settings line in its context.
bool isSettingLine(const QByteArray &context, const TranslationEntry &entry)
{
    return context == TrsSettingsContext && isSetting(entry);
}

// A context comment carries a comment of its own. With none, or a setting's, the entry
// is what a pair or a settings line with the mark reads as: the lines would be lost.
bool isMarkedLine(const TranslationEntry &entry)
{
    return isContextComment(entry) && (entry.comment.isEmpty() || isSetting(entry));
}

QString contextNameProblem(const QByteArray &context)
{
    if (context.contains('\n'))
        return tr("the context name holds a line break");
    // Such a name would be cut at the marker when read back.
    if (context.contains(contextPrefix.data()) || context.contains(shortContextPrefix.data()))
        return tr("the context name holds \"// **** \" or \"// ** \"");
    return QString();
}

// The bytes of a line for an entry's text: its own bytes, or for a UTF-8 entry its text
// in ISO-8859-1, the file's encoding. False when that encoding cannot hold the text.
bool lineBytes(const QByteArray &bytes, bool utf8, QByteArray *line)
{
    if (!utf8) {
        *line = bytes;
        return true;
    }
    // Bytes that are no UTF-8 decode to U+FFFD, which is refused with the rest.
    const QString text = QString::fromUtf8(bytes);
    if (holdsNonLatin1(text))
        return false;
    *line = text.toLatin1();
    return true;
}

// Why the lines written for an entry would not read back as the same entry, or an
// empty text when they would. source is the entry's source line.
QString entryProblem(const TranslationEntry &entry, const QByteArray &source, bool setting)
{
    const QString translation = entry.translations.value(0);
    if (entry.textLost)
        return tr("characters of the context or source text were lost when the file was read");
    if (source.contains('\n'))
        return tr("the source text holds a line break");
    if (translation.contains(QLatin1Char('\n')))
        return tr("the translation holds a line break");
    if (holdsNonLatin1(translation))
        return tr("the translation holds characters that ISO-8859-1 cannot hold");
    if (setting) {
        if (source.isEmpty())
            return tr("the setting has no name");
        if (source.contains('='))
            return tr("the setting's name holds \"=\"");
        if (translation.contains(QLatin1Char('=')))
            return tr("the setting's value holds \"=\"");
        if (source.contains(settingsPrefix.data()) || translation.contains(settingsPrefix))
            return tr("the setting holds \"//#\"");
        return QString();
    }
    if (source.isEmpty())
        return tr("the source text is empty");
    if (source.startsWith("//") || source.startsWith("!!!"))
        return tr("the source text starts with \"//\" or \"!!!\"");
    return QString();
}

class TrsComposer
{
public:
    explicit TrsComposer(const TranslationStore &store) : m_store(store) { }

    // The whole file, or false with the reasons in error() when entries cannot be
    // written so that they read back. Every such entry is named, not only the first.
    bool compose();
    QByteArray bytes() const { return m_out; }
    QString error() const { return m_refusals.text(); }

private:
    using Run = QList<const TranslationEntry *>;

    void refuse(const QByteArray &context, const QByteArray &sourceText, bool utf8,
                const QString &why);
    using Entries = QMap<TranslationEntry, int>::const_iterator;

    // Entries of one context in [first, last) whose texts, one UTF-8 and one not, would
    // be written as the same line.
    void refuseLinesInBothEncodings(Entries first, Entries last);
    void writeEntry(const TranslationEntry &entry, bool setting);
    void writeSettingsBlock(const Run &run);
    void writeLine(const char *line)
    {
        m_out += line;
        m_out += "\r\n";
    }

    const TranslationStore &m_store;
    QByteArray m_out;
    RefusalList m_refusals;
};

void TrsComposer::refuse(const QByteArray &context, const QByteArray &sourceText, bool utf8,
                         const QString &why)
{
    m_refusals.add(m_store.toUnicode(context.constData(), utf8),
                   m_store.toUnicode(sourceText.constData(), utf8), why);
}

void TrsComposer::refuseLinesInBothEncodings(Entries first, Entries last)
{
    QHash<QByteArray, const TranslationEntry *> pairs;
    QHash<QByteArray, const TranslationEntry *> settings;
    for (auto it = first; it != last; ++it) {
        const TranslationEntry &entry = it.key();
        QByteArray line;
        if (isContextComment(entry) || !lineBytes(entry.sourceText, entry.utf8, &line))
            continue;
        const TranslationEntry *&earlier =
            (isSettingLine(entry.context, entry) ? settings : pairs)[line];
        // Equal bytes are refused already, for their comments.
        if (earlier && earlier->sourceText != entry.sourceText)
            refuse(entry.context, entry.sourceText, entry.utf8,
                   tr("the source text appears twice in the context, as UTF-8 and as "
                      "ISO-8859-1"));
        else if (!earlier)
            earlier = &entry;
    }
}

void TrsComposer::writeEntry(const TranslationEntry &entry, bool setting)
{
    QByteArray source;
    const QString problem = lineBytes(entry.sourceText, entry.utf8, &source)
        ? entryProblem(entry, source, setting)
        : tr("the source text holds characters that ISO-8859-1 cannot hold");
    if (!problem.isEmpty()) {
        refuse(entry.context, entry.sourceText, entry.utf8, problem);
        return;
    }
    const QByteArray translation = entry.translations.value(0).toLatin1();
    if (setting) {
        m_out += settingsPrefix.data();
        m_out += source;
        m_out += '=';
        m_out += translation;
        m_out += lineEnd.data();
    } else {
        m_out += source;
        m_out += lineEnd.data();
        m_out += translation;
        m_out += lineEnd.data();
    }
}

void TrsComposer::writeSettingsBlock(const Run &run)
{
    Run settings;
    Run pairs;
    for (const TranslationEntry *entry : run)
        (isSetting(*entry) ? settings : pairs).append(entry);

    const char *const slotComments[] = {
        "// The normal font to use - DEFAULT or font number",
        "// The speech font to use - DEFAULT or font number",
        "// Text direction - DEFAULT, LEFT or RIGHT",
    };
    writeLine("// ** Leave them as \"DEFAULT\" to use the game settings");
    for (int slot = 0; slot < 3; ++slot) {
        writeLine(slotComments[slot]);
        if (slot < settings.size())
            writeEntry(*settings.at(slot), true);
    }
    // The engine's files carry this line with a second carriage return.
    m_out += "//  \r\r\n";
    writeLine("// ** REMEMBER, WRITE YOUR TRANSLATION IN THE EMPTY LINES, DO");
    writeLine("// ** NOT CHANGE THE EXISTING TEXT.");
    // Settings lines name their own context wherever they stand, so further
    // settings follow the block; plain pairs need the context line again.
    for (qsizetype i = 3; i < settings.size(); ++i)
        writeEntry(*settings.at(i), true);
    if (!pairs.isEmpty()) {
        m_out += contextPrefix.data();
        m_out += TrsSettingsContext;
        m_out += lineEnd.data();
        for (const TranslationEntry *entry : std::as_const(pairs))
            writeEntry(*entry, false);
    }
}

bool TrsComposer::compose()
{
    m_out.clear();
    m_out.reserve(qsizetype(m_store.entries.size()) * 64 + 1024);
    for (const char *line : headerLines)
        writeLine(line);

    const auto end = m_store.entries.cend();
    for (auto it = m_store.entries.cbegin(); it != end;) {
        const auto first = it;
        const QByteArray context = it.key().context;
        // The flag by which the context's bytes are text.
        bool contextUtf8 = it.key().utf8;
        bool anyUtf8 = false;
        const TranslationEntry *previousPair = nullptr;
        for (; it != end && it.key().context == context; ++it) {
            if (isMarkedLine(it.key())) {
                refuse(context, it.key().sourceText, it.key().utf8, contextCommentMarkReason());
                continue;
            }
            if (isContextComment(it.key())) {
                if (it.key().type != TranslationEntry::Obsolete)
                    contextUtf8 = it.key().utf8;
                continue;
            }
            anyUtf8 = anyUtf8 || it.key().utf8;
            // Comments are not written, so pairs of one source text would read back as
            // one entry; in map order they stand together.
            if (!isSettingLine(context, it.key())) {
                if (previousPair && previousPair->sourceText == it.key().sourceText)
                    refuse(context, it.key().sourceText, it.key().utf8,
                           tr("the source text appears twice in the context, with "
                              "different comments"));
                previousPair = &it.key();
            }
        }
        if (anyUtf8)
            refuseLinesInBothEncodings(first, it);
        Run run = TranslationStore::inInsertionOrder(first, it);
        run.removeIf([](const TranslationEntry *entry) { return isContextComment(*entry); });

        // A context that holds only its comment entry would leave a context line that
        // reads back as nothing, so the next save would differ.
        if (run.isEmpty())
            continue;
        QByteArray contextLine;
        const QString problem = lineBytes(context, contextUtf8, &contextLine)
            ? contextNameProblem(contextLine)
            : tr("the context name holds characters that ISO-8859-1 cannot hold");
        if (!problem.isEmpty()) {
            refuse(context, run.first()->sourceText, contextUtf8, problem);
            continue;
        }
        if (context == TrsSettingsContext) {
            writeSettingsBlock(run);
            continue;
        }
        // Every name is written as an ISO-8859-1 one, whatever its bytes were.
        const QString escaped = escapeXmlBytes(contextLine);
        QString name;
        name.reserve(escaped.size());
        for (const QChar c : escaped)
            name += c.unicode() >= 0x7f ? charEntity(c.unicode()) : QString(c);
        m_out += contextPrefix.data();
        m_out += name.toLatin1();
        m_out += lineEnd.data();
        for (const TranslationEntry *entry : std::as_const(run))
            writeEntry(*entry, false);
    }
    return m_refusals.isEmpty();
}

} // namespace

bool TranslationStore::load(const QString &fileName, QString *error, QString *warning)
{
    if (warning)
        warning->clear();
    // Before the open: a pipe would keep it waiting for ever.
    if (!isRegularOrAbsent(fileName, error))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, openFailureReason(file));
    if (!fileName.endsWith(QLatin1String(".trs")))
        return succeed(error);
    // A file read only in part must not pass for the whole: it would be saved over it.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(error, readFailureReason(file));

    // ISO-8859-1 keeps every byte as it is; only a byte-order mark selects a Unicode
    // decoding, as the text stream's detection would.
    QString text;
    const auto unicode = QStringConverter::encodingForData(bytes);
    if (unicode) {
        QStringDecoder decoder(*unicode);
        text = decoder(bytes);
    } else {
        text = QString::fromLatin1(bytes);
    }
    const bool checkLoss = unicode.has_value() || text.contains(QChar(0));

    LineReader reader(text);
    QByteArray context;
    bool contextLost = false;
    // What a save would not keep: a file that is none, text past the data, merged texts.
    QStringList odd;
    MergedTexts merged(int(entries.size()));
    TranslationEntry replaced;
    const auto read = [&](const TranslationEntry &entry) {
        if (insert(entry, &replaced))
            merged.note(*this, replaced);
    };
    bool firstLine = true;
    while (!reader.atEnd()) {
        QStringView line = reader.readLine();
        if (line.isEmpty()) {
            // A second blank line in a row ends the data.
            line = reader.readLine();
            if (line.isEmpty()) {
                if (!reader.rest().trimmed().isEmpty())
                    odd << tr("Text follows the two blank lines that end the data; it was not "
                              "read.");
                break;
            }
        }
        // Every translation file starts with comment lines; a phrase book, a binary or
        // plain text does not.
        if (std::exchange(firstLine, false) && !line.startsWith(QLatin1String("//")))
            odd << tr("It does not start like a translation file.");
        if (line.startsWith(QLatin1String("//"))) {
            if (line.startsWith(settingsPrefix)) {
                context = TrsSettingsContext;
                contextLost = false;
                const QStringList parts = settingsParts(line);
                if (parts.isEmpty())
                    continue;
                bool lost = false;
                const QByteArray name = latin1Bytes(parts.first(), checkLoss, &lost);
                // A name without a value reads with an empty one, so a cleared value survives.
                TranslationEntry entry(context.constData(), name.constData(), TrsSettingsComment,
                                       QString(), 0, {parts.value(1)}, false,
                                       TranslationEntry::Finished);
                entry.textLost = lost;
                read(entry);
            } else if (line.startsWith(contextPrefix) || line.startsWith(shortContextPrefix)) {
                const QLatin1String prefix =
                    line.startsWith(contextPrefix) ? contextPrefix : shortContextPrefix;
                contextLost = false;
                context = latin1Bytes(decodeContextName(line.toString().remove(prefix)),
                                      checkLoss, &contextLost);
            }
            continue;
        }
        if (line.startsWith(QLatin1String("!!!")))
            continue;
        const QStringView translation = reader.readLine();
        bool lost = contextLost;
        const QByteArray source = latin1Bytes(line, checkLoss, &lost);
        TranslationEntry entry(context.constData(), source.constData(), "", QString(), 0,
                               {translation.toString()}, false,
                               translation.isEmpty() ? TranslationEntry::Unfinished
                                                     : TranslationEntry::Finished);
        entry.textLost = lost;
        read(entry);
    }
    if (warning) {
        RefusalList lines;
        merged.report(*this, &lines);
        if (!lines.isEmpty())
            odd << lines.text();
        *warning = odd.join(QLatin1Char('\n'));
    }
    return succeed(error);
}

bool TranslationStore::save(const QString &fileName, QString *error)
{
    if (!fileName.endsWith(QLatin1String(".trs")))
        return failWith(error, tr("The file name does not end with \".trs\"."));
    return saveTrs(fileName, error);
}

bool TranslationStore::saveTrs(const QString &fileName, QString *error)
{
    TrsComposer composer(*this);
    if (!composer.compose())
        return failWith(error, composer.error());
    return saveWholeFile(fileName, composer.bytes(), error);
}
