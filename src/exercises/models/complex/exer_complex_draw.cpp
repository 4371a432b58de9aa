// What a picture with items paints: highlights behind the picture, the
// picture's visible band, then the items over it.
#include "exercises/models/complex/exer_complex_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/arranger/exercise_arranger_model.h"
#include "graphics/image/large_image.h"
#include "graphics/image/large_image_draw.h"
#include "scene/images/dex_image.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

// The low byte is red, as in the $00BBGGRR colour fields.
constexpr TColor Red = 0x000000FF;
constexpr TColor Green = 0x0000FF00;
constexpr TColor White = 0x00FFFFFF;
constexpr TColor Black = 0x00000000;

}  // namespace

// Regions are in content coordinates; subtracting the scroll offset puts them in the view.
void TExerComplexModel::FillItem(TDibCanvas& canvas, const TExerComplexItem& item, TColor color,
                                 float opacity) const
{
    canvas.FillRect(item.Region.translated(0, -FOrigin.y()), color, opacity);
}

// The order of calls is the stacking order: highlights, picture, the line being dragged, items,
// and last whatever the host adds in OnDrawContent.
void TExerComplexModel::DrawControl(TDibCanvas& canvas)
{
    // Track items with the same text light up together, so one subject can be spread over several
    // regions of the picture.
    if (FCurrentItem && FCurrentItem->Style == TExerComplexItemType::diTrack && (Options & dmHighlight)) {
        for (const auto& item : FList) {
            if (item->Style == TExerComplexItemType::diTrack && item->Text() == FCurrentItem->Text())
                FillItem(canvas, *item, HighlightColor, 0.5f);
        }
    }
    if (FCurrentConnect) {
        FillItem(canvas, *FCurrentConnect, HighlightColor, 0.3f);
        // The other end of an existing connection is highlighted too, so the pair can be seen as
        // one.
        if (const TExerComplexItem* partner = ShownPartner(*FCurrentConnect))
            FillItem(canvas, *partner, HighlightColor, 0.3f);
    }
    DrawPicture(canvas);
    if (FCurrentConnect && FIsLeftDown)
        DrawConnectLine(canvas, FStartPoint, FEndPoint, ConnectLineColor);
    canvas.SetUseDibFont(FUseDibFont);
    canvas.SetFont(Font());
    DrawItems(canvas);
    if (OnDrawContent)
        OnDrawContent(*this);
}

void TExerComplexModel::DrawPicture(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    if (!painter || !FDib || FDib->IsEmpty())
        return;
    const float scale = canvas.ScaleFactor();
    // Two scales meet here: FDibScale is picture pixels per content unit, ScaleFactor is output
    // pixels per unit. With a canvas 800 wide, a picture 1000 wide and FDibScale 2, w is min(800,
    // 500) = 500; the source is then 1000 pixels wide and the target 500 times the output scale.
    // The smaller value keeps a small picture from being stretched to the canvas.
    const double w = std::min<double>(canvas.Width(), FDib->Width() / FDibScale);
    const double h = std::min<double>(canvas.Height(), FDib->Height() / FDibScale);
    DrawLargeImage(*painter, *FDib,
                   QRectF(QPointF(0, FOrigin.y() * FDibScale), QSizeF(w * FDibScale, h * FDibScale)),
                   QRectF(0, 0, w * scale, h * scale), 1);
}

void TExerComplexModel::DrawItems(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    const float scale = canvas.ScaleFactor();
    for (const auto& item : FList) {
        // Only the typed-answer editors are shifted by FRaiseEdit; everything else uses the plain
        // scroll offset.
        if (item->Editor)
            item->Editor->DrawContent(canvas, QPointF(FOrigin.x(), FOrigin.y() + FRaiseEdit));
        const QPointF at(item->Region.left(), item->Region.top() - FOrigin.y());
        switch (item->Style) {
        case TExerComplexItemType::diUnderline: DrawUnderline(canvas, *item); break;
        // Connections are drawn from their left end only, so each is painted once.
        case TExerComplexItemType::diLeftConnect:
            if (const TExerComplexItem* partner = ShownPartner(*item))
                DrawConnection(canvas, *item, *partner);
            break;
        case TExerComplexItemType::diArranger:
            if (auto* list = dynamic_cast<TExerciseArrangerModel*>(item->Model.get()); list && painter)
                list->PaintContent(*painter, at, 1, scale);
            break;
        case TExerComplexItemType::diQA:
            if (item->Model && painter) {
                // The embedded exercise has already drawn itself on its own canvas; that bitmap is
                // fitted into the item's region. The put-in-order exercise above paints straight
                // into this painter instead.
                const QImage* picture = item->Model->DibCanvas().Bitmap();
                if (picture && !picture->isNull())
                    painter->drawImage(QRectF(at * scale, item->Region.size() * scale), *picture);
            }
            break;
        default: break;
        }
    }
    const TDEXImage& knob = FConnectBitmap.Get();
    if (knob.IsEmpty())
        return;
    // A second pass, so that the knobs lie over connection lines from any item.
    for (const auto& item : FList) {
        if (!item->IsConnector())
            continue;
        const double kw = knob.Width(), kh = knob.Height();
        // A knob is shrunk to fit but never enlarged: 40 high in a region of 20 gives 0.5, in a
        // region of 60 it stays 1. The box below centres it vertically.
        const double a = kh > item->Region.height() && kh > 0 ? item->Region.height() / kh : 1.0;
        const QRectF box(item->ConnectRegion.left(),
                         item->Region.top() + (item->Region.height() - kh * a) / 2 - FOrigin.y(), kw * a, kh * a);
        // A right end shows frame 1 whether joined or not; a left end does so only while it has a
        // partner.
        const bool joined = ShownPartner(*item) || item->Style == TExerComplexItemType::diRightConnect;
        DrawDexBitmap(canvas, box, knob, joined ? 1 : 0, 100);
    }
}

void TExerComplexModel::DrawUnderline(TDibCanvas& canvas, const TExerComplexItem& item) const
{
    const QRectF r = item.Region.translated(0, -FOrigin.y());
    if (ShownUnderline(item) == 1)
        canvas.Line(float(r.left()), float(r.bottom() - 0.5), float(r.right()), float(r.bottom() - 0.5), Red, 1,
                    1);
    // Compares the pupil's own mark, so both a missed word and one underlined needlessly turn red.
    // The fill stops 2 above the bottom to leave the underline visible.
    if (FState == TExerciseState::esDone && item.Data != ExpectedUnderline(item))
        canvas.FillRect(r.adjusted(0, 0, 0, -2), Red, 0.3f);
}

void TExerComplexModel::DrawConnection(TDibCanvas& canvas, const TExerComplexItem& left,
                                       const TExerComplexItem& right) const
{
    TColor color = ConnectLineColor;
    // A pair belongs together when both ends carry the same text, so after marking a pair with
    // different texts is red.
    if (FState == TExerciseState::esAnswered)
        color = Green;
    else if (FState == TExerciseState::esDone && left.Text() != right.Text())
        color = Red;
    DrawConnectLine(canvas, left.ConnectRegion.center(), right.ConnectRegion.center(), color);
}

void TExerComplexModel::DrawConnectLine(TDibCanvas& canvas, QPointF from, QPointF to, TColor color) const
{
    const float x1 = float(from.x()), x2 = float(to.x());
    const float y1 = float(from.y() - FOrigin.y()), y2 = float(to.y() - FOrigin.y());
    // A light and a dark edge, so the line shows on any picture.
    canvas.Line(x1, y1 - 0.5f, x2, y2 - 0.5f, White, 0.5f, 1);
    canvas.Line(x1, y1 + 1.5f, x2, y2 + 1.5f, Black, 0.5f, 1);
    // Drawn last and at full opacity, between the two edges, which lie one unit above and one
    // below it.
    canvas.Line(x1, y1 + 0.5f, x2, y2 + 0.5f, color, 1, 1);
}

}  // namespace kv
