#pragma once

#include "graphics/draw/colors.h"
#include "scene/geometry/rect_f.h"

#include <vector>

class QPainter;

namespace kv {

// The rectangles of a selection, highlight or mark on the page, in document
// coordinates, painted translucently over the text. Origin moves every
// rectangle when it is drawn or reported.
class TDocumentSelection {
public:
    int Count() const { return int(List.size()); }
    void AddRect(const TRectF& rect) { List.push_back(rect); }
    // Empties the list and puts Origin back to (0, 0).
    void Clear();
    // Fills every rectangle with Color at Opacity, square corners.
    void Draw(QPainter& canvas) const;
    // The top-left corner of the first rectangle and the bottom-right one of
    // the last, where the view puts its selection handles; (0, 0) without
    // rectangles.
    TPointF GetSelStartPoint() const;
    TPointF GetSelEndPoint() const;

    float Opacity() const { return FOpacity; }
    void SetOpacity(float value) { FOpacity = value; }
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    TPointF Origin() const { return FOrigin; }
    void SetOrigin(TPointF value) { FOrigin = value; }

private:
    std::vector<TRectF> List;
    float FOpacity = 0.3f;
    TAlphaColor FColor = ColorToAlphaColor(0xA05000);
    TPointF FOrigin;
};

}  // namespace kv
