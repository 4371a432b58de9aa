/*
 * Holds a motion path as a vector of points and converts it to and from text and the older integer
 * buffer. Both readers empty the list first, so reading replaces the points rather than adding to
 * them. Each index from a caller is tested with Valid or clamped before it reaches the vector.
 */
#include "scene/path/path_item_list.h"

#include "graphics/text/number_text.h"

#include <algorithm>

namespace kv {

TPathItem* TPathItemList::GetItem(int index)
{
    return Valid(index) ? &FList[size_t(index)] : nullptr;
}

const TPathItem* TPathItemList::GetItem(int index) const
{
    return Valid(index) ? &FList[size_t(index)] : nullptr;
}

// A point at (1.5, 2) facing right is written as "1.50:2.00:90.00,".
QString TPathItemList::ToText() const
{
    QString text;
    for (const TPathItem& p : FList)
        text += FloatToStrValue(p.X) + u':' + FloatToStrValue(p.Y) + u':' + FloatToStrValue(p.Angle) + u',';
    return text;
}

void TPathItemList::SetItemsFromText(QStringView text)
{
    FList.clear();
    // Points end with ",", and were also stored one a line.
    qsizetype start = 0;
    // Runs one step past the last character, so that a final point without a "," is still read:
    // "10:20:90,30:40" gives two points, the second with angle 0.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const QStringView line = text.sliced(start, i - start).trimmed();
        start = i + 1;
        // A closing "," or a "\r\n" pair leaves an empty part, which drops out here for want of a
        // colon.
        const qsizetype first = line.indexOf(u':');
        if (first < 0)
            continue;
        const QStringView rest = line.sliced(first + 1);
        const qsizetype second = rest.indexOf(u':');
        const QStringView y = second < 0 ? rest : rest.first(second);
        const QStringView angle = second < 0 ? QStringView() : rest.sliced(second + 1);
        FList.push_back({StrValueToSingle(line.first(first).trimmed()), StrValueToSingle(y.trimmed()),
                         StrValueToSingle(angle.trimmed())});
    }
}

void TPathItemList::SetItemsFromOldBuffer(const TPathPoints& path, int aMax)
{
    FList.clear();
    // aMax is the last index wanted, not a count: 4 copies five points.
    const int last = std::min(aMax, int(path.size()) - 1);
    for (int i = 0; i <= last; ++i)
        FList.push_back({float(path[size_t(i)].x()), float(path[size_t(i)].y()), 0});
}

void TPathItemList::SetPoint(int index, int x, int y)
{
    // The angle of the point stays as it was.
    if (TPathItem* p = GetItem(index)) {
        p->X = float(x);
        p->Y = float(y);
    }
}

void TPathItemList::DeleteItem(int index)
{
    if (Valid(index))
        FList.erase(FList.begin() + index);
}

void TPathItemList::DeleteFrom(int index)
{
    const int start = std::max(index, 0);
    if (start < Count())
        FList.erase(FList.begin() + start, FList.end());
}

std::optional<TPathItem> TPathItemList::ExtractItem(int index)
{
    if (!Valid(index))
        return std::nullopt;
    // Copied first, since erase moves the later points down over it.
    const TPathItem item = FList[size_t(index)];
    FList.erase(FList.begin() + index);
    return item;
}

bool TPathItemList::Insert(int index, const TPathItem& item)
{
    // An index equal to Count is refused as well; Add is the way to put a point at the end.
    if (!Valid(index))
        return false;
    FList.insert(FList.begin() + index, item);
    return true;
}

}  // namespace kv
