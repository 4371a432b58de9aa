/*
 * Turns a glyph of the symbol table into an outline in pixels for a point size, and draws, aligns
 * or serialises it. The constructor takes outline, height and base line from one table entry and
 * scales them by the same factor. The bounds are measured after scaling, and the align methods
 * then shift them together with the outline instead of measuring again.
 */
#include "canvas/symbols/symbol_object.h"

#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_table.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <QPainter>
#include <vector>

namespace kv {

namespace {

// Glyph units to pixels at a point size: the em in whole pixels over 200.
double GlyphScale(float pointSize)
{
    // At 10 points the em is 13.33 pixels, rounded to 13, so the factor is 0.065 and a glyph
    // height of 245 becomes 15.925 pixels.
    return RoundHalfEven(double(pointSize) * 96.0 / 72.0) / 200.0;
}

const TSymbolGlyph& GlyphOrFallback(int Index)
{
    const TSymbolGlyph* glyph = FindSymbolGlyph(Index);
    return glyph ? *glyph : FallbackSymbolGlyph();
}

}  // namespace

TSymbolObject::TSymbolObject(int Index, float pointSize)
{
    const double k = GlyphScale(pointSize);
    const TSymbolGlyph& glyph = GlyphOrFallback(Index);
    FPath = glyph.Outline;
    FHeight = float(glyph.Height * k);
    FBaseline = float(glyph.Baseline * k);
    ScalePath(FPath, k, k);
    FBoundRect = PathBounds(FPath);
    FSize = pointSize;
}

void TSymbolObject::Draw(QPainter& Canvas, QPointF Pt, TAlphaColor AColor, float Opacity) const
{
    Canvas.save();
    Canvas.translate(Pt);
    FillPath(Canvas, FPath, AColor, Opacity);
    Canvas.restore();
}

void TSymbolObject::AlignHorizonToZero()
{
    const QPointF offset(-FBoundRect.left(), 0);
    TranslatePath(FPath, offset);
    FBoundRect.translate(offset);
}

void TSymbolObject::AlignVerticalToZero()
{
    const QPointF offset(0, -FBoundRect.top());
    TranslatePath(FPath, offset);
    FBoundRect.translate(offset);
    // From here on the height is that of the outline's bounds, no longer that of the scaled em
    // box.
    FHeight = float(FBoundRect.height());
}

void TSymbolObject::AlignOriginToZero()
{
    AlignHorizonToZero();
    AlignVerticalToZero();
}

QString TSymbolObject::GetSymbolData(int Index)
{
    return GlyphOrFallback(Index).Data;
}

int TSymbolObject::GetSymbolCount()
{
    // An opened table without records counts 0; the 1 stands for the fallback glyph, which is all
    // there is when no table opens.
    return SymbolTableOpened() ? SymbolRecordCount() : 1;
}

QByteArray TSymbolObject::GetPathDataBuffer(const TPathDataEx& APath)
{
    // The block lists the points as a painter holds them: a curve is its two
    // control points and its end, each of kind curve.
    struct TStoredPoint {
        uint8_t kind;
        QPointF point;
    };
    std::vector<TStoredPoint> points;
    for (qsizetype i = 0; i < APath.Count(); ++i) {
        const TPathPointEx& p = APath.Points(i);
        const uint8_t kind = uint8_t(p.Kind);
        if (p.Kind == TPathPointKind::CurveTo) {
            points.push_back({kind, p.CtrPoint1});
            points.push_back({kind, p.CtrPoint2});
        }
        points.push_back({kind, p.Point});
    }
    // The count has 16 bits; a longer path keeps its first points.
    const size_t count = std::min<size_t>(points.size(), UINT16_MAX);
    // A move, a curve and a close make 1 + 3 + 1 = 5 points, so the buffer is 2 + 5 × 12 = 62
    // bytes long.
    QByteArray buffer;
    TByteWriter out(buffer);
    out.U16(uint16_t(count));
    for (size_t i = 0; i < count; ++i) {
        out.U8(points[i].kind);
        out.Zeros(3);
        out.F32(float(points[i].point.x()));
        out.F32(float(points[i].point.y()));
    }
    return buffer;
}

QString TSymbolObject::SymbolsFileName()
{
    return kv::SymbolsFileName();
}

std::unique_ptr<TSymbolObject> TSymbolObject::CreateSymbol(int Index, float pointSize)
{
    return std::make_unique<TSymbolObject>(Index, pointSize);
}

TPathDataEx TSymbolObject::CreateSymbolPath(int Index, float pointSize)
{
    // Path() refers into the temporary object, so the result must be returned by value to outlive
    // this statement.
    return TSymbolObject(Index, pointSize).Path();
}

}  // namespace kv
