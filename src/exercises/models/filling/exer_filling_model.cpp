#include "exercises/models/filling/exer_filling_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/fields/exercise_check.h"
#include "exercises/models/fields/exercise_common_edit.h"
#include "exercises/models/fields/exercise_edit.h"
#include "graphics/font/font_manager.h"
#include "graphics/image/large_image.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <algorithm>

namespace kv {

TExerFillingModel::TExerFillingModel(const QRectF& region) : TExerComplexModel(region)
{
    TextColor = 0;
    DrawDots = true;
}

TExerFillingModel::~TExerFillingModel()
{
    ReleaseFonts();
}

void TExerFillingModel::ReleaseFonts()
{
    // The manager gets the raw pointer while the shared pointer still holds the font. The reset
    // afterwards lets a second call pass over it.
    for (std::shared_ptr<TDibFont>* font : {&FLabelDibFont, &FTitleDibFont}) {
        if (*font)
            FontManager().DeleteFont(font->get());
        font->reset();
    }
}

void TExerFillingModel::CreateFonts()
{
    // Hands the old fonts back first; assigning over them would drop them without the manager's
    // DeleteFont.
    ReleaseFonts();
    // Sized for the canvas's scale: a font size of 12 at a factor of 1.5 asks for 18. The title's
    // extra 2 is added after scaling, giving 20.
    const int32_t size = RoundHalfEven<int32_t>(double(Font().Size) * DibCanvas().ScaleFactor());
    FLabelDibFont = FontManager().CreateFont(IndentFontname, size, true, false);
    FTitleDibFont = FontManager().CreateFont(TitleFontname, size + 2, true, false);
}

void TExerFillingModel::SetDataText(QStringView text)
{
    ClearAll();
    // Typeset as far as its blanks are read.
    FText = BoundedDataText(text, "fill-in").toString();
    TExerciseCheck* lastBox = nullptr;
    TExerComplexItem* lastItem = nullptr;
    // In the repair style "#cat#" gives two items: a tick box with the code "0", then a hidden
    // editor expecting "cat", which the box and its item both point to.
    for (const TFillingBlank& blank : ParseBlanks(text, FStyle)) {
        TExerComplexItem& item = AddItem(QRect(), blank.Text, blank.Type, 0);
        CreateEdit(item);
        // The tag is the item's index in the list, since the item was just added at the end.
        if (item.Editor)
            item.Editor->Tag = ItemCount() - 1;
        if (blank.Correction && item.Editor && lastBox && lastItem) {
            item.Editor->SetVisible(false);
            // The unchecked cast relies on CreateEdit making a TExerciseEdit for diEdit, the one
            // type ParseBlanks gives a correction.
            lastBox->RepairBox = static_cast<TExerciseEdit*>(item.Editor);
            lastItem->RepairItem = &item;
        }
        lastItem = &item;
        // Null when this item has no editor or a different kind, so a correction is tied only to a
        // tick box directly before it.
        lastBox = dynamic_cast<TExerciseCheck*>(item.Editor);
    }
    FHintCount = 0;
    FState = TExerciseState::esDoing;
}

void TExerFillingModel::SetStyle(TExerciseFillingType value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    switch (value) {
    case TExerciseFillingType::efsRepair:
    case TExerciseFillingType::efsCheck: Options = dmNormalCheck; break;
    case TExerciseFillingType::efsOption: Options = dmOptionCheck; break;
    case TExerciseFillingType::efs3States: Options = dmThreeState; break;
    default: Options = 0; break;
    }
}

void TExerFillingModel::SetExerciseStyle(uint8_t value)
{
    // Values past the last style are ignored, so the cast below yields a declared one.
    if (value > uint8_t(TExerciseFillingType::efsBlank))
        return;
    FStyle = TExerciseFillingType(value);
    // Unlike SetStyle, this keeps the other bits of Options and only swaps the normal tick for the
    // option one.
    if (FStyle == TExerciseFillingType::efsOption)
        Options = uint8_t((Options & ~dmNormalCheck) | dmOptionCheck);
}

QString TExerFillingModel::GetEditContents() const
{
    QString text;
    for (const auto& item : FList) {
        if (item->Style == TExerComplexItemType::diEdit && item->Editor)
            text += item->Editor->Text() + QStringLiteral("\r\n");
    }
    return text;
}

void TExerFillingModel::SetEditContents(const QString& text)
{
    // Empty text leaves the typed answers standing instead of clearing them.
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(u'\n');
    // Lines are matched to items by index, and a line that falls on an item of another type is
    // passed over. Items beyond the last line keep their text, and surplus lines are dropped.
    for (int i = 0; i < std::min<int>(int(lines.size()), ItemCount()); ++i) {
        TExerComplexItem& item = *FList[size_t(i)];
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (item.Style == TExerComplexItemType::diEdit && item.Editor)
            item.Editor->SetText(line);
    }
    Refresh();
}

void TExerFillingModel::SelectFont(TDibCanvas& canvas, int kind) const
{
    canvas.RejectExternalDibFont();
    TCanvasFont font = Font();
    font.Style = {};
    if (FUseDibFont && (kind == 1 || kind == 2)) {
        // Titles and labels in bitmap fonts are the model's own; without
        // one the regular font stands in.
        canvas.SetFont(font);
        if (TDibFont* dib = (kind == 1 ? FTitleDibFont : FLabelDibFont).get())
            canvas.SetDibFont(dib);
        return;
    }
    switch (kind) {
    case 1:
        font.Family = TitleFontname;
        font.Size += 2;
        font.Style = fsBold;
        break;
    case 2:
        font.Family = IndentFontname;
        font.Style = fsBold;
        break;
    case 3: font.Style = fsBold; break;
    case 4: font.Style = fsItalic; break;
    case 5: font.Style = fsUnderline; break;
    default: break;
    }
    canvas.SetFont(font);
}

QSizeF TExerFillingModel::BoxSize() const
{
    const TDEXImage* strip = FStyle == TExerciseFillingType::efsOption ? BitmapQA() : BitmapCheck();
    // Without a picture a box counts as 16 by 16, so that blanks still get a width.
    return strip && !strip->IsEmpty() ? QSizeF(strip->Width(), strip->Height()) : QSizeF(16, 16);
}

void TExerFillingModel::MeasureLines(TDibCanvas& canvas)
{
    SelectFont(canvas, 0);
    FLineHeight = RoundHalfEven<int32_t>(canvas.TextHeight() * LineMultiply);
    FBaseline = canvas.BaselineLocal();
    for (int kind : {2, 1}) {
        SelectFont(canvas, kind);
        FLineHeight = std::max(FLineHeight, RoundHalfEven<int32_t>(canvas.TextHeight()));
        FBaseline = std::max(FBaseline, canvas.BaselineLocal());
    }
    const bool ticks = FStyle == TExerciseFillingType::efsRepair || FStyle == TExerciseFillingType::efsCheck ||
        FStyle == TExerciseFillingType::efs3States;
    if ((ticks && BitmapCheck()) || (FStyle == TExerciseFillingType::efsOption && BitmapQA()))
        FLineHeight = std::max(FLineHeight, RoundHalfEven<int32_t>(BoxSize().height()) + 4);
    if (MinimumLineHeight > 0)
        FLineHeight = std::max(FLineHeight, MinimumLineHeight);
    // A line is never less than a unit, so that the strips always advance.
    FLineHeight = std::max(FLineHeight, 1);
    SelectFont(canvas, 0);
}

float TExerFillingModel::AlternativesWidth(TDibCanvas& canvas, QStringView blank) const
{
    // Alternatives are parted by backslashes, and the field must hold the widest. With a space of
    // 5, answers measuring 30 and 60 need 43 and 73, so the result is 73; a lone answer of 30 gets
    // the least width, 50.
    float widest = 50;
    for (QStringView answer : blank.split(u'\\'))
        widest = std::max(widest, canvas.TextWidth(answer) + canvas.SpaceWidth() + 8);
    return widest;
}

int32_t TExerFillingModel::BlankWidth(TDibCanvas& canvas, QStringView blank) const
{
    const double box = BoxSize().width() + 4;
    double w = 0;
    switch (FStyle) {
    case TExerciseFillingType::efsRepair: w = box + AlternativesWidth(canvas, blank) + 4; break;
    case TExerciseFillingType::efsCheck:
    case TExerciseFillingType::efsOption:
    case TExerciseFillingType::efs3States: w = box; break;
    default: w = AlternativesWidth(canvas, blank); break;
    }
    if (w + FIndent + 8 > FRegion.width())
        w = FRegion.width() - FIndent - 8;
    return RoundHalfEven<int32_t>(w);
}

int32_t TExerFillingModel::LabelWidth(TDibCanvas& canvas) const
{
    if (FText.isEmpty())
        return 0;
    SelectFont(canvas, 2);
    float widest = 0;
    const QList<QStringView> parts = QStringView(FText).split(u'~');
    // Pieces with odd numbers lie between two "~". Stopping before the last piece leaves out a
    // label never closed: "a~b~c~d" measures only "b".
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
        QString label;
        for (QChar c : parts[i])
            if (c.unicode() >= 32)
                label += c;
        widest = std::max(widest, canvas.TextWidth(label));
    }
    SelectFont(canvas, 0);
    // The 12 units are added even when the text has no label; only empty text gives no column at
    // all.
    return RoundHalfEven<int32_t>(widest) + 12;
}

int32_t TExerFillingModel::MaxBlankWidth(TDibCanvas& canvas) const
{
    int32_t widest = 0;
    for (const QString& blank : FillingBlankTexts(FText))
        widest = std::max<int32_t>(widest, uint16_t(BlankWidth(canvas, blank)));
    return widest;
}

void TExerFillingModel::UpdateControl()
{
    FMaxWidth = 0;
    FOrigin = QPointF();
    TDibCanvas& canvas = DibCanvas();
    // Before the label column is measured, which takes the label font.
    if (FUseDibFont)
        CreateFonts();
    SelectFont(canvas, 0);
    FIndent = EnableIndent ? LabelWidth(canvas) : 0;
    // Only these two styles share one width among their blanks; for the others it stays 0.
    if (!FText.isEmpty() &&
        (FStyle == TExerciseFillingType::efsNormalEx || FStyle == TExerciseFillingType::efsRepair))
        FMaxWidth = MaxBlankWidth(canvas);
    // A tighter limit than BlankWidth's: in a region of 400 with an indent of 50, a widest blank
    // of 342 comes down to 330.
    if (FMaxWidth + FIndent + 20 > FRegion.width())
        FMaxWidth = RoundHalfEven<int32_t>(FRegion.width() - 20 - FIndent);
    // A hidden model stops at the measurements. With no picture made, DrawControl comes back here
    // once it is shown.
    if (!Visible())
        return;
    Layout();
    UpdateScrollbar();
    DoRefreshEvent();
}

void TExerFillingModel::FontChanged()
{
    // Every width and height here depends on the font, so all of it is measured and laid out anew.
    TExerComplexModel::FontChanged();
    UpdateControl();
}

void TExerFillingModel::VisibleChanged()
{
    if (!Visible())
        FDib.reset();
    TExerComplexModel::VisibleChanged();
}

void TExerFillingModel::DrawControl(TDibCanvas& canvas)
{
    if (!FText.isEmpty() && !FDib)
        UpdateControl();
    TExerComplexModel::DrawControl(canvas);
}

int32_t TExerFillingModel::GetExerciseHeight() const
{
    // The picture is in device pixels, so 300 rows at a scale of 1.5 are 200 units. Before the
    // first layout the size is 0.
    return FDib ? TruncSat<int32_t>(FDib->Height() / FDibScale) : 0;
}

int32_t TExerFillingModel::GetExerciseWidth() const
{
    return FDib ? TruncSat<int32_t>(FDib->Width() / FDibScale) : 0;
}

}  // namespace kv
