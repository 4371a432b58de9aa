#include "documents/layout/border_drawing.h"

#include "documents/paragraphs/para_format.h"
#include "graphics/draw/canvas_helper.h"
#include "graphics/draw/dib_context.h"

#include <QPainter>
#include <cstdlib>

namespace kv {

namespace {

constexpr uint8_t KindBits = 0x0F;
constexpr uint8_t OptionBits = 0xF0;
constexpr uint8_t ShadowOption = 0x20;
constexpr uint8_t BoxFrameOption = 0x10;
constexpr int DottedKind = 8;
constexpr int EdgeWidths[16] = {0, 1, 2, 3, 4, 5, 2, 4, 1, 5, 5, 0, 0, 0, 0, 0};

// The two lines of a double kind: their thicknesses and how far the inner
// one lies from the outer one's side.
struct TDoubleLine {
    int Outer;
    int Inner;
    int InnerAt;
};

const TDoubleLine* DoubleLine(int kind)
{
    static constexpr TDoubleLine Thin{1, 1, 2}, Thick{2, 2, 3}, ThinThick{1, 3, 2}, ThickThin{3, 1, 4};
    switch (kind) {
    case 6: return &Thin;
    case 7: return &Thick;
    case 9: return &ThinThick;
    case 10: return &ThickThin;
    default: return nullptr;
    }
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// How much one line of a double edge is cut at an end, from the style of the
// edge met there (negated for right and bottom edges): positive cuts the
// inner line, negative the outer one.
int EndStep(int kind, int neighbour)
{
    switch (kind) {
    case 6: return 2 * Sign(neighbour);
    case 7: return 3 * Sign(neighbour);
    case 9: return neighbour > 8 ? 2 : neighbour < -8 ? -4 : 0;
    case 10: return neighbour > 8 ? 4 : neighbour < -8 ? -2 : 0;
    default: return 0;
    }
}

// One edge at `at` across its axis, from a1 to a2 along it; n1 and n2 the
// styles met at its two ends.
void DrawEdge(QPainter& canvas, bool vertical, int at, int a1, int a2, uint8_t style, TColor color, int n1, int n2,
              float scale)
{
    const int kind = style & KindBits;
    QPen pen(CanvasColor(color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (kind == DottedKind)
        pen.setDashPattern({1, 1});
    // A line of t pixels whose side lies offset pixels in from the edge.
    const auto line = [&](int from, int to, int offset, int t) {
        pen.setWidthF(t * scale);
        canvas.setPen(pen);
        const double across = (at + offset) * scale + t * scale / 2.0;
        const double p = from * scale, q = to * scale;
        if (vertical)
            canvas.drawLine(QPointF(across, p), QPointF(across, q));
        else
            canvas.drawLine(QPointF(p, across), QPointF(q, across));
    };
    if (kind >= 1 && kind <= 5) {
        line(a1, a2, 0, kind);
        return;
    }
    if (kind == DottedKind) {
        line(a1, a2, 0, 1);
        return;
    }
    const TDoubleLine* d = DoubleLine(kind);
    if (!d)
        return;
    const int s1 = EndStep(kind, n1), s2 = EndStep(kind, n2);
    if (s1 > 0 || s2 > 0) {
        line(a1, a2, 0, d->Outer);
        line(a1 + s1, a2 - s2, d->InnerAt, d->Inner);
    } else if (s1 < 0 || s2 < 0) {
        // The thin doubles of the right edge run a pixel on into the bottom
        // edge, as the stored borders were drawn.
        const int far = vertical && (kind == 6 || kind == 7) ? 1 : 0;
        line(a1 + std::abs(s1), a2 - std::abs(s2) + far, 0, d->Outer);
        line(a1, a2 + far, d->InnerAt, d->Inner);
    } else {
        line(a1, a2, 0, d->Outer);
        line(a1, a2, d->InnerAt, d->Inner);
    }
}

// Five fading strokes along the right side, each a stroke further out and
// down; along the bottom too when both.
void DrawBorderShadow(QPainter& canvas, const TRect& rect, bool both, float scale)
{
    static constexpr double Opacities[] = {0.50, 0.40, 0.30, 0.15, 0.05};
    QRectF r(QPointF(rect.Left * scale, rect.Top * scale), QPointF(rect.Right * scale, rect.Bottom * scale));
    const double h = scale / 2.0;
    canvas.setPen(QPen(Qt::black, scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    bool first = true;
    for (const double opacity : Opacities) {
        if (!first)
            r.translate(scale, scale);
        canvas.setOpacity(opacity);
        const double top = r.top() + (first ? 0 : scale);
        canvas.drawLine(QPointF(r.right() - h, top), QPointF(r.right() - h, r.bottom()));
        if (both)
            canvas.drawLine(QPointF(r.left(), r.bottom() - h), QPointF(r.right() - scale, r.bottom() - h));
        first = false;
    }
}

}  // namespace

int EdgeWidth(uint8_t style)
{
    return EdgeWidths[style & KindBits];
}

void DrawBorder(TDGDibContext& context, const TRect& rect, const TBorder& border, float scale)
{
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    const TBorderEdge &left = border.btLeft, &top = border.btTop, &right = border.btRight,
                      &bottom = border.btBottom;
    const int l = left.beStyle, t = top.beStyle, r = right.beStyle, b = bottom.beStyle;
    canvas->setOpacity(1);
    if (l != 0)
        DrawEdge(*canvas, true, rect.Left, rect.Top, rect.Bottom, left.beStyle, left.beColor, t, b, scale);
    if (t != 0)
        DrawEdge(*canvas, false, rect.Top, rect.Left, rect.Right, top.beStyle, top.beColor, l, r, scale);
    if (r != 0)
        DrawEdge(*canvas, true, rect.Right - EdgeWidth(right.beStyle), rect.Top, rect.Bottom, right.beStyle,
                 right.beColor, -t, -b, scale);
    if (b != 0)
        DrawEdge(*canvas, false, rect.Bottom - EdgeWidth(bottom.beStyle), rect.Left, rect.Right, bottom.beStyle,
                 bottom.beColor, -l, -r, scale);
    for (const int style : {l, t, r, b}) {
        if ((style & OptionBits) == ShadowOption) {
            DrawBorderShadow(*canvas, rect, b >= 16, scale);
            break;
        }
    }
}

void DrawBoxFrame(TDGDibContext& context, const TRect& rect, int kind, TColor color, float scale)
{
    int nearStyle = 0, farStyle = 0;  // of the left and top edges, of the right and bottom ones
    if (kind >= 1 && kind <= 8) {
        nearStyle = farStyle = kind;
    } else if (kind == 9 || kind == 10) {
        // An edge lists its lines from the rectangle's side inwards, so the
        // right and bottom edges take the mirrored kind for the same look.
        nearStyle = kind;
        farStyle = kind == 9 ? 10 : 9;
    } else {
        return;
    }
    TBorder border;
    border.btLeft = border.btTop = {uint8_t(nearStyle | BoxFrameOption), 0, color};
    border.btRight = border.btBottom = {uint8_t(farStyle | BoxFrameOption), 0, color};
    DrawBorder(context, rect, border, scale);
}

}  // namespace kv
