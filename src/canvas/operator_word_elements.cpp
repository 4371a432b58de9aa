/*
 * Lays out and draws two equation elements of three child rows each: an operator word with its
 * limits, and an expression closed by a vertical bar with bounds. Measure places the rows from
 * FBasePoint and FFontSize and builds FRect; Paint uses the places Measure left, so Measure has to
 * come first. FSuper and FSub decide whether the upper and lower rows count, and the field methods
 * carry these flags through the binary and text forms.
 */
#include "canvas/operator_word_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/element_layout.h"
#include "canvas/equation.h"

#include <algorithm>

namespace kv {

namespace {

// These ids must agree with the ones RegisterStructuredEquationItems uses for the same classes.
constexpr int32_t MinMaxId = 35;
constexpr int32_t RightIntegralId = 27;

// Indices for GetItem, matching the three rows that CreateChildList(3) makes.
enum { Main, Upper, Lower };

// Takes the item over in either case: without a row to receive it, it is destroyed with the
// argument.
void AddTo(TEquation* row, std::unique_ptr<TEquationItem> item)
{
    if (row)
        row->Add(std::move(item));
}

}  // namespace

// --- TEQMinMax -----------------------------------------------------------------

void TEQMinMax::Initialize()
{
    TEquationItem::Initialize();
    FEQStyle = MinMaxId;
    FSub = FSuper = false;
    FAlign = 0;
    CreateChildList(3);
}

// Only stores the point; the rows and FRect stay where they are until the next Measure.
void TEQMinMax::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

void TEQMinMax::Add(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Main), std::move(item));
}

// Filling the row does not turn the limit on. FSuper has to be set too, or Measure counts its
// width as 0 and does not place it.
void TEQMinMax::AddSuper(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Upper), std::move(item));
}

void TEQMinMax::AddSub(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Lower), std::move(item));
}

void TEQMinMax::Measure(TDibCanvas& canvas)
{
    TEquation* word = GetItem(Main);
    TEquation* upper = GetItem(Upper);
    TEquation* lower = GetItem(Lower);
    if (!word || !upper || !lower)
        return;
    const double x = FBasePoint.x(), y = FBasePoint.y();
    word->SetBasePoint(FBasePoint);
    word->SetFontSize(FFontSize);
    word->Invalidate(canvas);
    FRect = word->Region();
    const auto limitWidth = [&](TEquation* row, bool on) {
        if (!on)
            return 0.0;
        // Limits are set at two thirds of the word's size, 16 for a word of 24. This first layout
        // only yields the width and height; the cases below move the row to its place.
        row->SetFontSize(FFontSize * 2 / 3);
        row->SetBasePoint(FBasePoint);
        row->Invalidate(canvas);
        return double(row->Width());
    };
    const double a = limitWidth(upper, FSuper);
    const double b = limitWidth(lower, FSub);
    const double sp = DefaultCharSpace();
    switch (FAlign) {
    case 0: {
        // The word keeps to X, even under a wider limit.
        const double c = std::max({double(word->Width()), a, b});
        FRect.setRight(FRect.left() + c);
        if (FSuper) {
            // Both limits are centred in the widest width c. With a word 30 wide and limits of 50
            // and 20, c is 50, the upper row starts at x and the lower one at x + 15.
            upper->SetBasePoint(QPointF(x + (c - a) / 2, word->Region().top()));
            upper->Invalidate(canvas);
            FRect.setTop(std::min(FRect.top(), upper->Region().top()));
        }
        if (FSub) {
            // AboveHeight can be used here because limitWidth has already laid the row out.
            lower->SetBasePoint(QPointF(x + (c - b) / 2, word->Region().bottom() + lower->AboveHeight()));
            lower->Invalidate(canvas);
            FRect.setBottom(std::max(FRect.bottom(), lower->Region().bottom()));
        }
        break;
    }
    case 1:
        PlaceCornerScripts(canvas, FFontSize, FRect.right() + sp, upper, FSuper, lower, FSub, FRect);
        break;
    case 2: {
        // The limits stand right-aligned in a column before the word. With widths 20 and 12 and a
        // space of 2, the word moves to x + 22, the upper limit starts at x and the lower at x +
        // 8. With no width to clear, the word stays at x without the gap.
        const double c = std::max(a, b);
        if (c > 0) {
            word->SetBasePoint(QPointF(x + c + sp, y));
            word->Invalidate(canvas);
        }
        // The left edge still comes from the word's first layout at x, so the rectangle covers the
        // limit column as well.
        FRect.setRight(word->Region().right());
        if (FSuper && HasElements(upper)) {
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
    default:
        break;  // the limits stay where their widths were taken
    }
    // The trailing gap is added last, for every alignment, so that it does not shift the limits.
    FRect.setRight(FRect.right() + FSpace);
}

void TEQMinMax::Paint(TDibCanvas& canvas)
{
    TEquation* word = GetItem(Main);
    if (!word)
        return;
    word->Draw(canvas);
    DrawRowIf(canvas, GetItem(Upper), FSuper);
    DrawRowIf(canvas, GetItem(Lower), FSub);
    // The limit rows use a smaller size, so the element's own size is put back on the canvas.
    canvas.SetFontSize(FFontSize);
}

// The order must mirror WriteFields, and a field added to both also changes FieldsSize.
void TEQMinMax::ReadFields(TByteReader& r)
{
    FSuper = ReadFlag(r);
    FSub = ReadFlag(r);
    FAlign = r.U8();
}

void TEQMinMax::WriteFields(TByteWriter& w) const
{
    WriteFlag(w, FSuper);
    WriteFlag(w, FSub);
    w.U8(FAlign);
}

void TEQMinMax::ExportFields(TTextFormWriter& w) const
{
    ExportFlag(w, FSuper);
    ExportFlag(w, FSub);
    w.WriteTextInt(FAlign);
}

void TEQMinMax::ImportFields(TTextFormReader& r)
{
    FSuper = ImportFlagNot0(r);
    FSub = ImportFlagNot0(r);
    // Values 3 to 255 are kept as they are and take the default case of Measure.
    FAlign = uint8_t(r.ReadTextInt());
}

// --- TEQRightIntegral ----------------------------------------------------------

void TEQRightIntegral::Initialize()
{
    TEquationItem::Initialize();
    FEQStyle = RightIntegralId;
    FSuper = FSub = false;
    CreateChildList(3);
}

void TEQRightIntegral::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

void TEQRightIntegral::Add(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Main), std::move(item));
}

void TEQRightIntegral::AddSuper(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Upper), std::move(item));
}

void TEQRightIntegral::AddSub(std::unique_ptr<TEquationItem> item)
{
    AddTo(GetItem(Lower), std::move(item));
}

void TEQRightIntegral::Measure(TDibCanvas& canvas)
{
    TEquation* main = GetItem(Main);
    if (!main)
        return;
    main->SetFontSize(FFontSize);
    main->SetBasePoint(FBasePoint);
    main->Invalidate(canvas);
    // The added line width makes room for the bar that Paint draws. With the row ending at 100, a
    // line width of 2 and a space of 3, the bounds start at 105, just where the bar from 103 to
    // 105 ends.
    FRect = main->Region().adjusted(0, 0, DefaultLineWidth(), 0);
    PlaceCornerScripts(canvas, FFontSize, FRect.right() + DefaultCharSpace(), GetItem(Upper), FSuper,
                       GetItem(Lower), FSub, FRect);
}

void TEQRightIntegral::Paint(TDibCanvas& canvas)
{
    TEquation* main = GetItem(Main);
    if (!main)
        return;
    const QRectF c = main->Region();
    const double lw = DefaultLineWidth();
    // Worked out again from the main row, since Measure does not store the bar. Half the line
    // width is added because x is the middle of the stroke.
    const double x = c.right() + DefaultCharSpace() + lw / 2;
    canvas.Line(float(x), float(c.top()), float(x), float(c.bottom()), FColor, 1, float(lw));
    main->Draw(canvas);
    DrawRowIf(canvas, GetItem(Upper), FSuper);
    DrawRowIf(canvas, GetItem(Lower), FSub);
    canvas.SetFontSize(FFontSize);
}

void TEQRightIntegral::ReadFields(TByteReader& r)
{
    FSuper = ReadFlag(r);
    FSub = ReadFlag(r);
}

void TEQRightIntegral::WriteFields(TByteWriter& w) const
{
    WriteFlag(w, FSuper);
    WriteFlag(w, FSub);
}

void TEQRightIntegral::ExportFields(TTextFormWriter& w) const
{
    ExportFlag(w, FSuper);
    ExportFlag(w, FSub);
}

void TEQRightIntegral::ImportFields(TTextFormReader& r)
{
    FSuper = ImportFlagNot0(r);
    FSub = ImportFlagNot0(r);
}

}  // namespace kv
