/*
 * Keeps an exercise's region, scroll origin, font and marking state, and turns changes to them
 * into layout work and host callbacks. The layout itself is left to the virtual UpdateControl and
 * UpdateScrollbar; what is settled here is when they run and in which order: canvas size, then
 * content, then scroll range. While the model is hidden a resize is only noted in FSizeChanged,
 * and VisibleChanged makes up for it later. Host callbacks are optional, so each is tested before
 * it is called.
 */
#include "exercises/models/base/exercise_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/sentences/sentence_list.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int MaxPictureSide = 4096;

// Only the size counts: a rectangle at (40, 30) of 200 × 100 becomes (0, 0, 200, 100), so Resize
// takes a mere move for no change.
QRectF Normalised(const QRectF& region)
{
    return QRectF(0, 0, region.width(), region.height());
}

}  // namespace

TExerciseModel::TExerciseModel(const QRectF& region)
    : FRegion(Normalised(region)), FChildren(std::make_unique<TExerciseEditList>()),
      FDibCanvas(std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality))
{
    FChildren->OnRepaint = [this](TExerciseEditList&) { DoRefreshEvent(); };
    // Qualified because virtual calls in a constructor do not reach a descendant's override; a
    // descendant with its own FontChanged has to run it itself.
    TExerciseModel::FontChanged();
}

TExerciseModel::~TExerciseModel()
{
    // The fields' controls are the host's: it hears of each one going.
    FChildren->Clear();
}

void TExerciseModel::SetFont(const TCanvasFont& font)
{
    if (font == FFont)
        return;
    FFont = font;
    FontChanged();
}

void TExerciseModel::FontChanged()
{
    FDibCanvas->SetUseDibFont(FUseDibFont);
    FDibCanvas->SetFont(FFont);
}

void TExerciseModel::SetOrigin(QPointF value)
{
    // Rounded values are compared, so what counts is a different whole unit: 10.6 to 11.4 is no
    // move and the old origin stays, while 10.4 to 10.6 is one.
    if (RoundHalfEven(value.x()) == RoundHalfEven(FOrigin.x()) &&
        RoundHalfEven(value.y()) == RoundHalfEven(FOrigin.y()))
        return;
    FOrigin = value;
    DoRefreshEvent();
    DoOriginChanged();
}

void TExerciseModel::SetUseDibFont(bool value)
{
    if (value == FUseDibFont)
        return;
    FUseDibFont = value;
    FDibCanvas->SetUseDibFont(value);
}

void TExerciseModel::SetEnableUpdate(bool value)
{
    if (value == FUpdated)
        return;
    FUpdated = value;
    // Setters that skipped their layout while updates were off are made up for by this single one.
    // The scroll range is not reported here; Refresh does both.
    if (value)
        UpdateControl();
}

void TExerciseModel::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    VisibleChanged();
}

void TExerciseModel::VisibleChanged()
{
    if (!FVisible) {
        // A hidden model keeps only a small canvas.
        FDibCanvas->SetCanvasSize(256, 256);
        return;
    }
    // Hiding shrank the canvas, so it needs its full size back before anything is laid out or
    // drawn on it.
    PrepareContext();
    if (FSizeChanged) {
        UpdateControl();
        UpdateScrollbar();
        FSizeChanged = false;
    }
    DoRefreshEvent();
}

void TExerciseModel::SetFill(const QBrush& fill)
{
    if (fill == FFill)
        return;
    FFill = fill;
    DoRefreshEvent();
}

void TExerciseModel::SetStroke(const QPen& stroke)
{
    if (stroke == FStroke)
        return;
    FStroke = stroke;
    DoRefreshEvent();
}

void TExerciseModel::SetRequestBitmap(const QImage& bitmap)
{
    FRequestBitmap = bitmap;
    RequestChanged();
}

int32_t TExerciseModel::RequestHeight() const
{
    if (FRequestBitmap.isNull())
        return 0;
    // An image 300 pixels high with a ratio of 2 is 150 units, so content starts at 166.
    return RoundHalfEven(FRequestBitmap.height() / FRequestBitmap.devicePixelRatio()) + 16;
}

void TExerciseModel::PrepareContext()
{
    const float scale = FDibCanvas->ScaleFactor();
    FDibCanvas->SetCanvasSize(RoundHalfEven(FRegion.width() * scale), RoundHalfEven(FRegion.height() * scale));
}

void TExerciseModel::Resize(const QRectF& region)
{
    const QRectF normalised = Normalised(region);
    if (normalised == FRegion)
        return;
    FRegion = normalised;
    if (!FVisible) {
        FSizeChanged = true;
        return;
    }
    PrepareContext();
    UpdateControl();
    UpdateScrollbar();
}

void TExerciseModel::Refresh()
{
    UpdateControl();
    UpdateScrollbar();
}

std::unique_ptr<TSentenceList> TExerciseModel::GetSentences()
{
    return nullptr;
}

bool TExerciseModel::CanHint() const
{
    return FHintCount < FMaxHint && Doing();
}

void TExerciseModel::DoRefreshEvent()
{
    if (OnRefreshEvent)
        OnRefreshEvent(*this);
}

void TExerciseModel::DoOriginChanged()
{
    if (OnOriginChanged)
        OnOriginChanged(*this);
}

void TExerciseModel::DoStopSwiping()
{
    if (OnStopSwiping)
        OnStopSwiping(*this);
}

void TExerciseModel::Changed()
{
    if (OnChanged)
        OnChanged(*this);
}

void TExerciseModel::Answer()
{
    FState = TExerciseState::esAnswered;
    DoRefreshEvent();
}

float TExerciseModel::Marked(int right, int count)
{
    FState = TExerciseState::esDone;
    DoRefreshEvent();
    if (count <= 0)
        return 0;
    // Seven right of ten with two hints taken give (7 - 2) / 10 = 0.5; one right with two hints
    // would be -0.1 and is raised to 0.
    return std::clamp(float(right - FHintCount) / float(count), 0.0f, 1.0f);
}

void TExerciseModel::ReportVerticalRange()
{
    if (!OnScrollbarUpdate)
        return;
    const int32_t height = GetExerciseHeight();
    const int32_t view = RoundHalfEven(FRegion.height());
    // Set directly, not through SetOrigin, so no refresh or origin event comes from here. Without
    // a listener the method has already returned and the origin keeps its place.
    FOrigin.setY(0);
    OnScrollbarUpdate(*this, height - view, 0, height > FRegion.height());
}

bool TExerciseModel::ScrollVertically(double y)
{
    const int32_t range = GetExerciseHeight() - RoundHalfEven(FRegion.height());
    // Has to leave before the clamp, whose upper bound may not lie below its lower one. Content of
    // 900 in a view of 600 has a range of 300, so y = 450 stops at 300, and asking again returns
    // false.
    if (range < 0)
        return false;
    y = std::clamp(y, 0.0, double(range));
    if (y == FOrigin.y())
        return false;
    FOrigin.setY(y);
    DoRefreshEvent();
    DoOriginChanged();
    return true;
}

int32_t TExerciseModel::NumberColumnWidth() const
{
    return RoundHalfEven(FDibCanvas->TextWidth(u"999.")) + 8;
}

// At least one pixel a side, because a QImage with an empty side is null and cannot be painted on.
QSize TExerciseModel::NewPictureSize(double w, double h) const
{
    const float scale = FDibCanvas->ScaleFactor();
    return QSize(std::clamp(RoundHalfEven(w * scale), 1, MaxPictureSide),
                 std::clamp(RoundHalfEven(h * scale), 1, MaxPictureSide));
}

QImage TExerciseModel::NewPicture(double w, double h, const char* what) const
{
    const float scale = FDibCanvas->ScaleFactor();
    // The half pixel matches the rounding in NewPictureSize: 4096.4 rounds to 4096 and is not
    // reported as cut.
    if (w * scale > MaxPictureSide + 0.5 || h * scale > MaxPictureSide + 0.5)
        qCWarning(lcExercises).noquote() << QStringLiteral("%1 of %2 × %3 units is cut to %4 pixels a side")
                                                .arg(QLatin1String(what))
                                                .arg(w)
                                                .arg(h)
                                                .arg(MaxPictureSide);
    QImage picture(NewPictureSize(w, h), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before anyone paints on it.
    picture.fill(Qt::transparent);
    return picture;
}

}  // namespace kv
