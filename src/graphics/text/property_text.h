#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kv {

// Value text of the "Name:Value" property lines of scene objects.

QString BoolToStrValue(bool value);
// False only for a text that begins with '0'; every other text, the empty
// one included, is true.
bool StrValueToBool(QStringView text);

// Left, top, right and bottom joined by ','. Right and bottom are exclusive,
// as everywhere a stored rectangle becomes a QRect: "0,0,100,50" is
// QRect(0, 0, 100, 50), whose right() is 99.
QString RectToStrValue(const QRect& rect);
QString RectFToStrValue(const QRectF& rect);
// Parts 1..4 are left, top, right, bottom; a missing or unreadable part is 0.
QRect StrValueToRect(QStringView text);
QRectF StrValueToRectF(QStringView text);

// Every item followed by ESC, the last one too.
QString StringsToStrValue(const QStringList& items);
// Splits at ESC and at line breaks, drops empty parts and appends the rest to
// items, which is not cleared first.
void StrValueToStrings(QStringView text, QStringList& items);

}  // namespace kv
