#pragma once

// Small fixtures shared by the exchange tests.

#include "common/filesizelimit.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>

#include <cstdio>
#include <unistd.h>

// The blocks of a compiled message file by tag; an empty map when the layout is broken.
inline QMap<quint8, QByteArray> qmBlocks(const QByteArray &file)
{
    QMap<quint8, QByteArray> blocks;
    int pos = 16;
    while (pos < file.size()) {
        if (pos + 5 > file.size())
            return {};
        const quint8 tag = quint8(file.at(pos));
        const quint32 length = (quint32(uchar(file.at(pos + 1))) << 24)
            | (quint32(uchar(file.at(pos + 2))) << 16) | (quint32(uchar(file.at(pos + 3))) << 8)
            | quint32(uchar(file.at(pos + 4)));
        pos += 5;
        if (pos + qint64(length) > file.size())
            return {};
        blocks.insert(tag, file.mid(pos, int(length)));
        pos += int(length);
    }
    return blocks;
}

// Qt's own reader over a compiled file held in memory (the file must outlive it).
class QtReader
{
public:
    explicit QtReader(const QByteArray &file) : m_file(file)
    {
        m_loaded = m_translator.load(reinterpret_cast<const uchar *>(m_file.constData()),
                                     int(m_file.size()));
    }
    bool loaded() const { return m_loaded; }
    QTranslator &translator() { return m_translator; }
    const QTranslator &translator() const { return m_translator; }
    QString translate(const char *context, const char *source, const char *comment = nullptr,
                      int n = -1) const
    {
        return m_translator.translate(context, source, comment, n);
    }

private:
    QByteArray m_file;
    QTranslator m_translator;
    bool m_loaded = false;
};

// Strict XML 1.0 check; returns the parser's complaint, or an empty text.
inline QString xmlError(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return QString();
    return QStringLiteral("line %1, column %2: %3")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

// Collects what the code under test writes to the standard error stream.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        fflush(stderr);
        m_saved = dup(2);
        dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { release(); }
    QByteArray text()
    {
        release();
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    void release()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};
