/*
 * Copies the selection to the clipboard and pastes clipboard content at eiIndex, as a document
 * stream that keeps formats and objects, with plain text beside it. GetClipboardData writes and
 * InsertDataFrom reads the same order: header, font table, paragraph table, text with its NUL,
 * objects, one format byte per character. Format bytes refer to the source's tables, so pasting
 * reads those into temporaries and translates the bytes to this document's own numbers.
 */
#include "documents/fonts/editor_fonts.h"
#include "documents/model/document_header.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <vector>

namespace kv {

namespace {

// The clipboard format of the document form, registered by its name.
const QString ClipboardFormat = QStringLiteral("com.yolfeclipboard");

constexpr char16_t AnchorChar = 1;

}  // namespace

QByteArray TEditorBuffer::GetClipboardData() const
{
    // The selection may run backwards, so its ends are sorted, then cut to the text's length.
    const qsizetype from = std::min<qsizetype>(std::min(EditorInfo.eiSelStart, EditorInfo.eiSelEnd), FTextLength);
    const qsizetype to = std::min<qsizetype>(std::max(EditorInfo.eiSelStart, EditorInfo.eiSelEnd), FTextLength);
    const qsizetype n = to - from;
    const TEditorObjects& objects = *EditorInfo.eiObjects;
    std::vector<TObjectItem*> anchored;
    // An anchor's format byte is its object's id. The objects are gathered first because the
    // header, written ahead of them, states their number.
    for (qsizetype i = from; i < to; ++i)
        if (FTextBuffer[size_t(i)] == AnchorChar)
            if (TObjectItem* o = objects.FindObjectByID(FFormatBuffer[size_t(i)]))
                anchored.push_back(o);
    TDocumentHeader header;
    header.dhIdentifier = dsNormal;
    // In bytes and with the NUL: 5 characters give 2 * 5 + 2 = 12, from which InsertDataFrom gets
    // 12 / 2 - 1 = 5 back.
    header.dhTextSize = uint32_t(2 * n + 2);
    header.dhTextBlockSize = uint32_t(n);
    // The whole tables go along, not just the entries the selection uses, so the format bytes can
    // be copied unchanged.
    header.dhFontCount = uint16_t(EditorInfo.eiFonts->Count());
    header.dhParaCount = uint16_t(EditorInfo.eiParas->Count());
    header.dhTablesSize = TDocumentHeader::Size + EditorInfo.eiFonts->Size() + EditorInfo.eiParas->Size();
    header.dhObjectCount = uint32_t(anchored.size());
    QByteArray payload;
    TByteWriter out(payload);
    WriteRecord(out, header);
    EditorInfo.eiFonts->Write(out);
    EditorInfo.eiParas->Write(out);
    for (qsizetype i = from; i < to; ++i)
        out.U16(FTextBuffer[size_t(i)]);
    out.U16(0);
    for (TObjectItem* o : anchored)
        o->WriteTo(out);
    out.Bytes(reinterpret_cast<const char*>(FFormatBuffer.data()) + from, n);
    return payload;
}

void TEditorBuffer::CopyToClipboard() const
{
    if (!EditorInfo.eiSelecting)
        return;
    auto* mime = new QMimeData;
    mime->setData(ClipboardFormat, GetClipboardData());
    const qsizetype from = std::min<qsizetype>(std::min(EditorInfo.eiSelStart, EditorInfo.eiSelEnd), FTextLength);
    const qsizetype to = std::min<qsizetype>(std::max(EditorInfo.eiSelStart, EditorInfo.eiSelEnd), FTextLength);
    mime->setText(Text().sliced(from, to - from).toString());
    // The clipboard takes ownership of mime here, so it is not deleted.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Looks at the formats on offer, not at the payload, so a paste may still insert nothing.
bool TEditorBuffer::CanPaste() const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && (mime->hasFormat(ClipboardFormat) || mime->hasText());
}

qsizetype TEditorBuffer::PasteFromClipboard()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return 0;
    // Tried first, because a copy made here carries both forms and the plain text has lost the
    // formatting.
    if (mime->hasFormat(ClipboardFormat)) {
        const QByteArray payload = mime->data(ClipboardFormat);
        TByteReader in(payload);
        return InsertDataFrom(in);
    }
    return mime->hasText() ? InsertPlainText(mime->text()) : 0;
}

// Returns the number of characters inserted, 0 when the payload is refused or no room can be made.
qsizetype TEditorBuffer::InsertDataFrom(TByteReader& in)
{
    const qint64 start = in.Pos();
    TDocumentHeader header;
    if (!ReadRecord(in, header))
        return 0;
    if (header.dhIdentifier != dsNormal && header.dhIdentifier != dsUseTemplate) {
        in.FailAt(start,
                  QStringLiteral("clipboard data of stream id 0x%1").arg(header.dhIdentifier, 4, 16, QChar(u'0')));
        return 0;
    }
    // Everything is read before the document changes: a payload that fails
    // half way inserts nothing.
    TEditorFonts fonts(EditorInfo);
    TEditorParagraphs paras(EditorInfo);
    if (header.dhFontCount > 0 && !fonts.Read(in, header.dhFontCount))
        return 0;
    if (header.dhParaCount > 0 && !paras.Read(in, header.dhParaCount))
        return 0;
    // Without room for the NUL, n below would come out as -1.
    if (header.dhTextSize < 2) {
        in.FailAt(start + 2, QStringLiteral("clipboard text without its NUL"));
        return 0;
    }
    if (!in.Require(header.dhTextSize, u"clipboard text"))
        return 0;
    const qsizetype n = qsizetype(header.dhTextSize / 2) - 1;
    const QByteArray text = in.Bytes(header.dhTextSize);
    TEditorObjects objects(EditorInfo);
    if (!objects.LoadFrom(in, header.dhObjectCount & 0xFFFF) ||
        !in.Require(uint64_t(n), u"clipboard format bytes"))
        return 0;
    const QByteArray formats = in.Bytes(n);
    const qsizetype index = qsizetype(EditorInfo.eiIndex);
    // Opens a gap of n characters. No return lies between here and the end of the loop, so the gap
    // is filled completely.
    if (!InsertBuffer(index, n))
        return 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Low byte first: 0x42 and 0x04 give 0x0442. The casts keep a byte of 0x80 or more from
        // being sign-extended over the high half.
        const char16_t c = char16_t(uint8_t(text[2 * i]) | uint8_t(text[2 * i + 1]) << 8);
        uint8_t format = uint8_t(formats[i]);
        char16_t shown = c;
        if (c == AnchorChar) {
            // The document makes its own object from the temporary one, and the new id replaces
            // the payload's. For id 0 a space takes the anchor's place, which keeps the character
            // count at n.
            const uint8_t id = EditorInfo.eiObjects->NewObjectFrom(objects.FindObjectByID(format));
            if (id == 0)
                shown = u' ';
            format = id;
        } else if (c == 0) {
            // A NUL would end the document's text here.
            shown = u' ';
            format = 0;
        } else if (c == u'\r') {
            // On a CR the byte is a paragraph number in the payload's table. It is exchanged for
            // the number this document gives that format, or 0 if it lies outside the table; when
            // no table came along it stays as it is.
            if (paras.Count() > 0)
                format = uint8_t(format < paras.Count()
                                     ? EditorInfo.eiParas->GetFormat(0, paras.GetFormatItem(format)->Format())
                                     : 0);
        } else if (c != u'\n' && fonts.Count() > 0) {
            // Bit 7 is not part of the font number: 0x83 means font 3.
            const int id = format & 0x7F;
            format = uint8_t(
                id < fonts.Count() ? EditorInfo.eiFonts->GetFormat(0, fonts.GetFormatItem(id)->Format()) : 0);
        }
        FTextBuffer[size_t(index + i)] = shown;
        FFormatBuffer[size_t(index + i)] = format;
    }
    UpdateLength();
    return n;
}

}  // namespace kv
