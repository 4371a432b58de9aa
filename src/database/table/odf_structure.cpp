/*
 * Holds the field descriptors in order and derives the record layout from their lengths. A record
 * starts with the one-byte deleted flag, and the fields follow without gaps. UpdatePosition and
 * RecordSize walk the same lengths from the same start of 1, so a change to one layout rule must
 * be made in both.
 */
#include "database/table/odf_structure.h"

#include "database/index/index_compare.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int MaxFieldName = TODFField::NameSize - 1;

uint8_t LengthOf(uint8_t type, int len)
{
    switch (type) {
    case ftAnsiString: return uint8_t(len);
    // The length is in bytes, two for each UTF-16 unit: 20 units give 40. One byte holds the
    // result, so a wide field fits up to 127 units.
    case ftWideString: return uint8_t(2 * len);
    default: return FixedFieldLength(type);
    }
}

bool SameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode()))
            return false;
    return true;
}

}  // namespace

TODFStructure::TODFStructure() = default;
TODFStructure::~TODFStructure() = default;

TStructItem* TODFStructure::Add(uint8_t AType, QStringView AName, int ALen, int ADec)
{
    TODFField f;
    // The name is cut at its first NUL there.
    StrToAnsiBuffer(AName, f.ofName, sizeof f.ofName, MaxFieldName);
    f.ofType = AType;
    f.ofLength = LengthOf(AType, ALen);
    // For other types ADec is ignored and 0 is stored.
    f.ofDecimal = (AType == ftReal || AType == ftFloat) ? uint8_t(ADec) : 0;
    return AddItem(std::make_unique<TStructItem>(f));
}

TStructItem* TODFStructure::AddItem(std::unique_ptr<TStructItem> item)
{
    List.push_back(std::move(item));
    // The pointer outlives later additions: a growing vector moves the owning pointers, not the
    // items.
    return List.back().get();
}

TStructItem* TODFStructure::GetStructOfName(QStringView AName) const
{
    for (const auto& item : List)
        if (SameName(item->Fieldname(), AName))
            return item.get();
    return nullptr;
}

int TODFStructure::IndexOf(const TStructItem* item) const
{
    // Compares addresses, so another item with the same name and type is not found.
    const auto it = std::find_if(List.begin(), List.end(), [&](const auto& p) { return p.get() == item; });
    return it == List.end() ? -1 : int(it - List.begin());
}

TStructItem* TODFStructure::GetItem(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

void TODFStructure::Write(TByteWriter& out) const
{
    for (const auto& item : List)
        item->Write(out);
}

void TODFStructure::SetBuffer(std::span<uint8_t> record)
{
    for (const auto& item : List)
        item->SetBuffer(record);
}

void TODFStructure::UpdatePosition()
{
    // Fields of 4, 20 and 8 bytes get positions 1, 5 and 25, and RecordSize gives 33.
    uint32_t position = 1;
    for (auto& item : List) {
        item->SetPosition(position);
        position += item->FieldLength();
    }
}

uint32_t TODFStructure::Size() const
{
    return uint32_t(List.size()) * TODFField::Size;
}

uint32_t TODFStructure::RecordSize() const
{
    uint32_t size = 1;
    for (const auto& item : List)
        size += item->FieldLength();
    return size;
}

bool TODFStructure::HasMemo() const
{
    return std::any_of(List.begin(), List.end(), [](const auto& item) { return item->FieldType() == ftMemo; });
}

}  // namespace kv
