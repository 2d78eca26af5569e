#pragma once

#include <QtCore/QString>

// One phrase-book entry, or a guess shown among them.
class Phrase
{
public:
    Phrase() = default;
    Phrase(const QString &source, const QString &target, const QString &definition,
           int shortcut = -1)
        : shortcut(shortcut), source(source), target(target), definition(definition)
    {
    }

    // The shortcut is a matter of display, not of content.
    bool operator==(const Phrase &other) const
    {
        return source == other.source && target == other.target
            && definition == other.definition;
    }
    bool operator!=(const Phrase &other) const { return !(*this == other); }

    int shortcut = -1; // guess shortcut number 0..8 (Ctrl+1..Ctrl+9), -1 for none
    QString source;
    QString target;
    QString definition;
};
