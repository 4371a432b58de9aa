#include "database/memo/memo_tool.h"

#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "graphics/text/narrow_buffer.h"

#include <QtEndian>

namespace kv {

namespace {

QByteArray MemoOfRecord(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    TODFFile* table = obj.Active() ? obj.ODF() : nullptr;
    if (!table || RecNo < 1 || uint32_t(RecNo) > table->Reccount())
        return {};
    table->Go(uint32_t(RecNo));
    return table->ReadFromMemo(FieldName);
}

}  // namespace

QString ReadMemoText(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    return WideMemoText(MemoOfRecord(obj, RecNo, FieldName));
}

QString WideMemoText(QByteArrayView data)
{
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = qFromLittleEndian<char16_t>(data.constData() + i);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

QString ReadMemoAnsiText(TODFObj& obj, int32_t RecNo, QStringView FieldName)
{
    return PAnsiToStr(MemoOfRecord(obj, RecNo, FieldName));
}

}  // namespace kv
