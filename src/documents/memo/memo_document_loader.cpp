/*
 * Fetches a document stream from a table's memo field and hands it to a view, inflating it first
 * where the memo kind calls for that. The table moves to the record before the field is examined,
 * so kind, size and bytes are all taken from that record. Once a table is there, each failure
 * clears the view.
 */
#include "documents/memo/memo_document_loader.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "database/table/struct_item.h"
#include "documents/view/document_view.h"
#include "graphics/image/zlib_buffer.h"

namespace kv {

void LoadMemoToDocumentView(TODFObj& component, int32_t recNo, TDocumentView& view, QStringView fieldName)
{
    TODFFile* table = component.Active() ? component.ODF() : nullptr;
    if (!table)
        return;
    if (recNo < 1 || uint32_t(recNo) > table->Reccount()) {
        view.Clear();
        return;
    }
    table->Go(uint32_t(recNo));
    const TStructItem* field = table->GetStructOfName(fieldName);
    const TMemoField memo = field && field->FieldType() == ftMemo ? table->GetFm(fieldName) : TMemoField{};
    const uint8_t kind = memo.mfStyle;
    if (memo.mfSize == 0 || (kind != mkFmtText && kind != mkData && kind != mkCfText)) {
        view.Clear();
        return;
    }
    QByteArray bytes = table->ReadFromMemo(fieldName);
    if (bytes.isEmpty()) {
        view.Clear();
        return;
    }
    // A plain stream passes as it is; both other kinds that get this far are compressed.
    if (kind != mkFmtText) {
        QByteArray inflated;
        // An empty block would load nothing and leave the record before on
        // show, as if it belonged to this one.
        if (!ZDecompressBuffer(bytes, inflated, MaxDocumentBytes)) {
            view.Clear();
            return;
        }
        bytes = std::move(inflated);
    }
    view.SetData(bytes);
}

}  // namespace kv
