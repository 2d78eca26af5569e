#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What poppler's tools read from a PDF file.
// The number of pages pdfinfo counts; -1 when it cannot read the file.
int pdfPageCount(const QString &path);
// The text of each page as pdftotext extracts it, after NFKC normalisation (Qt writes
// ligatures such as "ﬁ"); empty when the file cannot be read.
QStringList pdfPageTexts(const QString &path, bool layout = false);
