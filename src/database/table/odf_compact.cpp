#include "database/memo/memo_file.h"
#include "database/table/cached_file.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QSaveFile>

namespace kv {

// Compaction writes the live records into a new file beside the table under
// a unique name and renames it over the table only when it is complete, so
// a failure at any point leaves the table as it was. The memo file stays in
// place (the live records' references stay valid); the chains of the
// deleted records are freed once the new table is in place.
int32_t TODFFile::Compact(const TODFProcessingViewProc& viewProcessing)
{
    if (odfState != odfOk)
        return -1;
    if (ReadOnly())
        return -3;
    if (odfHeader.hdfDeleteds == 0)
        return -5;
    if (!WriteRecord())
        return -4;
    for (int i = 0; i < odfStructure->Count(); ++i)
        odfStructure->GetItem(i)->SetUsedField(true);

    TODFHeader h = odfHeader;
    h.hdVersion = TODFHeader::Version3;
    h.hdStructSize = TODFHeader::Size;
    // A version 2 table's reserved word came in as its style; a 1 there must
    // not make the compacted file open as an archive, which it is not.
    if (h.hdfStyle == 1)
        h.hdfStyle = 0;
    h.hdfDeleteds = 0;
    const qint64 offset = TODFHeader::Size + qint64(odfStructure->Size());
    if (offset > UINT16_MAX) {
        ReportError(odfFileName, QStringLiteral("too many fields to compact"));
        return -4;
    }
    h.hdfOffset = uint16_t(offset);

    QSaveFile file(odfFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportError(odfFileName,
                    QStringLiteral("the compacted copy cannot be created (%1)").arg(file.errorString()));
        return -4;
    }
    TByteWriter out(file);
    h.Write(out);
    odfStructure->Write(out);
    std::vector<TMemoField> freed;
    uint32_t live = 0;
    const uint32_t count = odfHeader.hdfRecNum;
    bool ok = true;  // false when a record could not be read (LoadRecord said why)
    for (uint32_t k = 1; k <= count && ok && out.Ok(); ++k) {
        FCurrentRecord = k;
        ok = LoadRecord();
        if (odfBuffer[0] != 0) {
            for (int i = 0; i < odfStructure->Count(); ++i)
                if (odfStructure->GetItem(i)->FieldType() == ftMemo)
                    freed.push_back(odfStructure->GetItem(i)->Fm());
        } else {
            out.Bytes(reinterpret_cast<const char*>(odfBuffer.data()), qint64(odfBuffer.size()));
            ++live;
        }
        if (viewProcessing)
            viewProcessing(int32_t(k), int32_t(count));
    }
    h.hdfRecNum = live;
    if (ok && file.seek(0))
        h.Write(out);
    if (!ok || !out.Ok() || !CommitFile(file)) {
        if (ok)
            ReportError(odfFileName,
                        QStringLiteral("byte %1: the compacted copy could not be written (%2)")
                            .arg(out.Written())
                            .arg(file.errorString()));
        GoDirect(FPosition);
        return -4;
    }

    if (TCachedFile* memoFile = MemoStream(true))
        for (const TMemoField& m : freed)
            if (m.mfStyle != 0 && m.mfPosition != 0)
                FreeMemo(*memoFile, m.mfPosition);
    odfHeader = h;
    odfVersion = 3;
    odfStoredHead = HeadBytes();
    FDataOffset = offset;
    FCurrentRecord = 0;
    odfHandle = std::make_unique<TCachedFile>(odfFileName);
    if (!odfHandle->open(QIODevice::ReadWrite)) {
        Fail(odfNoTable, QStringLiteral("cannot be opened again after compaction"));
        return 0;
    }
    Go(1);
    return 0;
}

}  // namespace kv
