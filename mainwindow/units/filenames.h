#pragma once

#include <QtCore/QString>

// The compiled file beside a translation file: a final ".trs" becomes ".tra"; any other
// name gets ".tra" appended, and the compiler then finds no source and fails.
QString releaseName(const QString &fileName);

// The filters of the window's file dialogs, as the dialogs take them: the translated
// texts part their filters by "\n", the dialogs by ";;".
QString translationFileFilter();
QString releaseFileFilter();
QString phraseBookFilter();
QString dialogFilter(const QString &translated);
