#include "database/table/cached_file.h"
#include "database/memo/memo_file.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/record_map.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QSaveFile>
#include <cstring>

namespace kv {

// Archived tables hold each record in a variable-length form reached through
// an address table, with memo bytes inline; they are read-only.

namespace {

// Reads n stored bytes into a field, keeping what fits and skipping the rest.
void ReadInto(TByteReader& in, std::span<uint8_t> field, qint64 n)
{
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

void TODFFile::OpenArchived()
{
    const qint64 at = odfHeader.hdStructSize + qint64(odfStructure->Count()) * TODFField::Size;
    if (!odfHandle->seek(at)) {
        Fail(odfNoTable, QStringLiteral("archive header missing"));
        return;
    }
    TByteReader in(*odfHandle, TODAHeader::Size);
    archivedHeader = TODAHeader::Read(in);
    if (!in.Ok()) {
        Fail(odfNoTable, QStringLiteral("archive header cut short"));
        return;
    }
    const qint64 tableEnd = qint64(archivedHeader.hdaAddressTableOfset) + 4 * qint64(odfHeader.hdfRecNum);
    if (tableEnd > odfHandle->size()) {
        Fail(odfNoTable, QStringLiteral("address table of %1 records runs past the file").arg(odfHeader.hdfRecNum));
        return;
    }
    odfMode = 0;
    FCurrentRecord = 0;
    if (odfHeader.hdfRecNum > 0)
        Go(1);
    Finish();
    FIndexFieldType = -1;
    if (archivedHeader.hdaIndexed) {
        const QString name = ArrayToStr(QByteArrayView(archivedHeader.hdaIndexFieldname.data(), 15));
        if (const TStructItem* field = GetStructOfName(name))
            FIndexFieldType = field->FieldType();
    }
}

bool TODFFile::ReadArchivedRecord()
{
    std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    if (!odfHandle->seek(archivedHeader.hdaAddressTableOfset + 4 * qint64(FCurrentRecord - 1)))
        return false;
    TByteReader entry(*odfHandle, 4);
    const uint32_t address = entry.U32();
    if (!entry.Ok() || !odfHandle->seek(address))
        return false;
    TByteReader in(*odfHandle);
    for (int i = 0; i < odfStructure->Count() && in.Ok(); ++i) {
        TStructItem& field = *odfStructure->GetItem(i);
        const std::span<uint8_t> bytes = field.FieldInfo().fiBuffer;
        switch (field.FieldType()) {
        case ftAnsiString:
            ReadInto(in, bytes, in.U16());
            break;
        case ftWideString:
            ReadInto(in, bytes, 2 * qint64(in.U16()));
            break;
        case ftMemo: {
            TMemoField m;
            m.mfSize = in.U32();
            if (m.mfSize != 0) {
                m.mfStyle = in.U8();
                m.mfPosition = uint32_t(address + in.Pos());
                if (ArchivedMemoSize(m) < 0)
                    in.Fail(QStringLiteral("memo of %1 bytes does not fit the archive").arg(m.mfSize));
                else
                    in.Skip(ArchivedMemoSize(m));
            }
            field.SetFm(m);
            break;
        }
        default:
            ReadInto(in, bytes, FixedFieldLength(field.FieldType()));
            break;
        }
    }
    if (!in.Ok())
        std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    return in.Ok();
}

bool TODFFile::WriteArchivedRecord(TByteWriter& out)
{
    for (int i = 0; i < odfStructure->Count(); ++i) {
        const TStructItem& field = *odfStructure->GetItem(i);
        if (!field.UsedField())
            continue;
        switch (field.FieldType()) {
        case ftAnsiString: {
            const QByteArray text = field.Fs();
            out.U16(uint16_t(text.size()));
            out.Bytes(text);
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
            bool ok = false;
            const QByteArray data = ReadMemoOf(field, ok);
            if (!ok || data.size() > qint64(UINT32_MAX) - MemoBlockHeaderSize)
                return false;
            out.U32(uint32_t(data.size()) + MemoBlockHeaderSize);
            out.U8(m.mfStyle);
            out.Bytes(data);
            break;
        }
        default:
            WriteFrom(out, field.Bytes(), FixedFieldLength(field.FieldType()));
            break;
        }
    }
    return out.Ok();
}

bool TODFFile::CreateArchive(const QString& AFilename, const TODFProcessingViewProc& viewProcessing)
{
    if (odfState != odfOk || FArchived)
        return false;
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
    if (offset > UINT16_MAX || a.hdaAddressTableOfset + 4 * qint64(count) > UINT32_MAX)
        return false;

    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TByteWriter out(file);
    h.Write(out);
    for (int i = 0; i < odfStructure->Count(); ++i)
        if (odfStructure->GetItem(i)->UsedField())
            odfStructure->GetItem(i)->Write(out);
    a.Write(out);
    out.Zeros(4 * qint64(count));
    std::vector<uint32_t> addresses(count);
    for (uint32_t k = 1; k <= count; ++k) {
        if (file.pos() > UINT32_MAX)
            return false;
        addresses[k - 1] = uint32_t(file.pos());
        Go(k);
        h.hdfDeleteds += odfBuffer[0] != 0;
        if (!WriteArchivedRecord(out))
            return false;
        if (viewProcessing)
            viewProcessing(int32_t(k), int32_t(count));
    }
    if (!file.seek(0))
        return false;
    h.Write(out);
    if (!file.seek(a.hdaAddressTableOfset))
        return false;
    for (uint32_t address : addresses)
        out.U32(address);
    return out.Ok() && file.commit();
}

}  // namespace kv
