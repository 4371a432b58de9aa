/*
 * Owns a document's embedded objects and ties them to its text, the stored stream, the layout and
 * the canvas. The id is the link: an anchor's format byte names an object, and lookups scan the
 * list or the text for it. Loading appends records under their stored ids, while inserting and
 * copying take a fresh id from GetNewID. For a layout, floated objects are marked invalid, then
 * placed line by line through UpdateFloatedPositionAt, and later drawn in list order so that later
 * ones cover earlier ones. Bounds and text buffer come from the shared EditorInfo.
 */
#include "documents/objects/editor_objects.h"

#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "documents/objects/caption_object.h"
#include "documents/objects/drawing_obj.h"
#include "documents/objects/equation_obj.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/sound_object.h"
#include "documents/objects/text_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

constexpr char16_t AnchorChar = 1;
// An id has to fit the anchor's one format byte, and 0 is kept to mean no id.
constexpr int MaxObjectID = 255;

using TKindReader = std::unique_ptr<TObjectItem> (*)(TEditorInfo&, const TObjectInfo&, TByteReader&);

// The class that reads a stored record of each kind code; nullptr for a
// code no class serves.
TKindReader KindReader(uint16_t code)
{
    switch (code) {
    case okPicture:
    case okOldPicture:
    case okOldPicture2: return &TImageObj::CreateFrom;
    case okSound: return &TSoundObject::CreateFrom;
    case okCaption: return &TCaptionObject::CreateFrom;
    case okDrawing: return &TDrawingObj::CreateFrom;
    case okTextBox: return &TTextObject::CreateFrom;
    case okEquation: return &TFEEquationObj::CreateFrom;
    default: return nullptr;
    }
}

// The bytes of kind data after a record: its size field, but nothing for a
// linked picture or sound, whose data the host keeps.
uint32_t KindDataBytes(const TObjectInfo& record)
{
    // A linked picture or sound may still have a nonzero size field; counting it would make the
    // reader skip into the next record.
    const bool hostData = record.oiStyle == okPicture || record.oiStyle == okOldPicture ||
        record.oiStyle == okOldPicture2 || record.oiStyle == okSound;
    return hostData && record.oiLink ? 0 : record.oiSize;
}

}  // namespace

// The reference is kept, so info must outlive this list.
TEditorObjects::TEditorObjects(TEditorInfo& info) : EditorInfo(info) {}

TEditorObjects::~TEditorObjects() = default;

TObjectItem* TEditorObjects::GetObject(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

// The object keeps the id it came with, and no check is made for a duplicate; AddNewObject is the
// way to get a free one.
void TEditorObjects::Add(std::unique_ptr<TObjectItem> object)
{
    if (object)
        List.push_back(std::move(object));
}

int TEditorObjects::ListIndex(const TObjectItem* object) const
{
    // Compares addresses, not ids, so two objects sharing an id are still told apart. As Add
    // refuses nullptr, looking for nullptr gives -1.
    const auto it = std::find_if(List.begin(), List.end(), [&](const auto& o) { return o.get() == object; });
    return it == List.end() ? -1 : int(it - List.begin());
}

// The object is destroyed here, so pointers handed out by the find and hit-test methods go stale.
// Its anchor character stays in the text.
void TEditorObjects::Delete(TObjectItem* object)
{
    const int i = ListIndex(object);
    if (i >= 0)
        List.erase(List.begin() + i);
}

void TEditorObjects::SetShowContent(bool value)
{
    for (const auto& o : List)
        if (o->Kind() == okPicture || o->Kind() == okOldPicture)
            o->SetShowContent(value);
    FShowContent = value;
}

// --- ids ---

uint8_t TEditorObjects::GetNewID() const
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end. With ids 1, 2 and 4 in use the answer is 3.
    for (int id = 1; id <= MaxObjectID; ++id)
        if (!FindObjectByID(uint8_t(id)))
            return uint8_t(id);
    return 0;
}

TObjectItem* TEditorObjects::FindObjectByID(uint8_t id) const
{
    // Stored ids are taken as they are, so duplicates can occur; the object lowest in the z-order
    // then wins.
    const auto it = std::find_if(List.begin(), List.end(), [&](const auto& o) { return o->ID() == id; });
    return it == List.end() ? nullptr : it->get();
}

qsizetype TEditorObjects::IndexOf(uint8_t id) const
{
    const TEditorBuffer& b = *EditorInfo.eiBuffers;
    // Both tests are needed: on other characters the format byte is not an object id, though it
    // may have the same value.
    for (qsizetype i = 0; i <= b.TextLength(); ++i)
        if (b.CharAt(i) == AnchorChar && b.FormatByte(i) == id)
            return i;
    return -1;
}

// Goes through the id, so of two objects sharing one id both give the same text position.
qsizetype TEditorObjects::GetObjectIndex(int index) const
{
    const TObjectItem* object = GetObject(index);
    return object ? IndexOf(object->ID()) : -1;
}

// Despite the name, the result is an object id, not a position in the text or the list.
int TEditorObjects::ObjectOfTextIndex(QStringView name) const
{
    for (const auto& o : List)
        if (o->ObjectInfo().Name() == name)
            return o->ID();
    return -1;
}

void TEditorObjects::DeleteObject(uint8_t id)
{
    // An unknown id gives nullptr, which Delete does not find in the list, so nothing happens.
    Delete(FindObjectByID(id));
}

// --- making objects ---

bool TEditorObjects::AddNewObject(std::unique_ptr<TObjectItem> object)
{
    const uint8_t id = GetNewID();
    // The object was passed by value, so on failure it is destroyed with the parameter and the
    // caller does not get it back.
    if (!object || id == 0)
        return false;
    object->SetID(id);
    // The object may have been made for another document; from here on it must use this one's
    // bounds and scale.
    object->SetEditorInfo(EditorInfo);
    object->SetShowContent(FShowContent);
    List.push_back(std::move(object));
    return true;
}

uint8_t TEditorObjects::NewObjectFrom(const TObjectItem* object)
{
    const uint8_t id = GetNewID();
    if (!object || id == 0)
        return 0;
    // The copy is bound to this document's EditorInfo, not to the one of its source, which may sit
    // in another list.
    List.push_back(object->InitFrom(EditorInfo, id));
    return id;
}

// Expects the text to be in this buffer already, with anchors that still carry the other list's
// ids. An anchor of id 3 whose object is copied here as 5 gets format byte 5. Each position is
// visited once, so a new id is not mistaken for an old one.
void TEditorObjects::AddFrom(const TEditorObjects& objects, qsizetype index, qsizetype length)
{
    TEditorBuffer& b = *EditorInfo.eiBuffers;
    for (qsizetype i = std::max<qsizetype>(index, 0); i <= index + length && i < b.TextLength(); ++i) {
        if (b.CharAt(i) != AnchorChar)
            continue;
        const TObjectItem* source = objects.FindObjectByID(b.FormatByte(i));
        // A missing source and a full list both come back as 0, so one fallback serves both.
        const uint8_t id = NewObjectFrom(source);
        if (id != 0) {
            b.SetFormatByte(i, id);
            continue;
        }
        // One character goes out and one comes in, so the text length and the loop index stay
        // right.
        b.DeleteChar(i, 1);
        b.InsertChar(u" ", 0, i);
    }
}

void TEditorObjects::NewObjectFromText(QStringView text)
{
    const TObjectInfo record = TObjectInfo::FromText(text);
    const TKindReader read = KindReader(record.oiStyle);
    if (!read)
        return;
    // The text form carries no kind data: the kind reads from nothing.
    TByteReader nothing(nullptr, 0);
    // Each kind must cope with an empty reader here; an equation, for example, becomes an object
    // without content. A kind that returns nullptr is dropped.
    std::unique_ptr<TObjectItem> object = read(EditorInfo, record, nothing);
    if (!object)
        return;
    object->SetShowContent(FShowContent);
    List.push_back(std::move(object));
}

TObjectItem* TEditorObjects::InsertImageFromBuffer(TByteReader& in)
{
    // The id is sought before any read, so with none free the reader has not moved.
    const uint8_t id = GetNewID();
    if (id == 0)
        return nullptr;
    TObjectInfo record;
    // Require comes before Bytes so that a size field larger than what is left fails the reader
    // instead of giving short data.
    if (!ReadRecord(in, record) || !in.Require(KindDataBytes(record), u"picture data"))
        return nullptr;
    const QByteArray bytes = in.Bytes(KindDataBytes(record));
    TByteReader data(bytes);
    std::unique_ptr<TObjectItem> image = TImageObj::CreateFrom(EditorInfo, record, data);
    image->SetID(id);
    image->SetShowContent(FShowContent);
    List.push_back(std::move(image));
    return List.back().get();
}

// --- the object block ---

std::unique_ptr<TObjectItem> TEditorObjects::ReadObject(TByteReader& in)
{
    // Kept for the error text, which names the start of the record; the failure position itself is
    // counted from dataStart.
    const qint64 start = in.Pos();
    TObjectInfo record;
    if (!ReadRecord(in, record))
        return nullptr;
    const uint32_t size = KindDataBytes(record);
    if (!in.Require(size, QStringLiteral("object of kind %1").arg(record.oiStyle)))
        return nullptr;
    const qint64 dataStart = in.Pos();
    // The bytes are taken before the kind is looked up. For a code without a class the reader thus
    // already stands at the next record when nullptr is returned.
    const QByteArray bytes = in.Bytes(size);
    const TKindReader read = KindReader(record.oiStyle);
    if (!read)
        return nullptr;
    // The kind gets a reader over its own bytes alone, so a bad count inside it cannot run into
    // the following record.
    TByteReader data(bytes);
    std::unique_ptr<TObjectItem> object = read(EditorInfo, record, data);
    if (!data.Ok()) {
        // Positions in the inner reader start at 0. If the kind data begins at byte 1200 and fails
        // at 16, the outer reader is failed at 1216.
        in.FailAt(dataStart + data.FailPos(),
                  QStringLiteral("object at byte %1, kind %2: %3")
                      .arg(start)
                      .arg(record.oiStyle)
                      .arg(data.FailReason()));
        return nullptr;
    }
    return object;
}

bool TEditorObjects::LoadFrom(TByteReader& in, int count)
{
    for (int i = 0; i < count && in.Ok(); ++i) {
        std::unique_ptr<TObjectItem> object = ReadObject(in);
        // Two cases meet here: a kind passed over leaves the reader good and the loop goes on,
        // while a failed read ends it at the loop's own test.
        if (!object)
            continue;
        object->SetShowContent(FShowContent);
        List.push_back(std::move(object));
    }
    return in.Ok();
}

void TEditorObjects::SaveTo(TByteWriter& out) const
{
    // Written from the lowest to the topmost; since LoadFrom appends, the z-order survives saving
    // and loading.
    for (const auto& o : List)
        o->WriteTo(out);
}

uint32_t TEditorObjects::GetSize() const
{
    uint32_t size = 0;
    // Each kind's GetDataSize has to agree with what its WriteTo puts out, or this total is wrong
    // for the block.
    for (const auto& o : List)
        size += o->GetDataSize();
    return size;
}

bool TEditorObjects::HasOldImageFormat() const
{
    return std::any_of(List.begin(), List.end(), [](const auto& o) {
        const auto* image = dynamic_cast<const TImageObj*>(o.get());
        return image && image->IsOldFormat();
    });
}

// --- before a layout ---

void TEditorObjects::ResetObjects()
{
    for (const auto& o : List)
        o->Reset();
}

void TEditorObjects::FitObjects()
{
    const TRect& r = EditorInfo.eiBoundRect;
    // Bounds of 800 by 600 pixels give each object a limit of 700 by 520.
    for (const auto& o : List)
        o->Fit(r.Right - r.Left - 100, r.Bottom - r.Top - 80);
}

void TEditorObjects::InvalidPositionObjects()
{
    // Undone object by object in UpdateFloatedPositionAt once the line of the anchor is known.
    for (const auto& o : List)
        if (o->ObjectInfo().oiFloated)
            o->SetPositionInvalid(true);
}

int TEditorObjects::GetObjsHeight() const
{
    int height = 0;
    // The position counts for objects in the text too, not just floated ones; an empty list gives
    // 0.
    for (const auto& o : List)
        height = std::max(height, o->GetHeight() + o->ObjectInfo().oiPosition);
    return height;
}

TObjectItem* TEditorObjects::GetWrapObjectAt(int absY, int height) const
{
    const auto it =
        std::find_if(List.begin(), List.end(), [&](const auto& o) { return o->IsWrappedAt(absY, height); });
    return it == List.end() ? nullptr : it->get();
}

bool TEditorObjects::SetFloatedAt(TObjectItem& object, int x, int y)
{
    const TRect& r = EditorInfo.eiBoundRect;
    // With a right bound of 800 and a width of 200, x = 700 becomes 600, which is a left margin of
    // 600 * 72 / 96 = 450 points. An object wider than the bounds ends up with a negative x, as
    // the right limit is applied last.
    x = std::min(std::max(x, 0), r.Right - object.GetDataWidth());
    // A copy is changed, so the object sees nothing until SetPlacement; y is not limited.
    TObjectInfo info = object.ObjectInfo();
    const TObjectMargins before = info.oiMargins;
    if (info.oiLayout == 0)
        info.oiMargins.omLeft = x * 72.0 / 96;
    else
        info.oiMargins.omRight = (r.Right - x - object.GetDataWidth()) * 72.0 / 96;
    const bool marginSame = info.oiMargins.omLeft == before.omLeft && info.oiMargins.omRight == before.omRight;
    if (y == info.oiPosition && marginSame)
        return false;
    info.oiPosition = y;
    object.SetPlacement(info.oiPosition, info.oiMargins);
    return true;
}

namespace {

// Where a floated object is drawn: at the left bound or against the right
// one, by its left margin, and below its position by its top margin.
QPoint FloatedPlace(const TObjectItem& o, const TRect& bounds, int absY)
{
    const TObjectInfo& info = o.ObjectInfo();
    const int left = RoundHalfEven(96 * info.oiMargins.omLeft / 72);
    const int x = info.oiLayout == 1 ? bounds.Right + left - o.GetWidth() : bounds.Left + left;
    // Margins are in points and positions in pixels: a top margin of 18 points is 24 pixels, so
    // position 500 seen from absY 300 is drawn at 224.
    return {x, o.GetPosition() + RoundHalfEven(96 * info.oiMargins.omTop / 72) - absY};
}

}  // namespace

void TEditorObjects::PrintFloatedObjectAt(TDGDibContext& canvas, int absY, bool checkHeight, int orgX, int orgY)
{
    const QPoint origin(orgX, orgY);
    DrawFloated(canvas, absY, checkHeight, &origin);
}

void TEditorObjects::DrawFloatedObjectAt(TDGDibContext& canvas)
{
    DrawFloated(canvas, EditorInfo.AbsTopLinePos(), false, nullptr);
}

void TEditorObjects::DrawFloated(TDGDibContext& canvas, int absY, bool checkHeight, const QPoint* origin)
{
    const TRect& r = EditorInfo.eiBoundRect;
    for (const auto& o : List) {
        if (!o->ObjectInfo().oiFloated)
            continue;
        // This band leaves out the top margin. An object ending exactly at the top bound, or
        // starting exactly at the bottom one, does not count as meeting it.
        const int top = o->GetPosition() - absY;
        if (top >= r.Bottom || top + o->GetHeight() <= r.Top)
            continue;
        const QPoint at = FloatedPlace(*o, r, absY);
        // Tests the place where the object will really be drawn, top margin included, unlike the
        // band test above.
        if (checkHeight && r.Bottom < at.y() + o->GetHeight())
            continue;
        o->DrawObject(canvas, at.x(), at.y(), EditorInfo.eiPrinting);
        // Objects skipped above keep the origin they had before.
        if (origin)
            o->SetOrigin(origin->x(), origin->y());
    }
}

bool TEditorObjects::UpdateFloatedPositionAt(qsizetype index, int length, int absY)
{
    bool placed = false;
    for (const auto& o : List) {
        const TObjectInfo& record = o->ObjectInfo();
        // Both ends are included: a line at index 100 with length 20 takes anchors from 100 to
        // 122.
        if (!record.oiFloated || qsizetype(record.oiAnchorAt) < index ||
            qsizetype(record.oiAnchorAt) > index + length + 2)
            continue;
        // The margins are handed back unchanged because SetPlacement takes position and margins
        // together.
        o->SetPlacement(absY, record.oiMargins);
        o->SetPositionInvalid(false);
        placed = true;
    }
    return placed;
}

void TEditorObjects::UpdateFloatedPosition()
{
    const qsizetype length = EditorInfo.eiBuffers->TextLength();
    for (const auto& o : List) {
        const TObjectInfo& record = o->ObjectInfo();
        // An anchor past the end of the text is treated as lying at its end, so GetLinePos is not
        // asked beyond it. The flag for an invalid position is left alone.
        if (record.oiFloated)
            o->SetPlacement(
                EditorInfo.GetAbsPosition(EditorInfo.GetLinePos(std::min<qsizetype>(record.oiAnchorAt, length))),
                record.oiMargins);
    }
}

void TEditorObjects::PreviewFloatedObjectAt(TDGDibContext& canvas, int absY, double zoom)
{
    const TRect& r = EditorInfo.eiBoundRect;
    for (const auto& o : List) {
        if (!o->ObjectInfo().oiFloated)
            continue;
        const int top = o->GetPosition() - absY;
        // Stricter than DrawFloated: an object cut by either bound is left out.
        if (top < r.Top || top + o->GetHeight() > r.Bottom)
            continue;
        // The place is worked out at full size and zoomed afterwards; FloatedPlace reads the
        // object's width, so it must run before SetDrawnSize.
        const QPoint at = FloatedPlace(*o, r, absY);
        const uint16_t width = o->ObjectInfo().oiWidth, height = o->ObjectInfo().oiHeight;
        // At zoom 0.5 an object of 200 by 100 placed at (40, 60) is drawn as 100 by 50 at (20,
        // 30). The saved size must go back after drawing, or the next layout would use the zoomed
        // one.
        o->SetDrawnSize(RoundHalfEven<uint16_t>(width * zoom), RoundHalfEven<uint16_t>(height * zoom));
        o->DrawObject(canvas, RoundHalfEven(at.x() * zoom), RoundHalfEven(at.y() * zoom), EditorInfo.eiPrinting);
        o->SetDrawnSize(width, height);
    }
}

// --- drawing state and events ---

void TEditorObjects::ZeroObjPos()
{
    // Clears the showing flag of floated and in-text objects alike; no coordinates change.
    for (const auto& o : List)
        o->SetShowing(false);
}

void TEditorObjects::InvalidDrawingStateObjects()
{
    for (const auto& o : List)
        if (o->ObjectInfo().oiFloated)
            o->SetShowing(false);
}

void TEditorObjects::ValidDrawingStateObjects()
{
    for (const auto& o : List)
        if (o->ObjectInfo().oiFloated)
            o->SetShowing(true);
}

void TEditorObjects::Hide()
{
    for (const auto& o : List)
        o->Hide();
}

void TEditorObjects::Action(TDGDibContext& canvas)
{
    for (const auto& o : List)
        if (o->VisibleIn(EditorInfo.eiBoundRect))
            o->Action(canvas);
}

void TEditorObjects::EnableActivate(bool enable)
{
    for (const auto& o : List)
        o->SetActive(enable);
}

void TEditorObjects::ScrollObjects(int dx, int dy)
{
    for (const auto& o : List) {
        // Shifts just the place on the canvas; the position in the document stays.
        o->TheX += dx;
        o->TheY += dy;
    }
}

void TEditorObjects::FontIncrease(int increase)
{
    for (const auto& o : List)
        o->FontIncrease(increase);
}

void TEditorObjects::SetDarkMode(bool value)
{
    for (const auto& o : List)
        o->SetDarkMode(value);
}

// --- hit tests ---

TObjectItem* TEditorObjects::ObjectAt(int x, int y) const
{
    // Runs backwards so that of overlapping objects the one drawn last, which the user sees, is
    // found.
    for (auto o = List.rbegin(); o != List.rend(); ++o)
        if ((*o)->IsPointIn(QPoint(x, y)))
            return o->get();
    return nullptr;
}

bool TEditorObjects::MouseDown(int x, int y, TObjectItem*& onObject)
{
    for (auto o = List.rbegin(); o != List.rend(); ++o) {
        // The first object that accepts the press ends the search, so those beneath it get no
        // event.
        if ((*o)->MouseDown(x, y)) {
            onObject = o->get();
            return true;
        }
    }
    onObject = nullptr;
    return false;
}

bool TEditorObjects::MouseUp(int x, int y)
{
    for (auto o = List.rbegin(); o != List.rend(); ++o)
        if ((*o)->MouseUp(x, y))
            return true;
    return false;
}

TObjectItem* TEditorObjects::DblClick(int x, int y) const
{
    for (auto o = List.rbegin(); o != List.rend(); ++o)
        if ((*o)->DoubleClick(x, y))
            return o->get();
    return nullptr;
}

// --- z-order ---

void TEditorObjects::MoveUp(TObjectItem* object)
{
    const int i = ListIndex(object);
    if (i > 0)
        std::swap(List[size_t(i)], List[size_t(i - 1)]);
}

void TEditorObjects::MoveDown(TObjectItem* object)
{
    const int i = ListIndex(object);
    if (i >= 0 && i + 1 < Count())
        std::swap(List[size_t(i)], List[size_t(i + 1)]);
}

void TEditorObjects::BringToFront(TObjectItem* object)
{
    const int i = ListIndex(object);
    // Rotating keeps the order of the others: from A, B, C, D, bringing B to the front gives A, C,
    // D, B.
    if (i >= 0)
        std::rotate(List.begin() + i, List.begin() + i + 1, List.end());
}

void TEditorObjects::SendToBack(TObjectItem* object)
{
    const int i = ListIndex(object);
    // From A, B, C, D, sending C to the back gives C, A, B, D; at index 0 there is nothing to do.
    if (i > 0)
        std::rotate(List.begin(), List.begin() + i, List.begin() + i + 1);
}

}  // namespace kv
