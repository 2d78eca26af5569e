#pragma once

#include <QtCore/QString>

// The program's version, shown in the About box.
inline constexpr char programVersion[] = "4.3.2";

// The About box's rich text: the splash image, the version, the licence and the copyright.
QString aboutText();

// "major.minor/" of the program version: every settings key starts with it, so the
// settings of one version line stay apart from another's.
QString settingsPrefix();
