/*
 * Runs a list box whose items live in a TYolListModel, while the object keeps the settings, the
 * addressed item and the icon strips around it. A record first fills plain fields and model
 * settings; only then does ReadFromStream build the items, from the stored text or from a list of
 * picture numbers. Picture items go through the same model, with handlers here that measure and
 * draw them. The addressed item is a bare pointer into the model, so code that replaces or deletes
 * items has to drop it.
 */
#include "exercises/objects/listbox/dg_obj_list_box.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/list/yol_list_model.h"
#include "exercises/objects/base/record_line_breaks.h"
#include "exercises/objects/base/shared_model_props.h"
#include "graphics/draw/rect_drawing.h"
#include "graphics/image/dib_object.h"
#include "scene/images/dex_image.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

constexpr float CreatedDisableOpacity = 1.0f;
// CreateModel gives this to each model it makes; Create then puts its own model at 1.0.
constexpr float ModelDisableOpacity = 0.3f;
constexpr int32_t EmptyPictureHeight = 20;
constexpr float PictureBarRadius = 12;

}  // namespace

TDGObjListBox::TDGObjListBox() : TDGObjExercise(BlankObject)
{
    // The class is named because a constructor can't reach a derived class's Create; a derived
    // class has to run its own.
    TDGObjListBox::Create();
}

// Create does not run here: the fields keep their in-class defaults, and this class installs no
// change handler until Create or CopyFrom does.
TDGObjListBox::TDGObjListBox(TBlankObject blank) : TDGObjExercise(blank) {}

TDGObjListBox::~TDGObjListBox() = default;

TYolListModel& TDGObjListBox::List() const
{
    // The cast is unchecked. It holds as long as CreateModel, and any override of it in a derived
    // class, returns a TYolListModel.
    return static_cast<TYolListModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjListBox::CreateModel()
{
    auto model = std::make_unique<TYolListModel>(QRectF(0, 0, FWidth, FHeight));
    model->DisableOpacity = ModelDisableOpacity;
    return model;
}

void TDGObjListBox::Create()
{
    FSelIndex = -1;
    FInitText.clear();
    FUseImages = false;
    FImageList.clear();
    FSelItem = nullptr;
    FAlign = 0;
    FIconID = -1;
    FTrailIconID = -1;
    // The style, id, key flag and font flag are set after the base Create so that this class's
    // values are the ones that stand. The handler and the opacity wait for it too, as they reach
    // into the model.
    TDGObjExercise::Create();
    FStyle = Kind;
    FID = -1;
    FKeysNeeded = false;
    // With bitmap fonts the scene's own font draws the list.
    FUseExternalDibFont = false;
    InstallChangeHandler();
    List().DisableOpacity = CreatedDisableOpacity;
}

void TDGObjListBox::InstallChangeHandler()
{
    // The handler captures this object's address, so each object needs its own; CopyFrom installs
    // it again for that reason.
    Model().OnChanged = [this](TExerciseModel&) { ItemChanged(); };
}

void TDGObjListBox::KindProps(TPropTextIo& io)
{
    TDGObjExercise::KindProps(io);
    TYolListModel& m = List();
    io.Accessed(
        {u"SelFontColor", pnSelFontColor}, [&m] { return m.HighTextColor(); },
        [&m](TColor value) { m.SetHighTextColor(value); }, &TPropTextIo::Color);
    io.Color({u"Highlight", pnHighlightColor}, m.HighlightBarColor);
    io.Accessed(
        {u"Indent", pnIndent}, [&m] { return m.Indent(); }, [&m](int32_t value) { m.SetIndent(value); },
        WholeNumberForm<0>);
    io.Accessed(
        {u"ShowNum", pnShowNumber}, [&m] { return m.ShowNumber(); }, [&m](bool value) { m.SetShowNumber(value); },
        &TPropTextIo::Bool);
    io.Accessed(
        {u"NumColor", pnNumberColor}, [&m] { return m.NumberColor(); },
        [&m](TColor value) { m.SetNumberColor(value); }, &TPropTextIo::Color);
    io.Accessed(
        {u"ShowLines", pnShowLines}, [&m] { return m.ShowLines(); }, [&m](bool value) { m.SetShowLines(value); },
        &TPropTextIo::Bool);
    io.Bool({u"AutoHeight", pnAutoHeight}, m.AutoLineHeight);
    io.Accessed(
        {u"MinHeight", pnMinimumHeight}, [&m] { return m.MinimumHeight(); },
        [&m](int32_t value) { m.SetMinimumHeight(value); }, WholeNumberForm<0>);
    // A script's width always lays the scroll bar out again; a line or a
    // clone only when the width changes.
    io.Accessed(
        {u"ColWidth", pnColWidth}, [&m] { return m.ColumnWidth(); },
        [this, &m](int32_t value) {
            if (value != m.ColumnWidth())
                SetColumnWidth(value);
        },
        WholeNumberForm<0>);
    io.Accessed(
        {u"ColSpacing", pnColSpacing}, [&m] { return m.ColumnSpacing(); },
        [&m](int32_t value) { m.SetColumnSpacing(value); }, WholeNumberForm<8>);
    io.Accessed(
        {u"BottomSpacing", pnBottomSpace}, [&m] { return m.BottomSpacing(); },
        [&m](int32_t value) { m.SetBottomSpacing(value); }, WholeNumberForm<0>);
    io.Accessed(
        {u"TopSpacing", pnTopSpace}, [&m] { return m.TopSpacing(); },
        [&m](int32_t value) { m.SetTopSpacing(value); }, WholeNumberForm<0>);
    io.Accessed(
        {u"ColLines", pnColLines}, [&m] { return m.ColumnLines(); }, [&m](bool value) { m.SetColumnLines(value); },
        &TPropTextIo::Bool);
    io.Color({u"HighNumColor", pnHighNumColor}, m.HighNumberColor);
    io.Accessed(
        {u"LineColor", pnLineColor}, [&m] { return m.LineColor(); }, [&m](TColor value) { m.SetLineColor(value); },
        &TPropTextIo::Color);
    io.Bool({u"AutoNumber", pnAutoNumber}, m.AutoNumbering);
    // Written as the items stand, each line break an ESC; read into the text
    // that the end of the record turns into items.
    io.Textual(
        u"Text", FInitText, [this](const QString&) { return LineBreaksToRecord(StoredText()); },
        [](QStringView value, QString& text) { text = LineBreaksFromRecord(value); });
    // The picture settings and the icon ids go straight into their fields, without the work their
    // setters do. Nothing is built or loaded while properties are being read; ReadFromStream
    // builds the picture items once all of them are known.
    io.Bool({u"UseImages", pnUseImages}, FUseImages);
    io.Text({u"Images", pnImageList}, FImageList);
    io.Bool({u"UseFmtText", pnUseFormatText}, m.UseSpecText);
    io.Color({u"MColor", pnMColor}, m.SpecialMColor);
    io.Color({u"NColor", pnNColor}, m.SpecialNColor);
    io.Color({u"MSelColor", pnMSelColor}, m.SpecialMHighColor);
    io.Color({u"NSelColor", pnNSelColor}, m.SpecialNHighColor);
    io.Accessed(
        {u"Align", pnAlignment}, [this] { return FAlign; }, [this](int32_t value) { SetAlignment(value); },
        WholeNumberForm<0>);
    // An id that does not read means no icons, not the table's first picture.
    io.Int({u"IconID", pnIconID}, FIconID, -1);
    io.Int({u"TrailIconID", pnTrailIconID}, FTrailIconID, -1);
}

void TDGObjListBox::CopyFrom(const TDGObjBase& source)
{
    TDGObjExercise::CopyFrom(source);
    // Set again after the base copy, as in Create, so that nothing taken from the source stands in
    // their place.
    FStyle = Kind;
    FID = -1;
    FKeysNeeded = false;
    FUseExternalDibFont = false;
    Unaddress();
    InstallChangeHandler();
    // Has to follow the base copy, because it overwrites part of what that may have brought over.
    KeepNewLook();
    List().UpdateControl();
}

void TDGObjListBox::KeepNewLook()
{
    // A throwaway model supplies the values of a new list, so they need no second copy here.
    // CreateModel is virtual, so a derived class's own defaults count as well.
    const std::unique_ptr<TExerciseModel> made = CreateModel();
    const auto& fresh = static_cast<const TYolListModel&>(*made);
    TYolListModel& m = List();
    m.SetBottomSpacing(fresh.BottomSpacing());
    m.SetTopSpacing(fresh.TopSpacing());
    m.UseSpecText = fresh.UseSpecText;
    m.SpecialMColor = fresh.SpecialMColor;
    m.SpecialNColor = fresh.SpecialNColor;
    m.SpecialMHighColor = fresh.SpecialMHighColor;
    m.SpecialNHighColor = fresh.SpecialNHighColor;
    m.SetTextAlignment(fresh.TextAlignment());
    FAlign = 0;
    FUseImages = false;
    FImageList.clear();
}

bool TDGObjListBox::ReadFromStream(TByteReader& in, int32_t version)
{
    // The result is only passed on: the items are still built and laid out from whatever was read
    // when it is false.
    const bool ok = TDGObjExercise::ReadFromStream(in, version);
    // In picture mode the stored text makes no items here. It stays in FInitText, from which
    // SetUseImageList(false) can restore the lines.
    if (FUseImages) {
        if (!FImageList.isEmpty())
            BuildPictureItems();
    } else if (!FInitText.isEmpty()) {
        SetText(FInitText);
    }
    List().SetVisible(FEnabled);
    AfterResize();
    List().UpdateControl();
    RefreshContent();
    return ok;
}

QString TDGObjListBox::StoredText() const
{
    return List().Text();
}

void TDGObjListBox::SetText(const QString& value)
{
    // Dropped before the model replaces its items, so the pointer never outlives the item it
    // names.
    Unaddress();
    List().SetText(value);
    DesignRefresh();
}

void TDGObjListBox::DesignRefresh()
{
    if (!FParent || !FParent->Designing())
        return;
    List().UpdateControl();
    RefreshContent();
}

// --- list operations ---

void TDGObjListBox::Address(TYolListItem& item)
{
    // Pointer and index belong together: they are set here and cleared in Unaddress as a pair.
    FSelItem = &item;
    FSelIndex = item.Index;
}

TYolListItem& TDGObjListBox::AddItem(const QString& st)
{
    TYolListItem& item = List().AddItem(st, true);
    Address(item);
    return item;
}

TYolListItem& TDGObjListBox::AddItemData(const QString& st, int32_t data)
{
    TYolListItem& item = List().AddItemData(st, data);
    Address(item);
    return item;
}

TYolListItem& TDGObjListBox::AddItemObject(const QString& st, TDGObjRef object)
{
    TYolListItem& item = List().AddItemObject(st, std::move(object));
    Address(item);
    return item;
}

TYolListItem* TDGObjListBox::AddressInserted(TYolListItem* item)
{
    // A refused insertion gives nullptr and leaves the earlier address as it was.
    if (item)
        Address(*item);
    return item;
}

TYolListItem* TDGObjListBox::InsertItem(const QString& st, int atIndex)
{
    return AddressInserted(List().InsertItem(st, atIndex, true));
}

TYolListItem* TDGObjListBox::InsertItemData(const QString& st, int32_t data, int atIndex)
{
    return AddressInserted(List().InsertItemData(st, data, atIndex));
}

TYolListItem* TDGObjListBox::InsertItemObject(const QString& st, TDGObjRef object, int atIndex)
{
    return AddressInserted(List().InsertItemObject(st, std::move(object), atIndex));
}

bool TDGObjListBox::MoveItem(int curIndex, int newIndex)
{
    return List().MoveItem(curIndex, newIndex);
}

void TDGObjListBox::Unaddress()
{
    FSelIndex = -1;
    FSelItem = nullptr;
}

void TDGObjListBox::DeleteItem(int32_t index)
{
    List().DeleteItem(index);
    // Dropped whichever item was deleted, since positions shift too: with item 5 addressed,
    // deleting item 2 would make it item 4 while the stored index still said 5.
    Unaddress();
}

void TDGObjListBox::Clear()
{
    List().Clear();
    Unaddress();
}

void TDGObjListBox::ClearContents()
{
    Clear();
    List().UpdateControl();
}

int TDGObjListBox::SeekNear(QStringView wst) const
{
    return List().SeekNear(wst);
}

TDGObjRef TDGObjListBox::GetItemObject(int index) const
{
    return List().GetItemObject(index);
}

void TDGObjListBox::SetItemObject(int index, TDGObjRef object)
{
    List().SetItemObject(index, std::move(object));
}

bool TDGObjListBox::GetSelected(int index) const
{
    return List().GetSelected(index);
}

void TDGObjListBox::SetSelected(int index, bool value)
{
    List().SetSelected(index, value);
}

void TDGObjListBox::Sort()
{
    // The model gets a three-way result, not a less-than: "b" against "A" is positive, "a" against
    // "A" is zero.
    List().Sort([](const QString& s1, const QString& s2) { return s1.compare(s2, Qt::CaseInsensitive); });
}

QString TDGObjListBox::GetItemText(int index) const
{
    const TYolListItem* item = List().GetListItem(index);
    return item ? item->Content : QString();
}

int32_t TDGObjListBox::GetItemDataIndex(int index) const
{
    const TYolListItem* item = List().GetListItem(index);
    // An index without an item gives 0, which a caller can't tell from an item whose data is 0.
    return item ? item->Data : 0;
}

int32_t TDGObjListBox::GetItemIconIndex(int index) const
{
    const TYolListItem* item = List().GetListItem(index);
    // The leading icon index sits in Number, the field that DrawPictureItem also tests before it
    // draws a number.
    return item ? item->Number : -1;
}

int32_t TDGObjListBox::GetItemTrailIconIndex(int index) const
{
    const TYolListItem* item = List().GetListItem(index);
    return item ? item->TrailIconIndex : -1;
}

// --- settings ---

void TDGObjListBox::SetAlignment(int32_t value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    switch (value) {
    case 0: List().SetTextAlignment(TTextAlign::Leading); break;
    case 1: List().SetTextAlignment(TTextAlign::Center); break;
    case 2: List().SetTextAlignment(TTextAlign::Trailing); break;
    // The model keeps its last alignment: 7 after 2 leaves the text trailing while Alignment()
    // returns 7.
    default: break;
    }
    DesignRefresh();
}

void TDGObjListBox::SetColumnWidth(int32_t value)
{
    List().SetColumnWidth(value);
    // Asks the model for the width it now holds rather than using the argument, so the bar agrees
    // with the list's real layout.
    TurnScrollbar(List().ColumnWidth() > 0);
    DesignRefresh();
}

void TDGObjListBox::SetIconID(int32_t value)
{
    ChangeIconID(FIconID, value);
}

void TDGObjListBox::SetTrailIconID(int32_t value)
{
    ChangeIconID(FTrailIconID, value);
}

void TDGObjListBox::ChangeIconID(int32_t& id, int32_t value)
{
    if (value == id)
        return;
    id = value;
    // In design mode the id is only stored. Otherwise both strips are loaded again, whichever id
    // changed; without a parent that takes both away from the model.
    if (!FParent || !FParent->Designing())
        LoadIcons();
}

void TDGObjListBox::SetUseImageList(bool value)
{
    if (value == FUseImages)
        return;
    FUseImages = value;
    TYolListModel& m = List();
    if (value) {
        // Saved before BuildPictureItems clears the list, so that switching pictures off can bring
        // the lines back.
        FInitText = m.Text();
        BuildPictureItems();
        return;
    }
    // The handlers go before the text returns; otherwise its lines would be measured and drawn as
    // pictures, with their data taken as picture numbers.
    m.OnMeasureItem = nullptr;
    m.OnDrawItem = nullptr;
    m.AutoLineHeight = true;
    if (!FInitText.isEmpty())
        SetText(FInitText);
}

void TDGObjListBox::SetImageList(const QString& value)
{
    if (value == FImageList)
        return;
    FImageList = value;
    // Outside picture mode the list is only stored, and SetUseImageList(true) builds from it
    // later.
    if (FUseImages)
        BuildPictureItems();
}

// --- icons and picture items ---

namespace {

// The strip of the scene picture `id`, or none.
const TDEXImage* LoadStrip(TDGSceneServices* scene, int32_t id, std::unique_ptr<TDEXImage>& strip)
{
    // A negative id, such as the default -1, means no icons and is never looked up.
    TDibObject* dib = scene && id >= 0 ? scene->GetDib(id) : nullptr;
    if (!dib)
        return nullptr;
    // The strip is made on first use and then reused with new contents. The caller's field owns it
    // and the returned pointer is only borrowed.
    if (!strip)
        strip = std::make_unique<TDEXImage>();
    strip->SetScale(1);
    strip->AssignDib(dib);
    return strip.get();
}

}  // namespace

void TDGObjListBox::LoadIcons()
{
    // The model receives bare pointers, so the strips in these fields must last as long as it may
    // draw with them. A nullptr takes the icons away.
    List().SetIcons(LoadStrip(FParent, FIconID, FDexIcons));
    List().SetTrailIcons(LoadStrip(FParent, FTrailIconID, FDexTrailIcons));
}

void TDGObjListBox::InstallPictureHandlers()
{
    TYolListModel& m = List();
    m.OnMeasureItem = [this](TYolListModel&, int, TYolListItem& p, int32_t& h) { MeasurePictureItem(p, h); };
    m.OnDrawItem = [this](TYolListModel&, TDibCanvas& canvas, int index, TYolListItem& p, bool selected) {
        DrawPictureItem(canvas, index, p, selected);
    };
}

void TDGObjListBox::BuildPictureItems()
{
    TYolListModel& m = List();
    // Updates stay off until the list is complete, so a half-built list is not laid out for each
    // picture.
    m.SetEnableUpdate(false);
    m.AutoLineHeight = false;
    // Installed before any item is added, so that no picture item is met without its measuring and
    // drawing handlers.
    InstallPictureHandlers();
    Clear();
    const TDGScene* scene = OwnScene();
    const int pictures = scene ? scene->DibCount() : 0;
    for (const QString& line : QString(FImageList).split(u',')) {
        bool number = false;
        // With ten pictures, "3, 7,x,12" makes items for 3 and 7: the blank is trimmed for the
        // number, x is not a number and 12 is past the end. A repeated number makes a repeated
        // item, and the last one added stays addressed.
        const int n = line.trimmed().toInt(&number);
        // Every picture of the table, the last one included.
        if (number && n >= 0 && n < pictures)
            AddItemData(line, n);
    }
    m.SetEnableUpdate(true);
}

void TDGObjListBox::MeasurePictureItem(TYolListItem& p, int32_t& h)
{
    if (!FParent)
        return;
    const TDibObject* dib = FParent->GetDib(p.Data);
    // With a minimum of 40, a picture 120 high and a list 90 high, h goes from 120 to 90. A
    // missing picture gives 40, or the fallback of 20 when the minimum is 0 as well.
    h = std::max(List().MinimumHeight(), dib ? dib->Height() : 0);
    if (h <= 0)
        h = EmptyPictureHeight;
    h = std::min(h, int32_t(FHeight));
}

void TDGObjListBox::DrawPictureItem(TDibCanvas& canvas, int index, TYolListItem& p, bool selected)
{
    if (!FParent)
        return;
    TYolListModel& m = List();
    const float width = float(m.ItemWidth());
    // The bar is painted first so that it lies under the picture, and a selected item whose
    // picture is missing still shows it.
    if (selected)
        canvas.FillRect(QRectF(p.x, p.y, width, p.Height), PictureBarRadius, PictureBarRadius, AllCorners,
                        ColorToAlphaColor(m.HighlightBarColor), 0.8f);
    const TDibObject* dib = FParent->GetDib(p.Data);
    QPainter* painter = canvas.Canvas();
    // Without a picture the number and the separating line are left out too.
    if (!dib || !painter)
        return;
    const QRectF room(p.x, p.y, width, p.Height - 4);
    QSizeF size(dib->Width(), dib->Height());
    // Pictures are only ever shrunk. One of 400 by 100 in a room of 200 by 100 becomes 200 by 50
    // and is centred; a smaller one keeps its size.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    QRectF at(QPointF(), size);
    at.moveCenter(room.center());
    const float scale = canvas.ScaleFactor();
    // The painter is used directly here, so origin and scale are applied by hand, origin first: x
    // 10 with origin 5 and scale 2 lands at 30.
    at.translate(canvas.OriginX(), canvas.OriginY());
    painter->drawImage(QRectF(at.topLeft() * scale, at.size() * scale), dib->Image());
    if (m.ShowNumber() && p.Number > 0)
        m.DrawNumber(canvas, p);
    // The line separates an item from the next one, so the last item has none, and a selected item
    // goes without it.
    if (!selected && index != m.Count() - 1 && m.ShowLines())
        canvas.Line(p.x + 2, p.y + p.Height - 0.5f, p.x + width - 2, p.y + p.Height - 0.5f, m.LineColor(), 1, 1);
}

}  // namespace kv
