#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text conversions of the .trs writer.
QString escapeXmlBytes(const QByteArray &bytes);
QString charEntity(int value);
QString bytesToText(const QByteArray &bytes, bool escape);

// The context of the settings block, and the comment every settings entry carries.
inline constexpr char TrsSettingsContext[] = "Font-related";
inline constexpr char TrsSettingsComment[] =
    "Leave them as \"DEFAULT\" to use the game settings. Ohterwise use: DEFAULT, 0, 1, 2, ...";
