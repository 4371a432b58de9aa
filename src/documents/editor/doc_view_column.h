#pragma once

#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

class QPainter;

namespace kv {

// One column of the fixed-column view: the laid-out lines it shows and,
// once rendered, its picture.
class TDocViewColumn {
public:
    int startIndex = 0;  // first and last laid-out line
    int endIndex = 0;

    const QImage* Bitmap() const { return FBitmap ? &*FBitmap : nullptr; }
    // Replaces the picture; an empty one only drops it.
    void SetBitmap(QImage value);
    // The whole picture stretched into rt; nothing without one.
    void Draw(QPainter& canvas, const QRectF& rt, float opacity) const;

private:
    std::unique_ptr<QImage> FBitmap;
};

// The columns of the fixed-column view, which the view fills and paints.
class TDocViewColumnList {
public:
    int Count() const { return int(List.size()); }
    // nullptr outside the list.
    TDocViewColumn* Items(int index) const;
    void Add(std::unique_ptr<TDocViewColumn> column) { List.push_back(std::move(column)); }
    void Clear() { List.clear(); }
    // Drops every picture; the columns and their lines stay.
    void ClearCaches();

private:
    std::vector<std::unique_ptr<TDocViewColumn>> List;
};

}  // namespace kv
