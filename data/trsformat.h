#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text conversions of the .trs writer.
QString escapeXmlBytes(const QByteArray &bytes);
QString charEntity(int value);
QString bytesToText(const QByteArray &bytes, bool escape);
