/*
 * Turns booleans, rectangles and string lists into flat text and back, with a writer and a reader
 * for each kind. The rectangle readers split the text with RectParts and pass each part to the
 * number parsers, so one bad part becomes 0 without spoiling the others.
 */
#include "graphics/text/property_text.h"

#include "graphics/text/number_text.h"

#include <array>
#include <limits>

namespace kv {

namespace {

constexpr QChar ItemEnd = QChar(27);

// The four comma-separated parts of a rectangle, missing ones empty.
std::array<QStringView, 4> RectParts(QStringView text)
{
    std::array<QStringView, 4> parts;
    size_t i = 0;
    for (const QStringView part : text.tokenize(u',')) {
        // A fifth part and anything after it is ignored.
        if (i == parts.size())
            break;
        parts[i++] = part;
    }
    return parts;
}

// QRect keeps the last pixel inside, one before an exclusive edge; the
// lowest int has no such neighbour and stays where it is.
int LastInside(int edge)
{
    return edge == std::numeric_limits<int>::min() ? edge : edge - 1;
}

}  // namespace

QString BoolToStrValue(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool StrValueToBool(QStringView text)
{
    return !text.startsWith(u'0');
}

QString RectToStrValue(const QRect& rect)
{
    // Widened to 64 bits, since adding 1 to a right edge at the largest int would overflow.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(qint64(rect.right()) + 1)
        .arg(qint64(rect.bottom()) + 1);
}

QString RectFToStrValue(const QRectF& rect)
{
    return FloatToStrValue(rect.left()) + u',' + FloatToStrValue(rect.top()) + u',' +
        FloatToStrValue(rect.right()) + u',' + FloatToStrValue(rect.bottom());
}

QRect StrValueToRect(QStringView text)
{
    const auto parts = RectParts(text);
    // An empty text gives four zeros, and the last two then become -1: a rectangle of zero width
    // and height.
    return QRect(QPoint(StrValueToInt(parts[0]), StrValueToInt(parts[1])),
                 QPoint(LastInside(StrValueToInt(parts[2])), LastInside(StrValueToInt(parts[3]))));
}

QRectF StrValueToRectF(QStringView text)
{
    const auto parts = RectParts(text);
    return QRectF(QPointF(StrValueToFloatDef(parts[0], 0), StrValueToFloatDef(parts[1], 0)),
                  QPointF(StrValueToFloatDef(parts[2], 0), StrValueToFloatDef(parts[3], 0)));
}

QString StringsToStrValue(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text += item + ItemEnd;
    return text;
}

void StrValueToStrings(QStringView text, QStringList& items)
{
    qsizetype start = 0;
    // Runs one step past the last character so that an item without an end mark is still taken;
    // the size test comes first to keep text[i] inside. CR LF yields an empty part between the
    // two, dropped below.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == ItemEnd || text[i] == u'\r' || text[i] == u'\n';
        if (!end)
            continue;
        if (i > start)
            items.append(text.mid(start, i - start).toString());
        start = i + 1;
    }
}

}  // namespace kv
