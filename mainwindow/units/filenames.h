#pragma once

#include <QtCore/QString>

// The compiled file beside a translation file: a final ".trs" becomes ".tra"; any other
// name gets ".tra" appended, and the compiler then finds no source and fails.
QString releaseName(const QString &fileName);

// The folder a file lies in, made absolute, for a file dialog to start in; empty for no file.
QString folderOf(const QString &fileName);

// The phrase books that come with Qt: "/phrasebooks" in Qt's data folder.
QString qtPhraseBookFolder();
// Where Open Phrase Book starts: in qtBooks where that folder exists, else in the folder of
// the open translation file, else in the folder last opened from; empty when none is known.
QString phraseBookStartFolder(const QString &qtBooks, const QString &translationFile,
                              const QString &lastFolder);

// The filters of the window's file dialogs, as the dialogs take them: the translated
// texts part their filters by "\n", the dialogs by ";;".
QString translationFileFilter();
QString releaseFileFilter();
QString phraseBookFilter();
QString dialogFilter(const QString &translated);
