#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TODFObj;

// A memo field of one record of an open table as text, up to its first NUL
// or the end of its data: as UTF-16, or as 8-bit text byte = code. Empty
// when the component is inactive, the record number is outside the table
// (the table then stays where it was) or the record has no memo there.
QString ReadMemoText(TODFObj& obj, int32_t RecNo, QStringView FieldName);
QString ReadMemoAnsiText(TODFObj& obj, int32_t RecNo, QStringView FieldName);

}  // namespace kv
