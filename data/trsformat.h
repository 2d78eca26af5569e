#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text conversions of the .trs writer.
QString escapeXmlBytes(const QByteArray &bytes);
QString charEntity(int value);
QString bytesToText(const QByteArray &bytes, bool escape);

// Why a file's pair or setting whose source text is the context-comment mark cannot be
// saved: it reads as a context comment, which the format does not hold.
QString contextCommentMarkReason();

// The context of the settings block, and the comment every settings entry carries.
inline constexpr char TrsSettingsContext[] = "Font-related";
inline constexpr char TrsSettingsComment[] =
    "Leave them as \"DEFAULT\" to use the game settings. Ohterwise use: DEFAULT, 0, 1, 2, ...";
