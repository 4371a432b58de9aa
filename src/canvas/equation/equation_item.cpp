/*
 * An equation element saves, loads, lays out and hit-tests itself together with the child rows it
 * owns. Each of the three stored forms runs in one order: colours, child rows, then the list in
 * Fields. Rows call back into their elements, so a form recurses down the tree. Colours, font
 * size, spacing and base point are likewise handed down from element to row. The rows are laid out
 * before the element is measured from them.
 */
#include "canvas/equation/equation_item.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_fields.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/field_io.h"

#include <algorithm>

namespace kv {

namespace {

// The third header integer of the second buffer version.
constexpr int32_t BufferVersionMarker = 141072;
// The two colours and the marker.
constexpr qint64 ItemHeaderSize = 12;

}  // namespace

// The count is already consumed when Remaining is asked, so the limit concerns the rows alone:
// with 10 bytes left and 4 per row, a count of 3 fails. A negative count passes but makes and
// reads nothing. Rows beyond a smaller count stay as the kind made them.
template <class Reader, class ReadRow>
void TEquationItem::ReadRows(Reader& r, int32_t count, qint64 minRowSize, ReadRow readRow)
{
    if (count > r.Remaining() / minRowSize) {
        r.Fail(QStringLiteral("%1 rows claimed, more than the data can hold").arg(count));
        return;
    }
    EnsureChildRows(count);
    for (int32_t i = 0; i < count && r.Ok(); ++i)
        readRow(*(*FEQList)[i]);
}

TEquationItem::TEquationItem(TKey) {}

TEquationItem::~TEquationItem() = default;

// A kind is looked up by the address of its CreateBlank instance, and 0 means not found. The
// assertion stops debug builds only; a release build hands the 0 on as the type id.
int32_t TEquationItem::RegisteredTypeId(TEquationItemMaker maker)
{
    const int32_t id = EquationFactory().TypeIdOf(maker);
    Q_ASSERT_X(id != 0, "TEquationItem::Create", "the kind is not registered");
    return id;
}

void TEquationItem::Fields(TFieldIo&) {}

// Font size, spacing, colours and version are left alone. Create relies on this: it sets size and
// spacing first, so a kind's Initialize can already derive row sizes from them, and assigns the
// type id afterwards because it is cleared here.
void TEquationItem::Initialize()
{
    FEQStyle = 0;
    FParentObj = nullptr;
    FEQList.reset();
    FBasePoint = QPointF();
    FRect = QRectF();
    FSpacingFirst = 0;
}

QString TEquationItem::GetExpression() const
{
    return {};
}

void TEquationItem::SetExpression(const QString&) {}

// Only the base points move here; FRect keeps its old place until the next Measure.
void TEquationItem::SetBasePoint(QPointF point)
{
    if (point == FBasePoint)
        return;
    FBasePoint = point;
    ForEachRow([&](TEquation& row) { row.SetBasePoint(point); });
}

void TEquationItem::ArrangeChildren(TDibCanvas&) {}

// An unchanged size returns before the rows are visited, so a row that was given a size of its own
// keeps it.
void TEquationItem::SetFontSize(float size)
{
    if (size == FFontSize)
        return;
    FFontSize = size;
    ForEachRow([&](TEquation& row) { row.SetFontSize(size); });
}

void TEquationItem::ReadHeader(TByteReader& r)
{
    FColor = r.U32();
    FTextColor = r.U32();
    FVersion = r.U32();
}

// The child list must exist: without one Count() is 0 and the push would go into an empty
// optional. Rows are only added, never removed.
void TEquationItem::EnsureChildRows(int count)
{
    while (Count() < count) {
        auto row = std::make_unique<TEquation>();
        row->SetParentObj(this);
        FEQList->push_back(std::move(row));
    }
}

// Whether a row count is in the data depends on the kind alone. A kind without a child list stores
// none, while an empty list still stores a 0, so Initialize must have run before reading.
void TEquationItem::ReadChildren(TByteReader& r)
{
    if (FEQList)
        ReadRows(r, r.I32(), 4, [&](TEquation& row) { row.Read(r); });
}

void TEquationItem::WriteHeader(TByteWriter& w) const
{
    w.U32(FColor);
    w.U32(FTextColor);
    w.U32(FVersion);
}

void TEquationItem::WriteChildren(TByteWriter& w) const
{
    if (!FEQList)
        return;
    w.I32(Count());
    for (const auto& row : *FEQList)
        row->Write(w);
}

void TEquationItem::LoadHeader(TByteReader& r)
{
    FColor = r.U32();
    FTextColor = r.U32();
    // Buffers of the first version have no marker: what follows is already
    // the element's own data, so it stays unread.
    const qint64 at = r.Pos();
    // Fewer than 4 bytes left means no marker, and nothing is read. The element's data starts 12
    // bytes in with the marker, 8 without it.
    if (r.CanTake(4) && r.I32() == BufferVersionMarker) {
        FVersion = EquationVersion2;
        return;
    }
    r.Seek(at);
    FVersion = EquationVersion1;
}

void TEquationItem::LoadChildren(TByteReader& r)
{
    if (FEQList)
        ReadRows(r, r.I32(), 4, [&](TEquation& row) { row.LoadRow(r); });
}

// An element loaded from a first-version buffer is saved in the second version, and FVersion
// follows. WriteHeader instead stores whatever version the element has.
void TEquationItem::SaveHeader(TByteWriter& w)
{
    w.U32(FColor);
    w.U32(FTextColor);
    w.I32(BufferVersionMarker);
    FVersion = EquationVersion2;
}

void TEquationItem::SaveChildren(TByteWriter& w)
{
    if (!FEQList)
        return;
    w.I32(Count());
    for (auto& row : *FEQList)
        row->SaveRow(w);
}

// Must stay in step with SaveChildren: 4 bytes for the count, then the rows. No list counts 0, an
// empty list 4.
qint64 TEquationItem::ChildrenSize() const
{
    if (!FEQList)
        return 0;
    qint64 size = 4;
    for (const auto& row : *FEQList)
        size += row->GetObjectSize();
    return size;
}

// An element with two empty rows takes 12 + 4 + 4 + 4 = 24 bytes before its own fields. Texts
// count two bytes more than they write, and SaveToBuffer fills the difference with zeros.
qint64 TEquationItem::GetObjectSize() const
{
    TFieldSize size(BufferStrSize);
    ListFields(size);
    return ItemHeaderSize + ChildrenSize() + size.Bytes();
}

void TEquationItem::Draw(TDibCanvas& canvas)
{
    canvas.SetTextColor(FTextColor);
    canvas.SetFontSize(FFontSize);
    Paint(canvas);
}

void TEquationItem::Invalidate(TDibCanvas& canvas)
{
    canvas.SetFontSize(FFontSize);
    ForEachRow([&](TEquation& row) { row.Invalidate(canvas); });
    // A child row may have left another size on the canvas.
    canvas.SetFontSize(FFontSize);
    Measure(canvas);
}

// Nothing is checked between the steps: a failure stays in the reader, and the row's loop tests it
// before going on to the next element.
void TEquationItem::Read(TByteReader& r)
{
    ReadHeader(r);
    ReadChildren(r);
    TFieldReader io(r, StreamTextLayout);
    Fields(io);
}

void TEquationItem::Write(TByteWriter& w) const
{
    WriteHeader(w);
    WriteChildren(w);
    TFieldWriter io(w, StreamTextLayout);
    ListFields(io);
}

void TEquationItem::LoadObj(TByteReader& r)
{
    LoadHeader(r);
    LoadChildren(r);
    TFieldReader io(r, BufferTextLayout);
    Fields(io);
}

void TEquationItem::SaveObj(TByteWriter& w)
{
    SaveHeader(w);
    SaveChildren(w);
    TFieldWriter io(w, BufferTextLayout);
    Fields(io);
}

// No version is stored in this form. A colour with its top bit set goes out as a negative number,
// 0xFF000000 as -16777216, and the cast in ImportObj restores the same bits.
void TEquationItem::ExportObj(TTextFormWriter& w) const
{
    w.WriteTextInt(int32_t(FColor));
    w.WriteTextInt(int32_t(FTextColor));
    ExportChildren(w);
    TTextFormFieldWriter io(w);
    ListFields(io);
}

void TEquationItem::ImportObj(TTextFormReader& r)
{
    FColor = TColor(r.ReadTextInt());
    FTextColor = TColor(r.ReadTextInt());
    ImportChildren(r);
    TTextFormFieldReader io(r);
    Fields(io);
}

void TEquationItem::ImportChildren(TTextFormReader& r)
{
    if (FEQList)
        ReadRows(r, r.ReadTextInt(), 3, [&](TEquation& row) { row.ImportRow(r); });
}

void TEquationItem::ExportChildren(TTextFormWriter& w) const
{
    if (!FEQList)
        return;
    w.WriteTextInt(Count());
    for (const auto& row : *FEQList)
        row->ExportRow(w);
}

// Replaces an existing list and destroys its rows.
void TEquationItem::CreateChildList(int rows)
{
    FEQList.emplace();
    EnsureChildRows(rows);
}

std::unique_ptr<TEquation> TEquationItem::AddItem(std::unique_ptr<TEquation> row)
{
    return InsertItem(Count(), std::move(row));
}

// A null result means the row was taken, or that null was passed in. The index is clamped: with
// two rows, 9 appends and -1 inserts at the front.
std::unique_ptr<TEquation> TEquationItem::InsertItem(int index, std::unique_ptr<TEquation> row)
{
    if (!FEQList || !row)
        return row;
    row->SetParentObj(this);
    FEQList->insert(FEQList->begin() + std::clamp(index, 0, Count()), std::move(row));
    return nullptr;
}

TEquation* TEquationItem::GetItem(int index) const
{
    return index >= 0 && index < Count() ? (*FEQList)[index].get() : nullptr;
}

int TEquationItem::IndexOf(const TEquation* row) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*FEQList)[i].get() == row)
            return i;
    return -1;
}

// Destroys the row, so pointers obtained from GetItem for it become invalid. An index out of range
// does nothing.
void TEquationItem::Delete(int index)
{
    if (index >= 0 && index < Count())
        FEQList->erase(FEQList->begin() + index);
}

void TEquationItem::SetParentObj(TEquation* row)
{
    FParentObj = row;
    if (FEQList)
        for (auto& child : *FEQList)
            child->SetParentObj(this);
}

void TEquationItem::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    ForEachRow([&](TEquation& row) { row.SetColor(color); });
}

void TEquationItem::SetTextColor(TColor color)
{
    if (color == FTextColor)
        return;
    FTextColor = color;
    ForEachRow([&](TEquation& row) { row.SetTextColor(color); });
}

// Unlike the size and colour setters this has no early return, so rows are brought into line even
// when the element's own spacing is unchanged.
void TEquationItem::UpdateSpacing(float w)
{
    FSpace = w;
    ForEachRow([&](TEquation& row) { row.UpdateSpacing(w); });
}

void TEquationItem::SetDrawRegionEvent(const TEQDrawRegionEvent& e)
{
    FOnDrawRegion = e;
    ForEachRow([&](TEquation& row) { row.SetDrawRegionEvent(e); });
}

float TEquationItem::Width() const
{
    return float(std::max(0.0, FRect.width()));
}

float TEquationItem::Height() const
{
    return float(std::max(0.0, FRect.height()));
}

// With y downward, a base line at 100 and a Rect from 88 to 105 give 12 above and 5 below. A base
// line outside the Rect gives 0 on one side instead of a negative height.
float TEquationItem::AboveHeight() const
{
    return float(std::max(0.0, FBasePoint.y() - FRect.top()));
}

float TEquationItem::BelowHeight() const
{
    return float(std::max(0.0, FRect.bottom() - FBasePoint.y()));
}

// Size 12 gives 12 / 12 * 96 / 72 = 1.33.
float TEquationItem::DefaultCharSpace() const
{
    return FFontSize / 12 * 96 / 72;
}

// The minimum holds up to size 20; size 40 gives 2.
float TEquationItem::DefaultLineWidth() const
{
    return std::max(1.0f, FFontSize / 200 * 10);
}

bool TEquationItem::PtInRegion(QPointF pt) const
{
    return FRect.contains(pt);
}

// The search goes down only through elements whose Rect holds the point, and the first row with a
// hit wins. A point on a structure but on none of its texts, such as on a fraction bar, gives
// null.
TEquationItem* TEquationItem::PtInExpression(QPointF pt)
{
    if (!PtInRegion(pt))
        return nullptr;
    if (FEQStyle == 1)
        return this;
    if (FEQList)
        for (auto& row : *FEQList)
            if (TEquationItem* hit = row->PtInExpression(pt))
                return hit;
    return nullptr;
}

}  // namespace kv
