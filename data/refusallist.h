#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The entries that keep a file from being saved, or that a file's reading merged, one
// line each naming context, source text and reason. The first ten are named and the rest
// counted, so the translator can mend them all before trying again.
class RefusalList
{
public:
    static constexpr int NamedLimit = 10;

    void add(const QString &context, const QString &sourceText, const QString &why);
    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }
    // The named lines, then "and N more" when there were more.
    QString text() const;

private:
    QStringList m_lines;
    int m_count = 0;
};
