#pragma once

#include "graphics/draw/colors.h"
#include "graphics/geometry/path_data_ex.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace kv {

// A vector glyph of the symbol table scaled to a point size: 200 glyph units
// become one em of the size in pixels. A missing table or record gives a
// filled circle, so drawing never fails for want of data.
class TSymbolObject {
public:
    TSymbolObject(int Index, float pointSize);

    const TPathDataEx& Path() const { return FPath; }
    float Size() const { return FSize; }
    float Height() const { return FHeight; }
    float Baseline() const { return FBaseline; }
    const QRectF& BoundRect() const { return FBoundRect; }
    float Width() const { return float(FBoundRect.width()); }

    // Fills the glyph translated by Pt, at an opacity from 0 to 1.
    void Draw(QPainter& Canvas, QPointF Pt, TAlphaColor AColor, float Opacity) const;
    void AlignHorizonToZero();
    void AlignVerticalToZero();
    void AlignOriginToZero();

    // The path text of record Index, or the circle's.
    static QString GetSymbolData(int Index);
    // Records of the table; 1 when it is missing or cannot be opened.
    static int GetSymbolCount();
    // The point count as 16 bits, then 12 bytes a point: kind (0 move, 1 line,
    // 2 curve, 3 close), three zero bytes, x and y as 32-bit floats.
    static QByteArray GetPathDataBuffer(const TPathDataEx& APath);
    static QString SymbolsFileName();
    static std::unique_ptr<TSymbolObject> CreateSymbol(int Index, float pointSize);
    // A copy of the glyph's scaled outline.
    static TPathDataEx CreateSymbolPath(int Index, float pointSize);

private:
    TPathDataEx FPath;
    float FSize = 0;
    float FHeight = 0;
    float FBaseline = 0;
    QRectF FBoundRect;
};

}  // namespace kv
