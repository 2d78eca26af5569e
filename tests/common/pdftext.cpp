/*
 * Runs pdfinfo and pdftotext as child processes and takes the page count and page texts from their
 * standard output. Both functions look at the ok flag of run, which tells a failed tool from one
 * that printed nothing.
 */
#include "pdftext.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    // A missing program, a crash, a nonzero exit code and a run of over 60 seconds all clear ok.
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int pdfPageCount(const QString &path)
{
    bool ok = false;
    const QString info = run(QStringLiteral("pdfinfo"), {path}, &ok);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                           QRegularExpression::MultilineOption)
            .match(info);
    return ok && match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList pdfPageTexts(const QString &path, bool layout)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        arguments << QStringLiteral("-layout");
    // The dash makes pdftotext write to standard output instead of a file.
    arguments << path << QStringLiteral("-");
    bool ok = false;
    const QString text = run(QStringLiteral("pdftotext"), arguments, &ok)
                             .normalized(QString::NormalizationForm_KC);
    if (!ok)
        return {};
    // Every page ends in a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    // "A\fB\f" splits into "A", "B" and an empty rest, which is no page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
