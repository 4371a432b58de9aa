#pragma once

#include "scene/geometry/rect_f.h"

#include <QPoint>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace kv {

// A point of a motion path with the direction there: degrees clockwise
// from straight up, as GetLineAngle measures a line.
struct TPathItem {
    float X = 0;
    float Y = 0;
    float Angle = 0;

    // The square of half-side aSize about the point.
    TRectF BoundRectSize(float aSize) const { return {X - aSize, Y - aSize, X + aSize, Y + aSize}; }
    friend bool operator==(const TPathItem&, const TPathItem&) = default;
};

// The older point-buffer form of a path: at most 1025 integer points.
using TPathPoints = std::array<QPoint, 1025>;

// An editable point list with a text form; the path mover keeps its drawn
// path in one and stores it as that text.
class TPathItemList {
public:
    int Count() const { return int(FList.size()); }
    void Clear() { FList.clear(); }
    // nullptr outside 0 .. Count - 1; good until the list changes.
    TPathItem* GetItem(int index);
    const TPathItem* GetItem(int index) const;
    void Add(const TPathItem& item) { FList.push_back(item); }

    // "X:Y:Angle," for every point, the last one too, each number with two
    // decimals and "."; "" for no points.
    QString ToText() const;
    // Replaces the points by those of a text form. Tolerant of blanks and
    // missing parts: a part without a colon is no point, "x:y" has angle 0,
    // and a number that does not read is 0.
    void SetItemsFromText(QStringView text);
    // Points 0 .. aMax of the buffer (at most all 1025; none for aMax < 0), angle 0.
    void SetItemsFromOldBuffer(const TPathPoints& path, int aMax);

    // These leave the list unchanged for an index outside it.
    void SetPoint(int index, int x, int y);
    void DeleteItem(int index);
    // Removes the points from max(index, 0) to the end.
    void DeleteFrom(int index);
    std::optional<TPathItem> ExtractItem(int index);
    // Before the point at index; false, and nothing inserted, unless 0 <= index < Count.
    bool Insert(int index, const TPathItem& item);

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    std::vector<TPathItem> FList;
};

}  // namespace kv
