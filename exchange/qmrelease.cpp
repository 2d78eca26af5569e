#include "translator.h"

#include "data/pluralforms.h"
#include "data/translationstore.h"

#include <algorithm>
#include <cstdio>

namespace {

bool hasNonEmptyTranslation(const TranslationEntry &entry)
{
    return std::any_of(entry.translations.cbegin(), entry.translations.cend(),
                       [](const QString &t) { return !t.isEmpty(); });
}

} // namespace

bool TranslationStore::releaseQm(QIODevice *device, bool verbose, bool ignoreUnfinished,
                                 int mode) const
{
    Translator translator;
    QLocale::Language language = QLocale::AnyLanguage;
    QLocale::Country country = QLocale::AnyCountry;
    parseLanguageCode(languageCode(), &language, &country);
    QByteArray rules;
    if (pluralFormInfo(language, country, &rules))
        translator.setPluralRules(rules);

    int finished = 0;
    int unfinished = 0;
    int ignored = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const TranslationEntry &entry = it.key();
        if (entry.type == TranslationEntry::Obsolete)
            continue;
        // Qt 6 answers with an empty translation rather than the source text, so an
        // entry without any text would blank its label: it stays out of the file.
        const bool translated = hasNonEmptyTranslation(entry);
        if (entry.type == TranslationEntry::Unfinished) {
            if (entry.translations.isEmpty() || entry.translations.first().isEmpty())
                ++ignored;
            else
                ++unfinished;
        } else if (translated) {
            ++finished;
        } else {
            ++ignored;
        }
        if (!translated || (ignoreUnfinished && entry.type == TranslationEntry::Unfinished))
            continue;

        // Qt 6 callers pass UTF-8, so the keys and their hash are built from UTF-8 bytes.
        const QByteArray context = toUnicode(entry.context.constData(), entry.utf8).toUtf8();
        const QByteArray source = toUnicode(entry.sourceText.constData(), entry.utf8).toUtf8();
        const QByteArray comment = toUnicode(entry.comment.constData(), entry.utf8).toUtf8();

        // The first commented entry of a context and source text also answers the
        // lookup without comment, unless something else already does.
        if (!comment.isEmpty() && !context.isEmpty()
            && !contains(entry.context.constData(), entry.sourceText.constData(), "")
            && !translator.contains(context.constData(), source.constData(), "")) {
            translator.insert(MessageRecord(context.constData(), source.constData(), "",
                                            QString(), -1, entry.translations));
            continue;
        }
        translator.insert(MessageRecord(context.constData(), source.constData(),
                                        comment.constData(), entry.fileName, entry.lineNumber,
                                        entry.translations));
    }

    const bool ok = translator.saveToDevice(device, mode);
    if (ok && verbose) {
        const int generated = finished + unfinished;
        fprintf(stderr, "    Generated %d translation%s (%d finished and %d unfinished)\n",
                generated, generated == 1 ? "" : "s", finished, unfinished);
        if (ignored != 0)
            fprintf(stderr, "    Ignored %d untranslated source text%s\n", ignored,
                    ignored == 1 ? "" : "s");
    }
    return ok;
}
