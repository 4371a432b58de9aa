/*
 * Turns a document into one binary stream and back, and takes the tables alone out of a template.
 * The blocks stand in a fixed order: header, font and paragraph tables, text, objects, links, and
 * the id in the header decides which of them follow it. Loading passes from ReadHeader to
 * ReadBody, which overwrites the document it is called on; LoadData therefore runs it on a trial
 * document first. Older ids go the same way, except that ReadOlderText reads their text, objects
 * and format runs.
 */
#include "documents/fonts/editor_fonts.h"
#include "documents/model/document_header.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "documents/model/record_io.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "graphics/image/resource_pack.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <new>

namespace kv {

namespace {

uint16_t StreamID(TEditorDocumentType type)
{
    switch (type) {
    case dtUseTemplate: return dsUseTemplate;
    case dtTemplate: return dsTemplate;
    default: return dsNormal;
    }
}

// The markup text block: UTF-8 with the 0 byte its length counts; nothing
// for an empty text.
QByteArray TextBlock(const QString& markup)
{
    if (markup.isEmpty())
        return {};
    QByteArray block = markup.toUtf8();
    block.append('\0');
    return block;
}

// Reads the header and maps an older id; false, with the reason at the id's
// byte, for a cut header or an id no reader takes.
bool ReadHeader(TByteReader& in, TDocumentHeader& header, bool& older)
{
    const qint64 start = in.Pos();
    if (!ReadRecord(in, header))
        return false;
    const uint16_t stored = header.dhIdentifier;
    older = header.MapOlderID();
    if (!TEditorBuffer::ValidVersion(header.dhIdentifier))
        return in.FailAt(start, QStringLiteral("unknown document stream id 0x%1").arg(stored, 4, 16, QChar(u'0')));
    return true;
}

// Both tables are records of fixed size, so one check of their bytes makes
// the reading of them certain; a stream that carries tables has at least
// one entry in each, which every text relies on.
bool TablesThere(TByteReader& in, const TDocumentHeader& header, qint64 headerStart)
{
    // The offsets are those of the counts in the header: 2 + 4 + 4 bytes come before dhFontCount,
    // and its own 2 bytes put dhParaCount at 12.
    if (header.dhFontCount == 0)
        return in.FailAt(headerStart + 10, QStringLiteral("document stream without fonts"));
    if (header.dhParaCount == 0)
        return in.FailAt(headerStart + 12, QStringLiteral("document stream without paragraph formats"));
    // Widened before the product, so that two counts of 65535 cannot wrap the sum.
    const uint64_t bytes = uint64_t(header.dhFontCount) * RecordBytes<TCharFormat>() +
        uint64_t(header.dhParaCount) * RecordBytes<TParaFormat>();
    return in.Require(bytes, u"font and paragraph tables");
}

}  // namespace

bool TEditorBuffer::ValidVersion(uint16_t id)
{
    return id == dsNormal || id == dsUseTemplate || id == dsTemplate;
}

uint32_t TEditorBuffer::GetDocumentDataSize() const
{
    const TEditorDocumentType type = EditorInfo.eiEditorType;
    uint32_t size = TDocumentHeader::Size;
    if (type != dtUseTemplate)
        size += EditorInfo.eiFonts->Size() + EditorInfo.eiParas->Size();
    if (type != dtTemplate)
        size += EditorInfo.eiObjects->GetSize() + EditorInfo.eiLinks->DataSize();
    return size + 1;
}

bool TEditorBuffer::SaveToStream(TByteWriter& out) const
{
    const uint16_t id = StreamID(EditorInfo.eiEditorType);
    // Markup without records, since the objects and links follow as blocks of their own.
    const QByteArray text = TextBlock(BuildFormatText(false));
    const TEditorObjects& objects = *EditorInfo.eiObjects;
    TDocumentHeader header;
    header.dhIdentifier = id;
    header.dhTextSize = BufferSize();
    header.dhTextBlockSize = uint32_t(text.size());
    header.dhFontCount = uint16_t(EditorInfo.eiFonts->Count());
    header.dhParaCount = uint16_t(EditorInfo.eiParas->Count());
    header.dhTablesSize = TDocumentHeader::Size + EditorInfo.eiFonts->Size() + EditorInfo.eiParas->Size();
    header.dhObjectCount = uint32_t(objects.Count());
    header.dhHasLinks = EditorInfo.eiLinks->Count() > 0 ? 1 : 0;
    // The header describes the whole document even where blocks are left out below; ReadBody goes
    // by the id before it uses any count.
    WriteRecord(out, header);
    if (id != dsUseTemplate) {
        EditorInfo.eiFonts->Write(out);
        EditorInfo.eiParas->Write(out);
    }
    if (id != dsTemplate) {
        out.Bytes(text);
        objects.SaveTo(out);
        if (header.dhHasLinks)
            EditorInfo.eiLinks->Write(out);
    }
    return out.Ok();
}

QByteArray TEditorBuffer::GetData() const
{
    QByteArray data;
    try {
        // Three bytes for each UTF-16 unit, the most UTF-8 needs: 100 characters give 202 * 3 / 2
        // = 303. Tags may take more and make the array grow, so the catch covers the writing too.
        data.reserve(qsizetype(GetDocumentDataSize()) + qsizetype(BufferSize()) * 3 / 2 + 1);
        TByteWriter out(data);
        SaveToStream(out);
        data.append('\0');  // the spare byte
    } catch (const std::bad_alloc&) {
        return {};
    }
    return data;
}

bool TEditorBuffer::LoadData(TByteReader& in)
{
    TDocumentHeader header;
    bool older = false;
    if (!ReadHeader(in, header, older))
        return false;
    // The stream is read once into a document of its own, so that a stream
    // that fails half way leaves this one as it was, and then for real.
    const qint64 body = in.Pos();
    auto trial = TEditorInfo::Create(nullptr, TRectF{0, 0, 100, 100});
    // The trial needs the same limit, or a text too large would pass here and fail only after this
    // document had been changed.
    trial->eiBuffers->SetMaximumSize(FMaxSize);
    if (!trial->eiBuffers->ReadBody(in, header, older))
        return false;
    const qint64 end = in.Pos();
    in.Seek(body);
    const bool ok = ReadBody(in, header, older);
    Q_ASSERT(ok && in.Pos() == end);
    Q_UNUSED(end);
    return ok;
}

bool TEditorBuffer::ReadBody(TByteReader& in, const TDocumentHeader& header, bool older)
{
    // Relies on the caller having just read the header, so that the reader stands 23 bytes past
    // its start.
    const qint64 headerStart = in.Pos() - TDocumentHeader::Size;
    // From here on a failure leaves the document partly replaced, which is why LoadData tries the
    // stream elsewhere first.
    EditorInfo.eiObjects->Clear();
    EditorInfo.eiLinks->Clear();
    if (header.dhIdentifier != dsUseTemplate) {
        if (!TablesThere(in, header, headerStart))
            return false;
        EditorInfo.eiFonts->Read(in, header.dhFontCount);
        EditorInfo.eiParas->Read(in, header.dhParaCount);
    }
    if (header.dhIdentifier == dsTemplate) {
        Clear();
        return in.Ok();
    }
    if (older) {
        if (!ReadOlderText(in, header))
            return false;
    } else {
        if (!in.Require(header.dhTextBlockSize, u"text block"))
            return false;
        const qint64 textStart = in.Pos();
        const QByteArray block = in.Bytes(header.dhTextBlockSize);
        // The cut at the NUL drops the byte TextBlock appended. An empty block parses to an empty
        // text, and the size limit is the only reason for false.
        if (!SetFormatText(QString::fromUtf8(BeforeNul(QByteArrayView(block)))))
            return in.FailAt(textStart, QStringLiteral("text larger than the document may hold"));
        if (!EditorInfo.eiObjects->LoadFrom(in, header.dhObjectCount & 0xFFFF))
            return false;
    }
    if (header.dhHasLinks && !EditorInfo.eiLinks->Read(in))
        return false;
    // ReadOlderText fills the buffers directly, so the length must be found anew.
    UpdateLength();
    return in.Ok();
}

bool TEditorBuffer::ReadOlderText(TByteReader& in, const TDocumentHeader& header)
{
    if (!in.Require(header.dhTextSize, u"text"))
        return false;
    const qint64 textStart = in.Pos();
    // The size counts the NUL: 12 bytes are 6 characters, five of them text. An odd last byte is
    // read but makes no character. The type is signed, so a size of 0 gives -2 in the test below
    // and passes.
    const qsizetype characters = qsizetype(header.dhTextSize / 2);
    if (FMaxSize > 0 && 2 * (characters - 1) > qsizetype(FMaxSize))
        return in.FailAt(textStart, QStringLiteral("text larger than the document may hold"));
    const QByteArray text = in.Bytes(header.dhTextSize);
    Clear();
    SetBufferCapacity(characters);
    // Low byte first, each taken as unsigned so that no sign bits spread: 0x41 then 0x04 gives
    // 0x0441.
    for (qsizetype i = 0; i < characters; ++i)
        FTextBuffer[size_t(i)] = char16_t(uint8_t(text[2 * i]) | uint8_t(text[2 * i + 1]) << 8);
    // In the older body the object records stand between the text and its format runs, so this
    // call cannot move.
    if (!EditorInfo.eiObjects->LoadFrom(in, header.dhObjectCount & 0xFFFF))
        return false;
    if (!in.Require(header.dhTextBlockSize, u"format runs"))
        return false;
    const QByteArray runs = in.Bytes(header.dhTextBlockSize);
    size_t at = 0;
    // Each run is a count and a format byte: 5, 2, 1, 0 gives five characters format 2 and the
    // next one 0. A count past the buffer is cut to the room left, and a lone last byte is
    // ignored.
    for (qsizetype i = 0; i + 1 < runs.size() && at < FFormatBuffer.size(); i += 2) {
        const size_t count = std::min<size_t>(uint8_t(runs[i]), FFormatBuffer.size() - at);
        std::fill_n(FFormatBuffer.begin() + qsizetype(at), count, uint8_t(runs[i + 1]));
        at += count;
    }
    // The text ends at its first NUL; what the stream held after it is no text.
    const auto nul = std::find(FTextBuffer.begin(), FTextBuffer.end(), char16_t(0));
    std::fill(nul, FTextBuffer.end(), char16_t(0));
    return true;
}

bool TEditorBuffer::LoadTemplateFromBuffer(TByteReader& in)
{
    const qint64 start = in.Pos();
    if (!in.CanTake(TDocumentHeader::Size + 1))
        return in.Fail(QStringLiteral("template no longer than its header"));
    TDocumentHeader header;
    bool older = false;
    if (!ReadHeader(in, header, older))
        return false;
    // Whole documents and templates both have their tables right behind the header, so either
    // serves.
    if (header.dhIdentifier == dsUseTemplate)
        return in.FailAt(start, QStringLiteral("a document stream without tables is no template"));
    // The last check before the tables change; it takes the place of the trial that LoadData
    // makes.
    if (!TablesThere(in, header, start))
        return false;
    EditorInfo.eiFonts->Read(in, header.dhFontCount);
    EditorInfo.eiParas->Read(in, header.dhParaCount);
    UpdateLength();
    return in.Ok();
}

bool TEditorBuffer::LoadTemplate(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The reader ends with this call, so the caller learns no reason, only false.
    TByteReader in(file);
    return LoadTemplateFromBuffer(in);
}

bool TEditorBuffer::LoadTemplateFromResource(const TYolResourceFile& pack, int id)
{
    QString name;
    const QByteArray data = pack.GetResourceData(id, name);
    if (data.isEmpty())
        return false;
    TByteReader in(data);
    return LoadTemplateFromBuffer(in);
}

}  // namespace kv
