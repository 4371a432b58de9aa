/*
 * Fetches one memo field of a chosen record by moving the table there, then decodes the bytes as
 * UTF-16 or as 8-bit text.
 */
#include "database/memo/memo_tool.h"

#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "graphics/text/narrow_buffer.h"

namespace kv {

namespace {

QByteArray MemoOfRecord(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    TODFFile* table = obj.Active() ? obj.ODF() : nullptr;
    if (!table || RecNo < 1 || uint32_t(RecNo) > table->Reccount())
        return {};
    // The move is lasting: the table stays on this record after the text is returned.
    table->Go(uint32_t(RecNo));
    return table->ReadFromMemo(FieldName);
}

}  // namespace

QString ReadMemoText(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    return WideBytesToStr(MemoOfRecord(obj, RecNo, FieldName));
}

QString ReadMemoAnsiText(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    return PAnsiToStr(MemoOfRecord(obj, RecNo, FieldName));
}

}  // namespace kv
