// What scripts and formulas reach through the scene by the kind of the
// object they name: the pen, text in an object's font, frames, item lists
// and table fields. The kind answers through its capability hook; another
// kind, or no object, gets the neutral answer.
#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene.h"

#include <QImage>
#include <algorithm>

namespace kv {

namespace {

constexpr uint8_t KindTracker = 34;
constexpr uint8_t KindDialog = 35;
constexpr uint8_t KindDatabase = 38;
constexpr uint8_t KindListBox = 39;
constexpr uint8_t KindStringList = 63;

// No object and an object whose hook yields no pen both come back as null, so callers have a
// single case to handle: draw on the scene's canvas themselves or leave it.
TObjPen* PenOf(TDGObjBase* obj)
{
    return obj ? obj->AsPen() : nullptr;
}

// The item texts and numbers answer for exactly these kinds: an arranger,
// a list box of its own, is another kind here.
TObjItemList* ItemsOf(TDGObjBase* obj, std::initializer_list<uint8_t> kinds)
{
    if (!obj || std::find(kinds.begin(), kinds.end(), obj->Style()) == kinds.end())
        return nullptr;
    return obj->AsItemList();
}

// Unlike ItemsOf this has no kind filter, so adding, deleting and sorting reach whatever object
// offers an item list, even a kind whose texts GetItemText will not read.
TObjItemList* AnyItemsOf(TDGObjBase* obj)
{
    return obj ? obj->AsItemList() : nullptr;
}

// The kind is tested before the hook is asked, so another kind gets null whatever its
// AsTableFields would return. A non-null result also implies a non-null obj, which the callers
// rely on.
TObjTableFields* FieldsOf(TDGObjBase* obj)
{
    return obj && obj->Style() == KindDatabase ? obj->AsTableFields() : nullptr;
}

}  // namespace

// --- the pen ---

void TDGScene::PenDrawn()
{
    // Drawn outside the draw pass, it lasts one frame and lies outside every
    // object's bounds.
    if (!FInDrawPass)
        NeedFullRedraw = true;
}

// The scene's own position moves whether or not there is a pen, because a later LineTo or BarTo
// that falls back to the canvas starts from GraphX, GraphY. The scene paints nothing here, so
// there is no PenDrawn call.
void TDGScene::PenStep(TDGObjBase* obj, void (TObjPen::*step)(float, float), float x, float y)
{
    if (TObjPen* pen = PenOf(obj))
        (pen->*step)(x, y);
    GraphX = x;
    GraphY = y;
}

void TDGScene::MoveTo(TDGObjBase* obj, float x, float y)
{
    PenStep(obj, &TObjPen::PenMoveTo, x, y);
}

void TDGScene::PathTo(TDGObjBase* obj, float x, float y)
{
    PenStep(obj, &TObjPen::PenPathTo, x, y);
}

// A pen that returns false hands the line back, and the scene then draws it with its own width,
// color and opacity. With no pen, MoveTo(10, 10) followed by LineTo(50, 10) draws from 10,10 to
// 50,10 and leaves the position at 50,10.
void TDGScene::LineTo(TDGObjBase* obj, float x, float y)
{
    TObjPen* pen = PenOf(obj);
    if (!(pen && pen->PenLineTo(x, y)))
        if (TDGDibContext* context = FCanvas->Context()) {
            context->Line(GraphX, GraphY, x, y, GraphWidth, GraphColor, uint16_t(GraphOpacity));
            PenDrawn();
        }
    // The position may change only after the drawing, which reads it as the start of the line.
    GraphX = x;
    GraphY = y;
}

void TDGScene::BarTo(TDGObjBase* obj, float x, float y)
{
    TObjPen* pen = PenOf(obj);
    if (!(pen && pen->PenBarTo(x, y)))
        if (TDGDibContext* context = FCanvas->Context()) {
            // The two corners may come in either order: from 50,40 to 10,20 the plain rectangle
            // would be -40 wide and -20 high, and normalized() turns it into one at 10,20 of 40 by
            // 20.
            context->FillRect(QRectF(QPointF(GraphX, GraphY), QPointF(x, y)).normalized(), GraphColor,
                              uint16_t(GraphOpacity));
            PenDrawn();
        }
    GraphX = x;
    GraphY = y;
}

// There is no canvas fallback as in LineTo and BarTo: without a pen nothing is drawn and only the
// position moves.
void TDGScene::EllipseTo(TDGObjBase* obj, float x, float y)
{
    PenStep(obj, &TObjPen::PenEllipseTo, x, y);
}

void TDGScene::DrawObjectOn(TDGObjBase* obj, TDGObjBase* other, bool useLocal)
{
    if (TObjPen* pen = PenOf(obj))
        pen->DrawObjectOn(other, useLocal);
}

void TDGScene::SetGraphAttr(TDGObjBase* obj, TColor color, int32_t width)
{
    GraphColor = color;
    // Clamping comes before the narrowing to 16 bits: a width of 0 becomes 1, and 40000 becomes
    // 32767 instead of wrapping to a negative number. The pen is given this clamped width, not the
    // caller's.
    GraphWidth = int16_t(std::clamp<int32_t>(width, 1, INT16_MAX));
    if (TObjPen* pen = PenOf(obj))
        pen->SetGraphAttr(color, GraphWidth);
}

// The picture goes to the current pen position, which stays where it is, so two calls in a row
// draw at the same place. An id for which GetDib returns null draws nothing.
void TDGScene::DrawDibItem(int id)
{
    if (TDibObject* dib = GetDib(id))
        DrawDib(*dib, GraphX, GraphY);
}

void TDGScene::DrawDib(TDibObject& dib, float x, float y)
{
    if (TDGDibContext* context = FCanvas->Context()) {
        context->DrawDib(&dib, x, y, 100);
        PenDrawn();
    }
}

// --- text in an object's font ---

int32_t TDGScene::DATextOut(TDGObjBase* obj, int32_t x, int32_t y, const QString& text)
{
    if (TObjTextFont* font = obj ? obj->AsTextFont() : nullptr) {
        font->DrawTextOut(*FCanvas, x, y, text);
        PenDrawn();
    }
    // Zero comes back on both paths, so the result does not tell whether text was drawn.
    return 0;
}

int32_t TDGScene::DATextWidth(TDGObjBase* obj, const QString& text)
{
    TObjTextFont* font = obj ? obj->AsTextFont() : nullptr;
    return font ? font->TextWidth(*FCanvas, text) : 0;
}

int32_t TDGScene::DATextHeight(TDGObjBase* obj, const QString& text)
{
    TObjTextFont* font = obj ? obj->AsTextFont() : nullptr;
    return font ? font->TextHeight(*FCanvas, text) : 0;
}

// The caller owns the result and must tell three cases apart: null when there is no object, a
// picture with nothing assigned when the object has no font, and otherwise the text drawn in that
// font.
std::unique_ptr<TDibObject> TDGScene::CreateDibFromText(TDGObjBase* obj, const QString& text, TColor color)
{
    if (!obj)
        return nullptr;
    auto dib = std::make_unique<TDibObject>();
    TObjTextFont* font = obj->AsTextFont();
    if (!font)
        return dib;
    // A space each side, so that slanted and outlined glyphs keep their edges.
    const QString padded = u' ' + text + u' ';
    TDibCanvas canvas(TCanvasQuality::HighQuality);
    canvas.SetScaleFactor(1);
    // Both sizes are measured from the padded text, the same string that is drawn below; measuring
    // the bare text would leave the bitmap too narrow for the added spaces.
    canvas.SetCanvasSize(font->TextWidth(*FCanvas, padded), font->TextHeight(*FCanvas, padded));
    canvas.Clear();
    if (canvas.BeginScene()) {
        font->DrawTextForPicture(canvas, padded, color);
        canvas.EndScene();
    }
    // This runs even if BeginScene refused, so the picture then gets whatever bitmap the canvas
    // has, without the text.
    if (const QImage* bitmap = canvas.Bitmap())
        dib->AssignBitmap(*bitmap);
    return dib;
}

// --- frames ---

void TDGScene::PlayFrames(TDGObjBase* obj, int32_t start, int32_t stop)
{
    if (TObjFrames* frames = obj ? obj->AsFrames() : nullptr)
        frames->PlayFrames(start, stop);
}

void TDGScene::PlayFramesEx(TDGObjBase* obj, int32_t start, int32_t stop)
{
    if (TObjFrames* frames = obj ? obj->AsFrames() : nullptr)
        frames->PlayFramesEx(start, stop);
}

// --- item lists ---

QString TDGScene::GetItemText(TDGObjBase* obj, int32_t index)
{
    TObjItemList* items = ItemsOf(obj, {KindDialog, KindListBox, KindStringList});
    return items ? items->ItemText(index) : QString();
}

int32_t TDGScene::GetItemData(TDGObjBase* obj, int32_t index)
{
    TObjItemList* items = ItemsOf(obj, {KindDialog, KindListBox, KindStringList});
    return items ? items->ItemData(index) : 0;
}

// Only a list box answers. A dialog or a string list gets -1 here, although GetItemText and
// GetItemData do read it.
int32_t TDGScene::GetItemIcon(TDGObjBase* obj, int32_t index)
{
    TObjItemList* items = ItemsOf(obj, {KindListBox});
    return items ? items->ItemIcon(index) : -1;
}

int32_t TDGScene::GetItemTrailIcon(TDGObjBase* obj, int32_t index)
{
    TObjItemList* items = ItemsOf(obj, {KindListBox});
    return items ? items->ItemTrailIcon(index) : -1;
}

// The call goes to the object itself rather than through AsItemList, so an object without an item
// list receives it too.
void TDGScene::ExecuteClear(TDGObjBase* obj)
{
    if (obj)
        obj->ClearContents();
}

void TDGScene::ExecuteDeleteItem(TDGObjBase* obj, int32_t index)
{
    if (TObjItemList* items = AnyItemsOf(obj))
        items->DeleteItem(index);
}

void TDGScene::ExecuteAddItem(TDGObjBase* obj, const QString& text, int32_t data)
{
    if (TObjItemList* items = AnyItemsOf(obj))
        items->AddItem(text, data);
}

void TDGScene::ExecuteSort(TDGObjBase* obj)
{
    if (TObjItemList* items = AnyItemsOf(obj))
        items->SortItems();
}

void TDGScene::ExecuteEnableItem(TDGObjBase* obj, const QString& name, bool enabled)
{
    // Enabling by name is for the tracker kind alone; other objects with an item list are left
    // unchanged.
    if (TObjItemList* items = ItemsOf(obj, {KindTracker}))
        items->EnableItem(name, enabled);
}

// --- table fields ---

uint8_t TDGScene::GetODFFieldInfo(TDGObjBase* obj, const QString& field, double& value, QString& text)
{
    // Without table fields the result is 0 and value and text are not touched, so a caller that
    // ignores the result must set both beforehand.
    TObjTableFields* fields = FieldsOf(obj);
    return fields ? fields->GetField(field, value, text) : 0;
}

void TDGScene::SetODFFieldInfo(TDGObjBase* obj, const QString& field, int32_t value, const QString& text)
{
    if (TObjTableFields* fields = FieldsOf(obj))
        fields->SetField(field, value, text);
}

void TDGScene::ExecuteAppendBlank(TDGObjBase* obj)
{
    // A new record needs the object to be active as well, a condition that SetODFFieldInfo and
    // ExecuteFlush do not make.
    if (TObjTableFields* fields = FieldsOf(obj); fields && obj->Active())
        fields->AppendBlank();
}

void TDGScene::ExecuteInsertBlank(TDGObjBase* obj)
{
    if (TObjTableFields* fields = FieldsOf(obj); fields && obj->Active())
        fields->InsertBlank();
}

void TDGScene::ExecuteFlush(TDGObjBase* obj)
{
    if (TObjTableFields* fields = FieldsOf(obj))
        fields->Flush();
}

}  // namespace kv
