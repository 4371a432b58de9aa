#pragma once

#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv {

class TByteWriter;
class TStructItem;

// The fields of a table in descriptor order; owns them.
class TODFStructure {
public:
    TODFStructure();
    ~TODFStructure();
    TODFStructure(const TODFStructure&) = delete;
    TODFStructure& operator=(const TODFStructure&) = delete;

    // Appends a field: the name cut at its first NUL and at 10 characters,
    // the length taken from the type (ALen for 8-bit text, 2 * ALen for
    // UTF-16). It has no position or buffer until UpdatePosition and SetBuffer.
    TStructItem* Add(uint8_t AType, QStringView AName, int ALen = 0, int ADec = 0);
    TStructItem* AddItem(std::unique_ptr<TStructItem> item);

    // The first field whose name equals AName with ASCII letters folded.
    TStructItem* GetStructOfName(QStringView AName) const;
    int IndexOf(const TStructItem* item) const;
    // Null outside 0..Count() - 1.
    TStructItem* GetItem(int index) const;
    TStructItem* Fields(int index) const { return GetItem(index); }

    void Write(TByteWriter& out) const;
    void SetBuffer(std::span<uint8_t> record);
    // Lays the fields out one after the other from byte 1 of the record.
    void UpdatePosition();

    int Count() const { return int(List.size()); }
    // 18 bytes a field, the stored size of the descriptor list.
    uint32_t Size() const;
    // 1 (the deleted flag) plus every field's length.
    uint32_t RecordSize() const;
    bool HasMemo() const;

private:
    std::vector<std::unique_ptr<TStructItem>> List;
};

}  // namespace kv
