#pragma once

#include "database/table/record_map.h"

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

// The 6-byte head of a filter file: a mark and the number of entries.
struct TFilterInfo {
    uint16_t ftiID = 0;
    uint32_t ftiQuantity = 0;
};

// A stored selection of a table: record positions in the order they are shown.
// Tables only read filter files; the writing side serves tools that build them.
class TODFFilter : public TRecordMap {
public:
    static constexpr uint16_t FilterMark = 0xDCBF;
    static constexpr int HeaderSize = 6;

    // A new filter file (replacing one of that name), in write mode.
    static std::unique_ptr<TODFFilter> Create(const QString& pathname);
    // The same on a memory stream.
    static std::unique_ptr<TODFFilter> CreateMemory();
    // An existing filter file for reading; State() is -1 unless its mark is
    // right and its size is exactly the header plus four bytes an entry.
    static std::unique_ptr<TODFFilter> Open(const QString& pathname);
    ~TODFFilter() override;

    // Appends a position (write mode, usable filter only).
    void Write(uint32_t position);
    // Puts the written count into the header (write mode).
    void Finish();
    // The entry at a 1-based position, 0 outside 1..Quantity or when unusable.
    uint32_t RecordAt(uint32_t position) const override;
    uint32_t Count() const override { return Header.ftiQuantity; }

    int32_t State() const { return FState; }
    // Why the filter is not usable: "byte 0: not a filter file (mark 0x1234)";
    // empty while it is.
    const QString& Error() const { return FError; }

private:
    TODFFilter() = default;
    static std::unique_ptr<TODFFilter> StartWriting(std::unique_ptr<QIODevice> device, QIODevice::OpenMode mode);
    bool WriteHeader();

    std::unique_ptr<QIODevice> Handle;
    uint32_t FCount = 0;  // entries written so far
    uint8_t FMode = 0;    // 1 being written, 0 read
    int32_t FState = -1;
    QString FError;
    TFilterInfo Header;
};

}  // namespace kv
