#pragma once

#include "data/translationstore.h"

#include <QtCore/QString>

// A large store as a game hands it over: the three settings and `messages` messages
// spread evenly over `contexts` contexts, with game texts of 10 to 80 characters of
// which about half are translated. The same arguments always give the same store, so
// figures from different runs compare.
TranslationStore largeTrsStore(int messages = 200000, int contexts = 2000);

// Saves largeTrsStore() as a .trs file; false when it could not be written.
bool writeLargeTrs(const QString &path, int messages = 200000, int contexts = 2000);
