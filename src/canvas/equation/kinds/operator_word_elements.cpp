/*
 * Places limits around an operator word, or bounds beside the bar that closes an evaluated
 * expression. Measure lays out the main row first, since the other rows are positioned from its
 * region, and grows FRect to take them in. A row that is moved is invalidated again before its
 * region is read, as the region belongs to the old place until then. Paint relies on the places
 * Measure left behind.
 */
#include "canvas/equation/kinds/operator_word_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"

#include <algorithm>

namespace kv {

// --- TEQMinMax -----------------------------------------------------------------

void TEQMinMax::Initialize()
{
    TEQLimitsItem::Initialize();
    FAlign = 0;
}

void TEQMinMax::Measure(TDibCanvas& canvas)
{
    TEquation* word = GetItem(MainRow);
    TEquation* upper = GetItem(UpperRow);
    TEquation* lower = GetItem(LowerRow);
    if (!word || !upper || !lower)
        return;
    const double x = FBasePoint.x(), y = FBasePoint.y();
    word->SetBasePoint(FBasePoint);
    word->SetFontSize(FFontSize);
    word->Invalidate(canvas);
    FRect = word->Region();
    const double a = LimitWidth(canvas, *upper, FSuper, FBasePoint, FFontSize);
    const double b = LimitWidth(canvas, *lower, FSub, FBasePoint, FFontSize);
    const double sp = DefaultCharSpace();
    switch (FAlign) {
    case 0: {
        // The word keeps to X, even under a wider limit.
        const double c = std::max({double(word->Width()), a, b});
        // The widest of the three sets the width, and each limit is centred in it: a word of 30
        // with limits of 50 and 20 gives 50, with the upper limit at x and the lower at x + 15.
        FRect.setRight(FRect.left() + c);
        if (FSuper) {
            upper->SetBasePoint(QPointF(x + (c - a) / 2, word->Region().top()));
            upper->Invalidate(canvas);
            FRect.setTop(std::min(FRect.top(), upper->Region().top()));
        }
        if (FSub) {
            // Going down by the limit's own ascent makes its top meet the word's bottom: a bottom
            // of 110 and an ascent of 8 give a base line at 118.
            lower->SetBasePoint(QPointF(x + (c - b) / 2, word->Region().bottom() + lower->AboveHeight()));
            lower->Invalidate(canvas);
            FRect.setBottom(std::max(FRect.bottom(), lower->Region().bottom()));
        }
        break;
    }
    case 1: PlaceCornerScripts(canvas, FFontSize, FRect.right() + sp, upper, FSuper, lower, FSub, FRect); break;
    case 2: {
        const double c = std::max(a, b);
        // With no limit width the word stays at x and gets no gap.
        if (c > 0) {
            word->SetBasePoint(QPointF(x + c + sp, y));
            word->Invalidate(canvas);
        }
        FRect.setRight(word->Region().right());
        if (FSuper && HasElements(upper)) {
            // Both limits end at x + c, one gap before the word: widths 10 and 16 start at x + 6
            // and x. The base line lies half an ascent below the word's top, so a limit with an
            // ascent of 8 rises 4 above it.
            upper->SetBasePoint(QPointF(x + c - a, FRect.top() + upper->AboveHeight() / 2));
            upper->Invalidate(canvas);
            FRect.setTop(std::min(FRect.top(), upper->Region().top()));
        }
        if (FSub && HasElements(lower)) {
            lower->SetBasePoint(QPointF(x + c - b, FRect.bottom() + lower->AboveHeight() / 2));
            lower->Invalidate(canvas);
            FRect.setBottom(std::max(FRect.bottom(), lower->Region().bottom()));
        }
        break;
    }
    default: break;  // the limits stay where their widths were taken
    }
    FRect.setRight(FRect.right() + FSpace);
}

void TEQMinMax::Paint(TDibCanvas& canvas)
{
    DrawRows(canvas);
}

void TEQMinMax::Fields(TFieldIo& io)
{
    LimitFlags(io, TFlagOn::Not0);
    // Kept as read, without a range check; a value above 2 ends in the default branch of Measure.
    io.U8(FAlign);
}

// --- TEQRightIntegral ----------------------------------------------------------

void TEQRightIntegral::Initialize()
{
    TEQLimitsItem::Initialize();
}

void TEQRightIntegral::Measure(TDibCanvas& canvas)
{
    TEquation* main = GetItem(MainRow);
    if (!main)
        return;
    main->SetFontSize(FFontSize);
    main->SetBasePoint(FBasePoint);
    main->Invalidate(canvas);
    FRect = main->Region().adjusted(0, 0, DefaultLineWidth(), 0);
    // The bounds start where the bar's stroke ends: with the expression ending at 50, a line width
    // of 1 and a gap of 3, Paint fills 53 to 54 and the bounds begin at 54.
    PlaceCornerScripts(canvas, FFontSize, FRect.right() + DefaultCharSpace(), GetItem(UpperRow), FSuper,
                       GetItem(LowerRow), FSub, FRect);
}

void TEQRightIntegral::Paint(TDibCanvas& canvas)
{
    TEquation* main = GetItem(MainRow);
    if (!main)
        return;
    const QRectF c = main->Region();
    const double lw = DefaultLineWidth();
    const double x = c.right() + DefaultCharSpace() + lw / 2;
    // Top and bottom come from the expression alone, so tall bounds do not lengthen the bar.
    canvas.Line(float(x), float(c.top()), float(x), float(c.bottom()), FColor, 1, float(lw));
    DrawRows(canvas);
}

void TEQRightIntegral::Fields(TFieldIo& io)
{
    LimitFlags(io, TFlagOn::Not0);
}

}  // namespace kv
