#include "database/search/table_relation.h"
#include "database/table/cached_file.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/record_map.h"
#include "database/table/stream_gap.h"
#include "database/table/struct_item.h"

namespace kv {

uint32_t TODFFile::MapPosition(uint32_t p) const
{
    if (FUseFilter && odfFilter)
        p = odfFilter->RecordAt(p);
    if (p != 0 && odfIndexer)
        p = odfIndexer->RecordAt(p);
    // Filter and index files come from outside: a number past the table is no record.
    return p <= odfHeader.hdfRecNum ? p : 0;
}

bool TODFFile::MoveTo(uint32_t Num, bool update)
{
    if (odfState != odfOk || Num == 0 || Num > odfHeader.hdfRecNum)
        return true;
    // A record that could not be stored stays in the buffer, with the table
    // on it, rather than the next record being loaded over the changes.
    if (update && !WriteRecord())
        return false;
    FPosition = Num;
    FCurrentRecord = MapPosition(Num);
    if (FCurrentRecord == 0)
        return true;
    LoadRecord();
    if (update && FSearch)
        RelationSeek(*this);
    return true;
}

bool TODFFile::Go(uint32_t Num)
{
    return MoveTo(Num, true);
}

void TODFFile::GoWithoutUpdate(uint32_t Num)
{
    MoveTo(Num, false);
}

void TODFFile::GoDirect(uint32_t p)
{
    if (odfState != odfOk)
        return;
    FPosition = p;
    FCurrentRecord = MapPosition(p);
    if (FCurrentRecord != 0)
        LoadRecord();
}

uint32_t TODFFile::Reccount() const
{
    if (odfState != odfOk)
        return 0;
    if (FUseFilter && odfFilter)
        return odfFilter->Count();
    if (odfIndexer)
        return odfIndexer->Count();
    return odfHeader.hdfRecNum;
}

uint32_t TODFFile::RecnoWithouFilter(uint32_t idx) const
{
    return odfFilter ? odfFilter->RecordAt(idx) : idx;
}

bool TODFFile::SetFilterTo(std::unique_ptr<TRecordMap> AFilter)
{
    if (odfState != odfOk || !WriteRecord())
        return false;
    odfFilter = std::move(AFilter);
    GoDirect(1);
    return true;
}

bool TODFFile::SetIndexer(std::unique_ptr<TRecordIndex> AIndex)
{
    if (odfState != odfOk || !WriteRecord())
        return false;
    odfIndexer = std::move(AIndex);
    GoDirect(1);
    return true;
}

bool TODFFile::Deleted() const
{
    return odfState == odfOk && !FArchived && !odfBuffer.empty() && odfBuffer[0] != 0;
}

void TODFFile::SetDeleted(bool on)
{
    // Without a loaded record (a position that the filter or index maps to
    // none) the buffer still holds an earlier record: its flag is not this
    // position's, and counting it would put the header out of step.
    if (odfState != odfOk || ReadOnly() || FCurrentRecord == 0 || odfBuffer[0] == uint8_t(on))
        return;
    odfBuffer[0] = uint8_t(on);
    uint32_t& deleteds = odfHeader.hdfDeleteds;
    if (on && deleteds < odfHeader.hdfRecNum)
        ++deleteds;
    else if (!on && deleteds > 0)
        --deleteds;
}

bool TODFFile::AppendBlank()
{
    if (ReadOnly() || odfState != odfOk || odfHeader.hdfRecNum == UINT32_MAX || !WriteRecord())
        return false;
    // The slot after the last whole record, wherever the file happens to end.
    const qint64 at = FDataOffset + qint64(odfHeader.hdfRecNum) * odfHeader.hdfRecSize;
    if (!odfHandle->seek(at) || odfHandle->write(QByteArray(odfHeader.hdfRecSize, 0)) != odfHeader.hdfRecSize) {
        ReportError(odfFileName,
                    QStringLiteral("byte %1: record %2 could not be added (%3)")
                        .arg(at)
                        .arg(odfHeader.hdfRecNum + 1)
                        .arg(odfHandle->errorString()));
        return false;
    }
    // Without the header the file does not have the record: the table stays
    // as it was, and the bytes past its last record are taken by the next append.
    ++odfHeader.hdfRecNum;
    if (!WriteHeader()) {
        --odfHeader.hdfRecNum;
        return false;
    }
    // Only now: after a failed write the current record stays as it was,
    // rather than a blank that the next write-back would store over it.
    std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    odfTempBuffer = odfBuffer;
    FCurrentRecord = FPosition = odfHeader.hdfRecNum;
    return true;
}

bool TODFFile::InsertBlank()
{
    if (ReadOnly() || odfState != odfOk || odfHeader.hdfRecNum == UINT32_MAX || !WriteRecord())
        return false;
    const qint64 slot = FCurrentRecord == 0 ? 0 : FCurrentRecord - 1;
    const qint64 at = FDataOffset + slot * odfHeader.hdfRecSize;
    if (!StreamInsertGap(*odfHandle, at, odfHeader.hdfRecSize)) {
        ReportError(odfFileName,
                    QStringLiteral("byte %1: no room could be made for a record (%2)")
                        .arg(at)
                        .arg(odfHandle->errorString()));
        return false;
    }
    // The records have moved up in the file: the table follows them even
    // when the header cannot be written now; it is written with the next change.
    std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    odfTempBuffer = odfBuffer;
    ++odfHeader.hdfRecNum;
    return WriteHeader();
}

void TODFFile::Remove()
{
    // Without a loaded record the memo references in the buffer are those of
    // an earlier record that is still live in the file: freeing them would
    // hand its memos' blocks to the next save.
    if (ReadOnly() || odfState != odfOk || FCurrentRecord == 0)
        return;
    for (int i = 0; i < odfStructure->Count(); ++i)
        if (odfStructure->GetItem(i)->FieldType() == ftMemo)
            DeleteMemoOf(odfStructure->GetItem(i));
    SetDeleted(true);
    // Under a filter the index entry of this record is the one the filter
    // maps the position to, not the position itself.
    if (odfIndexer) {
        const uint32_t entry = FUseFilter && odfFilter ? odfFilter->RecordAt(FPosition) : FPosition;
        if (entry != 0)
            odfIndexer->RemoveAt(entry);
    }
    Go(1);
}

bool TODFFile::Flush()
{
    if (odfState != odfOk)
        return false;
    if (ReadOnly())
        return true;
    const bool record = WriteRecord();
    const bool header = WriteHeader();
    return record && header;
}

}  // namespace kv
