/*
 * Holds an equation with its font, measures it for the text layout and shows it as a picture.
 * Loading, copying and replacing all end in LayoutAndSize, which puts the measured size into the
 * base record Info. The picture FBm is made later, at the first draw that finds none, and relies
 * on heights left by that earlier layout. Both steps go through LaidOut, so size and picture come
 * from the same font and scale settings.
 */
#include "documents/objects/equation_obj.h"

#include "canvas/canvas_font.h"
#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_info.h"
#include "graphics/draw/dib_context.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

namespace {

constexpr uint16_t NoEquationSize = 10;

// A copy through the text form, which every kind of element has.
std::unique_ptr<TEquation> CopyOf(const TEquation& source)
{
    QString text;
    qsizetype at = 0;
    auto copy = std::make_unique<TEquation>();
    // If the export fails, the result is an empty equation rather than nullptr.
    if (!source.ExportTo(text, at))
        return copy;
    // The same variable is the position for both calls, so it must go back to the start of the
    // text before importing.
    at = 0;
    copy->ImportFrom(text, at);
    return copy;
}

}  // namespace

// Leaves FEQ empty and measures nothing; CreateFrom has to finish the object with LayoutAndSize.
TFEEquationObj::TFEEquationObj(TEditorInfo& info, const TObjectInfo& record) : TObjectItem(info, record)
{
    Info.oiStyle = okEquation;
    Info.oiAction = 0;
}

TFEEquationObj::TFEEquationObj(TEditorInfo& info, uint8_t id, std::unique_ptr<TEquation> equation,
                               const TFontID& font)
    : TObjectItem(info, id, okEquation), FEQ(std::move(equation)), FFontID(font)
{
    LayoutAndSize();
}

TFEEquationObj::TFEEquationObj(TEditorInfo& info, const TFEEquationObj& source, uint8_t id)
    : TObjectItem(info, source, id), FEQ(source.FEQ ? CopyOf(*source.FEQ) : nullptr), FFontID(source.FFontID)
{
    // Measured again, not copied, because the new document may have another scale or font setting.
    LayoutAndSize();
}

TFEEquationObj::~TFEEquationObj() = default;

std::unique_ptr<TObjectItem> TFEEquationObj::CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                        TByteReader& data)
{
    auto object = std::unique_ptr<TFEEquationObj>(new TFEEquationObj(info, record));
    // No data is valid and gives an object without an equation, as when it is made from the text
    // form of a record.
    if (data.Remaining() > 0) {
        const qint64 start = data.Pos();
        const QByteArray bytes = data.Bytes(data.Remaining());
        auto equation = std::make_unique<TEquation>();
        TCanvasFont font;
        if (!equation->LoadFromBuffer(bytes, &font)) {
            // The equation reports no byte of its own, so the failure is placed at the start of
            // its data.
            data.FailAt(start, QStringLiteral("equation: ") + equation->LastError());
            return nullptr;
        }
        object->FEQ = std::move(equation);
        TEquation::FontToFontID(font, object->FFontID);
        object->AskHostForFont();
    }
    object->LayoutAndSize();
    return object;
}

void TFEEquationObj::AskHostForFont()
{
    const TFEFontCreateFontEvent& ask = EditorInfo().eiFonts->OnCreateFont;
    if (!ask)
        return;
    TCharFormat format;
    format.ftFaceName.SetText(ArrayToStr(QByteArrayView(FFontID.ftFaceName.data(), TFontID::FaceNameSize)));
    format.ftHeight = int16_t(FFontID.ftSize);
    format.ftAttr = uint8_t((FFontID.ftBold ? caBold : 0) | (FFontID.ftItalic ? caItalic : 0));
    // The host may change the format it is given; whatever stands in it afterwards becomes the
    // equation's font. This must come before the layout, which measures in that font.
    ask(EditorInfo().eiDocument, format, nullptr);
    // Cleared first so that a shorter name leaves no tail of the old one; the limit of
    // FaceNameSize - 1 keeps a closing zero.
    FFontID.ftFaceName.fill(0);
    StrToAnsiBuffer(format.ftFaceName.Text(), FFontID.ftFaceName.data(), TFontID::FaceNameSize,
                    TFontID::FaceNameSize - 1);
    FFontID.ftSize = format.ftHeight;
    FFontID.ftBold = (format.ftAttr & caBold) ? 1 : 0;
    FFontID.ftItalic = (format.ftAttr & caItalic) ? 1 : 0;
}

std::unique_ptr<TObjectItem> TFEEquationObj::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TFEEquationObj(info, *this, id));
}

void TFEEquationObj::ResetEquation(const TEquation* value, const TFontID& font)
{
    if (!value)
        return;
    // The copy is complete before the old equation is freed, so passing this object's own equation
    // works too.
    FEQ = CopyOf(*value);
    FFontID = font;
    LayoutAndSize();
    Invalidate();
}

namespace {

// A canvas in the equation's font at the document's scale, with the row
// laid out on it from the base point.
std::unique_ptr<TDibCanvas> LaidOut(TEquation& equation, const TFontID& fontID, const TEditorInfo& info,
                                    QPointF basePoint)
{
    auto canvas = std::make_unique<TDibCanvas>();
    canvas->SetScaleFactor(info.eiScale);
    canvas->SetUseDibFont(info.eiUseDibFont);
    TCanvasFont font;
    TEquation::SetFontIDToFont(fontID, font);
    canvas->SetFont(font);
    // The order matters: the font must be on the canvas before SpaceWidth is asked, and size,
    // spacing and base point must be set before Invalidate lays the row out.
    equation.SetFontSize(font.Size);
    equation.UpdateSpacing(canvas->SpaceWidth());
    equation.SetBasePoint(basePoint);
    equation.Invalidate(*canvas);
    return canvas;
}

}  // namespace

void TFEEquationObj::LayoutAndSize()
{
    if (!FEQ) {
        Info.oiSize = 0;
        Info.oiBelowHeight = 0;
        // A small fixed size keeps an object without an equation from having no extent in the
        // text.
        SetSize(NoEquationSize, NoEquationSize);
        return;
    }
    // The canvas is dropped at once; the measurements stay in the equation and are read below.
    LaidOut(*FEQ, FFontID, EditorInfo(), QPointF(0, 0));
    Info.oiSize = uint32_t(FEQ->GetSize());
    Info.oiBelowHeight = RoundHalfEven<uint16_t>(FEQ->BelowHeight());
    // The height covers just the part above the base line, less one pixel: 24.6 rounds to 25 and
    // gives 24. The part below is kept in oiBelowHeight.
    SetSize(RoundHalfEven<uint16_t>(FEQ->Width()), RoundHalfEven<uint16_t>(RoundHalfEven(FEQ->AboveHeight()) - 1));
}

void TFEEquationObj::Render()
{
    if (!FEQ)
        return;
    // The base point is moved down by the height above it, so that the row starts at the top of
    // the picture. That height is from the last layout.
    const auto canvas = LaidOut(*FEQ, FFontID, EditorInfo(), QPointF(0, FEQ->AboveHeight()));
    const float scale = canvas->ScaleFactor();
    // One space is added to the width. A width of 80 with a space of 4 at scale 1.5 gives 126
    // pixels.
    canvas->SetCanvasSize(RoundHalfEven((FEQ->Width() + canvas->SpaceWidth()) * scale),
                          RoundHalfEven(FEQ->Height() * scale));
    // The size may have brought a new context: lay out on it again.
    FEQ->Invalidate(*canvas);
    if (!canvas->BeginScene())
        return;
    canvas->Clear();
    FEQ->Draw(*canvas);
    canvas->EndScene();
    // A deep copy, because the canvas and its bitmap are freed on return.
    if (canvas->Bitmap())
        FBm = canvas->Bitmap()->copy();
}

void TFEEquationObj::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    // The picture is reused while FBm is set, so a new font, scale or equation shows only once it
    // has been cleared.
    if (FBm.isNull())
        Render();
    QPainter* painter = canvas.Canvas();
    if (!painter || FBm.isNull())
        return;
    const float s = EditorInfo().eiScale;
    // In the text, y is the base line: with y = 100 and a height of 24 the picture starts at 76
    // and its lower part hangs below the line. A floated object's y is already its top.
    const int top = Info.oiFloated ? y : y - Info.oiHeight;
    painter->drawImage(QPointF(x * s, top * s), FBm);
}

uint32_t TFEEquationObj::GetDataSize() const
{
    return 200 + (FEQ ? uint32_t(FEQ->GetSize()) : 0);
}

void TFEEquationObj::WriteTo(TByteWriter& out)
{
    if (!FEQ) {
        // A size of 0 reads back as an object without an equation.
        WriteRecord(out, 0);
        return;
    }
    TCanvasFont font;
    TEquation::SetFontIDToFont(FFontID, font);
    // Saved to memory first because the record, written ahead of the data, needs the exact byte
    // count.
    const QByteArray bytes = FEQ->SaveToBuffer(font);
    WriteRecord(out, uint32_t(bytes.size()));
    out.Bytes(bytes);
}

}  // namespace kv
