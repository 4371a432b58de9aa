/*
 * Stores a table in a compact archive and reads it back. CreateArchive walks the positions the
 * table shows and writes the headers, the used fields' descriptions, an address table and then the
 * records, whose texts and memos take their own lengths. OpenArchived loads the archive header and
 * checks that the address table fits the file, which ReadArchivedRecord then relies on to find a
 * record by number. That method unpacks the record into odfBuffer, where the field handles expect
 * it, and WriteArchivedRecord must emit fields in exactly the layout it reads.
 */
#include "database/memo/memo_file.h"
#include "database/table/cached_file.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/record_map.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QSaveFile>
#include <cstring>

namespace kv {

// Archived tables hold each record in a variable-length form reached through
// an address table, with memo bytes inline; they are read-only.

namespace {

// Reads n stored bytes into a field, keeping what fits and skipping the rest.
void ReadInto(TByteReader& in, std::span<uint8_t> field, qint64 n)
{
    // The stored length may exceed the field: with 12 bytes stored for a field of 10, 10 are read
    // and 2 skipped. Without the skip, every later field of the record would be read from the
    // wrong place.
    const qint64 take = std::min<qint64>(n, qint64(field.size()));
    in.Read(field.data(), take);
    in.Skip(n - take);
}

// Writes n bytes from the start of a field, zeros past its end.
void WriteFrom(TByteWriter& out, std::span<const uint8_t> field, qint64 n)
{
    const qint64 have = std::min<qint64>(n, qint64(field.size()));
    out.Bytes(reinterpret_cast<const char*>(field.data()), have);
    out.Zeros(n - have);
}

}  // namespace

// Expects odfHeader and odfStructure to be loaded already, since the archive header's place
// follows from the header size and the field count.
void TODFFile::OpenArchived()
{
    // Byte numbers in the messages count from the start of the file.
    const qint64 at = odfHeader.hdStructSize + qint64(odfStructure->Count()) * TODFField::Size;
    if (!odfHandle->seek(0)) {
        Fail(odfNoTable, QStringLiteral("cannot be read"));
        return;
    }
    TByteReader in(*odfHandle);
    in.Seek(at);
    archivedHeader = TODAHeader::Read(in);
    // Computed in 64 bits, because four bytes per record can pass 32 bits. A table at byte 1000
    // with 10 records ends at 1040, so the file must hold at least 1040 bytes.
    const qint64 tableEnd = qint64(archivedHeader.hdaAddressTableOfset) + 4 * qint64(odfHeader.hdfRecNum);
    if (in.Ok() && tableEnd > in.Size()) {
        in.Seek(at + TODAHeader::AddressTableAt);
        in.Fail(QStringLiteral("the address table of %1 records runs past the end of the file")
                    .arg(odfHeader.hdfRecNum));
    }
    if (!in.Ok()) {
        Fail(odfNoTable, in.Error());
        return;
    }
    odfMode = 0;
    FCurrentRecord = 0;
    if (odfHeader.hdfRecNum > 0)
        Go(1);
    Finish();
    // Stays -1 when the archive has no index or its field name is unknown; the text searches that
    // choose by index field type then find nothing.
    FIndexFieldType = -1;
    if (archivedHeader.hdaIndexed) {
        const QString name = ArrayToStr(QByteArrayView(archivedHeader.hdaIndexFieldname.data(), 15));
        if (const TStructItem* field = GetStructOfName(name))
            FIndexFieldType = field->FieldType();
    }
}

bool TODFFile::ReadArchivedRecord()
{
    // A short text fills just the start of its field, so without clearing, the tail of the
    // previous record's text would show behind it.
    std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    // Byte numbers, and the memo places kept in the record, count from the
    // start of the file.
    if (!odfHandle->seek(0))
        return false;
    TByteReader in(*odfHandle);
    // Record numbers start at 1 and entries take 4 bytes: record 3 has its address 8 bytes into
    // the table.
    const qint64 entryAt = archivedHeader.hdaAddressTableOfset + 4 * qint64(FCurrentRecord - 1);
    in.Seek(entryAt);
    const uint32_t address = in.U32();
    if (in.Ok() && address > in.Size()) {
        in.Seek(entryAt);
        in.Fail(QStringLiteral("the record is said to begin at byte %1, past the end of the file").arg(address));
    }
    in.Seek(address);
    for (int i = 0; i < odfStructure->Count() && in.Ok(); ++i) {
        TStructItem& field = *odfStructure->GetItem(i);
        const std::span<uint8_t> bytes = field.FieldInfo().fiBuffer;
        switch (field.FieldType()) {
        case ftAnsiString: ReadInto(in, bytes, in.U16()); break;
        // The stored length counts UTF-16 units, so 5 means 10 bytes.
        case ftWideString: ReadInto(in, bytes, 2 * qint64(in.U16())); break;
        case ftMemo: {
            TMemoField m;
            m.mfSize = in.U32();
            // A size of zero is the whole entry: no style byte or memo bytes follow it.
            if (m.mfSize != 0) {
                m.mfStyle = in.U8();
                // The memo's bytes stay in the file. The record keeps the place just after the
                // style byte, and the skip below moves on to the next field.
                m.mfPosition = uint32_t(in.Pos());
                if (ArchivedMemoSize(m) < 0)
                    in.Fail(QStringLiteral("a memo of %1 bytes does not fit the archive").arg(m.mfSize));
                else
                    in.Skip(ArchivedMemoSize(m));
            }
            field.SetFm(m);
            break;
        }
        default: ReadInto(in, bytes, FixedFieldLength(field.FieldType())); break;
        }
    }
    if (in.Ok())
        return true;
    // Fields read before the failure are wiped too, so a damaged record never shows half its
    // values.
    std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    ReportError(odfFileName, QStringLiteral("record %1: %2").arg(FCurrentRecord).arg(in.Error()));
    return false;
}

// `memo` is a scratch buffer the caller reuses from record to record. False means either an
// unreadable memo or a failed write; out.Ok() tells the two apart.
bool TODFFile::WriteArchivedRecord(TByteWriter& out, QByteArray& memo)
{
    for (int i = 0; i < odfStructure->Count(); ++i) {
        const TStructItem& field = *odfStructure->GetItem(i);
        if (!field.UsedField())
            continue;
        switch (field.FieldType()) {
        case ftAnsiString: {
            const QByteArrayView text = field.FsView();
            out.U16(uint16_t(text.size()));
            out.Bytes(text.data(), text.size());
            break;
        }
        case ftWideString: {
            const qsizetype chars = field.Fu().size();
            out.U16(uint16_t(chars));
            WriteFrom(out, field.Bytes(), 2 * chars);
            break;
        }
        case ftMemo: {
            const TMemoField m = field.Fm();
            if (m.mfSize == 0) {
                out.U32(0);
                break;
            }
            // The stored size includes MemoBlockHeaderSize, and the sum must still fit 32 bits.
            if (!ReadMemoInto(field, memo) || memo.size() > qint64(UINT32_MAX) - MemoBlockHeaderSize)
                return false;
            out.U32(uint32_t(memo.size()) + MemoBlockHeaderSize);
            out.U8(m.mfStyle);
            out.Bytes(memo);
            break;
        }
        default: WriteFrom(out, field.Bytes(), FixedFieldLength(field.FieldType())); break;
        }
    }
    return out.Ok();
}

// Moves the table's current record as it goes and does not restore it.
bool TODFFile::CreateArchive(const QString& AFilename, const TODFProcessingViewProc& viewProcessing)
{
    if (odfState != odfOk || FArchived)
        return false;
    const auto fail = [&](const QString& why) {
        ReportError(AFilename, why);
        return false;
    };
    int usedFields = 0;
    for (int i = 0; i < odfStructure->Count(); ++i)
        usedFields += odfStructure->GetItem(i)->UsedField();
    const qint64 offset = TODFHeader::Size + qint64(usedFields) * TODFField::Size;
    // The archive holds what the table shows: every position through filter and index.
    const uint32_t count = Reccount();
    TODFHeader h = odfHeader;
    h.hdVersion = TODFHeader::Version3;
    h.hdStructSize = TODFHeader::Size;
    h.hdfStyle = 1;
    h.hdfOffset = uint16_t(offset);
    h.hdfRecNum = count;
    h.hdfDeleteds = 0;
    TODAHeader a;
    if (odfIndexer) {
        a.hdaIndexed = true;
        StrToAnsiBuffer(odfIndexer->FieldName(), a.hdaIndexFieldname.data(), 16, 15);
        a.hdaIndexCaseSensitive = odfIndexer->CaseSensitive();
        a.hdaIndexAdvanced = odfIndexer->Advanced();
    }
    a.hdaAddressTableOfset = uint32_t(offset + TODAHeader::Size);
    a.hdaDataOfset = uint32_t(a.hdaAddressTableOfset + 4 * qint64(count));
    // Tested on 64-bit sums before anything is written, so the narrowing casts above never reach a
    // file with cut-off values.
    if (offset > UINT16_MAX || a.hdaAddressTableOfset + 4 * qint64(count) > UINT32_MAX)
        return fail(QStringLiteral("too many fields or records for an archive"));

    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot be created (%1)").arg(file.errorString()));
    TByteWriter out(file);
    h.Write(out);
    for (int i = 0; i < odfStructure->Count(); ++i)
        if (odfStructure->GetItem(i)->UsedField())
            odfStructure->GetItem(i)->Write(out);
    a.Write(out);
    // Holds the address table's place, as a record's address is known once the records before it
    // are written.
    out.Zeros(4 * qint64(count));
    std::vector<uint32_t> addresses(count);
    QByteArray memo;
    for (uint32_t k = 1; k <= count && out.Ok(); ++k) {
        if (file.pos() > UINT32_MAX)
            return fail(QStringLiteral("larger than 4 GiB"));
        addresses[k - 1] = uint32_t(file.pos());
        if (!Go(k))
            return false;
        h.hdfDeleteds += odfBuffer[0] != 0;
        // A failed write falls through to the report after the loop, which names the byte.
        if (!WriteArchivedRecord(out, memo) && out.Ok())
            return fail(QStringLiteral("record %1: its memo could not be read").arg(k));
        if (viewProcessing)
            viewProcessing(int32_t(k), int32_t(count));
    }
    // The header goes out a second time, now with the count of deleted records; its length is
    // unchanged, so nothing behind it moves.
    if (out.Ok() && file.seek(0))
        h.Write(out);
    if (out.Ok() && file.seek(a.hdaAddressTableOfset))
        for (uint32_t address : addresses)
            out.U32(address);
    if (!out.Ok() || !CommitFile(file))
        return fail(QStringLiteral("byte %1: could not be written (%2)").arg(file.pos()).arg(file.errorString()));
    return true;
}

}  // namespace kv
