/*
 * Converts the object record between memory, its binary head and its text form. One routine serves
 * both reading and writing of the head, so the order of its calls is the stored layout. The text
 * form leaves out sizes, position, margins and the action, and reading it back therefore starts
 * from cleared values.
 */
#include "documents/objects/object_info.h"

#include "documents/model/document_limits.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/field_io.h"

#include <QList>
#include <QRegularExpression>

namespace kv {

namespace {

// A line of the text form that is no number reads as 0.
int64_t NumberOrZero(QStringView line)
{
    bool ok = false;
    const qlonglong v = line.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

// Adding, removing or reordering a call changes the stored format. With one byte for a flag the
// fields make up the 200-byte head: 132 bytes up to the name's end, 23 from the width to the
// host's value, 32 for the margins and 13 after them.
void TObjectInfo::Fields(TFieldIo& io)
{
    io.U16(oiStyle);
    io.U8(oiID);
    io.Bytes(oiIDText.data(), NameSize);
    io.U16(oiWidth);
    io.U16(oiHeight);
    io.U32(oiSize);
    io.Flag(oiLink);
    io.I16(oiAction);
    io.U16(oiBelowHeight);
    io.Flag(oiFloated);
    io.I32(oiPosition);
    io.U8(oiLayout);
    io.I32(oiData);
    io.F64(oiMargins.omLeft);
    io.F64(oiMargins.omTop);
    io.F64(oiMargins.omRight);
    io.F64(oiMargins.omBottom);
    io.Flag(oiWrapText);
    io.U32(oiAnchorAt);
    io.U8(oiScale);
    io.Flag(oiAutoDark);
    io.U16(oiReservedWord);
    io.I32(oiReserved2);
    // Limits apply only on reading, so that layout arithmetic never starts from an extreme stored
    // position; writing passes the values through unchanged.
    if (io.Reads()) {
        oiPosition = std::clamp(oiPosition, -MaxDocumentHeight, MaxDocumentHeight);
        for (double* margin : {&oiMargins.omLeft, &oiMargins.omTop, &oiMargins.omRight, &oiMargins.omBottom})
            *margin = HeldTo(*margin, MaxMarginPoints);
    }
}

QString TObjectInfo::Name() const
{
    return ArrayToStr(QByteArrayView(oiIDText.data(), NameSize));
}

void TObjectInfo::SetName(QStringView name)
{
    // Clearing first keeps the tail of a longer old name from surviving behind a shorter one.
    oiIDText.fill(0);
    StrToAnsiBuffer(name, oiIDText.data(), NameSize, MaxNameLength);
}

QString TObjectInfo::GetTextData() const
{
    const QStringList lines = {
        QString::number(oiStyle),
        QString::number(oiID),
        Name(),
        QString::number(oiFloated ? 1 : 0),
        QString::number(oiLayout),
        QString::number(oiData),
        QString::number(oiWrapText ? 1 : 0),
        QString::number(oiAnchorAt),
        QString::number(oiScale),
        QString::number(oiAutoDark ? 1 : 0),
        QString::number(oiReservedWord),
        QString::number(oiReserved2),
    };
    return lines.join(QStringLiteral("\r\n"));
}

TObjectInfo TObjectInfo::FromText(QStringView text)
{
    TObjectInfo info;
    // A new record has margins of 2 points and wraps text; both are cleared before the early
    // return, so that a short text gives an all-zero record too.
    info.oiMargins = {0, 0, 0, 0};
    info.oiWrapText = false;
    // CR LF stands first in the pattern so that the pair counts as one break and not as two with
    // an empty line between.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    const QList<QStringView> lines = text.split(LineBreak);
    if (lines.size() < 10)
        return info;
    info.oiStyle = uint16_t(NumberOrZero(lines[0]));
    // The cast keeps the low eight bits: a line of 257 gives the id 1.
    info.oiID = uint8_t(NumberOrZero(lines[1]));
    info.SetName(lines[2]);
    info.oiFloated = NumberOrZero(lines[3]) > 0;
    info.oiLayout = uint8_t(NumberOrZero(lines[4]));
    info.oiData = int32_t(NumberOrZero(lines[5]));
    info.oiWrapText = NumberOrZero(lines[6]) > 0;
    info.oiAnchorAt = uint32_t(NumberOrZero(lines[7]));
    info.oiScale = uint8_t(NumberOrZero(lines[8]));
    info.oiAutoDark = NumberOrZero(lines[9]) != 0;
    // The last two lines are optional, and without them the fields stay 0.
    if (lines.size() > 10)
        info.oiReservedWord = uint16_t(NumberOrZero(lines[10]));
    if (lines.size() > 11)
        info.oiReserved2 = int32_t(NumberOrZero(lines[11]));
    info.oiLink = true;
    return info;
}

}  // namespace kv
