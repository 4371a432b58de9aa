#include "documents/document_fixture.h"
#include "documents/model/document_header.h"
#include "documents/model/record_io.h"
#include "documents/objects/drawing_obj.h"
#include "documents/objects/editor_objects.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;

QByteArray Stream(const TEditorInfo& doc)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    EXPECT_TRUE(doc.eiBuffers->SaveToStream(out));
    return bytes;
}

TDocumentHeader HeaderOf(const QByteArray& stream)
{
    TDocumentHeader h;
    TByteReader in(stream);
    ReadRecord(in, h);
    return h;
}

void AddDrawing(TEditorInfo& doc, uint8_t id)
{
    doc.eiObjects->Add(std::make_unique<TDrawingObj>(doc, id, TRect{0, 0, 20, 10}, TDrawingInfo{}, TObjectInfo{}));
}

// A document with text in two fonts, two paragraphs, an object and a link.
std::unique_ptr<TEditorInfo> Sample()
{
    // The anchor character stands at index 8, after the four characters of "Bài " and the four of
    // "toán". Its format byte is the id of its object, so byte 8 is set to 1 to match the drawing
    // added below. The second font and paragraph format give the ids 1 in the markup an entry to
    // refer to.
    auto doc = NewDocument(u"<f0>Bài <f1>toán\x01<p1:2>Đáp số<e0:0>");
    doc->eiFonts->Add(std::make_unique<TFontItem>(test::FaceFormat(u"Arial", 20)));
    doc->eiParas->Add(std::make_unique<TParagraphItem>(TParagraphItem::DefaultFormat()));
    doc->eiBuffers->SetFormatByte(8, 1);
    AddDrawing(*doc, 1);
    doc->eiLinks->SetHyperLinkAt(0, 2, u"đi", 5, {});
    return doc;
}

TEST(DocumentStream, AnEmptyDocument)
{
    const auto doc = NewDocument();
    const QByteArray stream = Stream(*doc);
    // 23 + 84 + 722 = 829. GetData and the computed size have one byte more than the stream.
    EXPECT_EQ(stream.size(), 829);
    EXPECT_EQ(doc->eiBuffers->GetData().size(), 830);
    EXPECT_EQ(doc->eiBuffers->GetDocumentDataSize(), 830u);
    const TDocumentHeader h = HeaderOf(stream);
    EXPECT_EQ(h.dhIdentifier, dsNormal);
    // Even an empty text counts one 16-bit unit, its closing NUL, while no text block is written.
    EXPECT_EQ(h.dhTextSize, 2u);
    EXPECT_EQ(h.dhTextBlockSize, 0u);
    EXPECT_EQ(h.dhFontCount, 1);
    EXPECT_EQ(h.dhParaCount, 1);
    EXPECT_EQ(h.dhTablesSize, 829u);
    EXPECT_EQ(h.dhObjectCount, 0u);
    EXPECT_EQ(h.dhHasLinks, 0);
}

TEST(DocumentStream, AWholeDocumentReadsBackTheSame)
{
    const auto doc = Sample();
    const QByteArray stream = Stream(*doc);
    // The target has text of its own, so the load has to replace it and not add to it.
    const auto back = NewDocument(u"old text");
    TByteReader in(stream);
    ASSERT_TRUE(back->eiBuffers->LoadData(in)) << in.Error().toStdString();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->eiBuffers->FormatText(), doc->eiBuffers->FormatText());
    EXPECT_EQ(back->eiFonts->Count(), 2);
    EXPECT_EQ(back->eiObjects->Count(), 1);
    EXPECT_EQ(back->eiLinks->Count(), 1);
    // Written again it is the same stream, but that a font read keeps its
    // index in the table.
    const QByteArray again = Stream(*back);
    // The second font's entry starts at 23 + 84 = 107 and ends at 191; its last four bytes, 187 to
    // 190, hold the index that may differ. Everything before and after must be equal.
    EXPECT_EQ(again.left(187), stream.left(187));
    EXPECT_EQ(again.mid(191), stream.mid(191));
}

TEST(DocumentStream, VietnameseTextOfThreeByteLettersRoundTrips)
{
    const QString text = QStringLiteral("Tiếng Việt: ắ ằ ẳ ẵ ặ ấ ầ ẩ ẫ ậ ế ề ể ễ ệ ố ồ ổ ỗ ộ ớ ờ ở ỡ ợ ứ ừ ử ữ ự");
    const auto doc = NewDocument(QStringLiteral("<f0>") + text);
    const QByteArray stream = Stream(*doc);
    const auto back = NewDocument();
    TByteReader in(stream);
    ASSERT_TRUE(back->eiBuffers->LoadData(in));
    EXPECT_EQ(back->eiBuffers->Text(), text);
}

TEST(DocumentStream, TheTypeChoosesTheBlocks)
{
    const auto doc = Sample();
    doc->eiEditorType = dtUseTemplate;
    const QByteArray text = Stream(*doc);
    EXPECT_EQ(HeaderOf(text).dhIdentifier, dsUseTemplate);
    // Neither the tables nor the text block are in this size: it is the header, the objects, the
    // links and one byte more.
    EXPECT_EQ(doc->eiBuffers->GetDocumentDataSize(),
              23 + doc->eiObjects->GetSize() + doc->eiLinks->DataSize() + 1);
    const auto back = NewDocument();
    // This kind of stream brings no tables, so the target must have its second font beforehand for
    // the text's font byte 1.
    back->eiFonts->Add(std::make_unique<TFontItem>(test::FaceFormat(u"Arial", 20)));
    TByteReader in(text);
    ASSERT_TRUE(back->eiBuffers->LoadData(in));
    EXPECT_EQ(back->eiBuffers->FormatText(), doc->eiBuffers->FormatText());
    EXPECT_EQ(back->eiFonts->Count(), 2);  // its template's, kept

    doc->eiEditorType = dtTemplate;
    const QByteArray tables = Stream(*doc);
    // A template stream is the header and the tables, with no text, objects or links: 23 + 168 +
    // 1444 = 1635 bytes.
    EXPECT_EQ(tables.size(), 23 + 2 * 84 + 2 * 722);
    TByteReader tin(tables);
    const auto tback = NewDocument(u"<f0>gone");
    ASSERT_TRUE(tback->eiBuffers->LoadData(tin));
    EXPECT_EQ(tback->eiParas->Count(), 2);
    // Loading a template stream as a document empties the text, whereas LoadTemplate, tested
    // further down, keeps it.
    EXPECT_EQ(tback->eiBuffers->TextLength(), 0);
}

TEST(DocumentStream, ALargeParagraphTableIsCountedInFull)
{
    const auto doc = NewDocument();
    for (int i = 1; i < 100; ++i)
        doc->eiParas->Add(std::make_unique<TParagraphItem>(TParagraphItem::DefaultFormat()));
    // A hundred paragraph formats take 72200 bytes, more than 16 bits can count, so the sum must
    // be made in a wider type. The loop starts at 1 because a new document has one format already.
    EXPECT_EQ(doc->eiBuffers->GetDocumentDataSize(), 23u + 84 + 72200 + 1);
}

// An older stream: tables, the raw UTF-16 text, the objects, the format
// bytes in runs, then the links.
QByteArray OlderStream(uint16_t id, bool links)
{
    const auto doc = Sample();
    TDocumentHeader h;
    h.dhIdentifier = id;
    // Three characters and the closing NUL at two bytes each make 8. The block size of 4 below
    // matches the length of the format runs written after the objects.
    h.dhTextSize = 2 * 3 + 2;
    h.dhTextBlockSize = 4;
    // The sample has two fonts and two paragraph formats, but only the first of each is written,
    // and the counts must agree with that.
    h.dhFontCount = 1;
    h.dhParaCount = 1;
    h.dhObjectCount = 1;
    h.dhHasLinks = links ? 1 : 0;
    QByteArray bytes;
    TByteWriter out(bytes);
    WriteRecord(out, h);
    doc->eiFonts->GetFormatItem(0)->Write(out);
    doc->eiParas->GetFormatItem(0)->Write(out);
    for (char16_t c : {u'a', u'\x01', u'ă', u'\0'})
        out.U16(c);
    doc->eiObjects->SaveTo(out);
    out.Bytes(QByteArray("\x01\x80\x01\x01", 4));  // one byte 0x80, one byte 1
    // The link block is written whatever the header says, so that the switch alone decides whether
    // it is read.
    doc->eiLinks->Write(out);
    return bytes;
}

TEST(DocumentStream, OlderStreamsAreMappedAndReadInTheirLayout)
{
    for (uint16_t id : {0x0501, 0x0601}) {
        SCOPED_TRACE(id);
        const QByteArray stream = OlderStream(id, true);
        const auto doc = NewDocument();
        TByteReader in(stream);
        ASSERT_TRUE(doc->eiBuffers->LoadData(in)) << in.Error().toStdString();
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(doc->eiBuffers->Text(), QStringView(u"a\x01ă"));
        // The runs cover two of the three characters; the third and the end pair read as 0.
        EXPECT_EQ(test::FormatBytes(*doc->eiBuffers), (std::vector<int>{0x80, 1, 0, 0, 0}));
        EXPECT_EQ(doc->eiObjects->Count(), 1);
        EXPECT_EQ(doc->eiLinks->Count(), 1);
    }
    // Without the links switch the bytes after the runs are no link block.
    const auto doc = NewDocument();
    const QByteArray withoutLinks = OlderStream(0x0601, false);
    TByteReader in(withoutLinks);
    ASSERT_TRUE(doc->eiBuffers->LoadData(in));
    EXPECT_EQ(doc->eiLinks->Count(), 0);
}

TEST(DocumentStream, BrokenStreamsFailWithTheirReasonAndLeaveTheDocument)
{
    const QByteArray good = Stream(*Sample());
    // Overwrites bytes in place and keeps the length, so every later block stays at its offset.
    const auto forged = [&](qsizetype at, QByteArray bytes) {
        QByteArray s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
        qint64 at;
    };
    // The tables end at 23 + 168 + 1444 = 1635, where the text block begins. In the header the id
    // is at 0, the text block size at 6, the font count at 10 and the paragraph count at 12. A
    // count too large for the data fails at 23, before any table entry is read. A position of -1
    // means that the case does not fix where the read stops.
    const qint64 tables = 23 + 2 * 84 + 2 * 722;
    const Case cases[] = {
        {"header cut", good.left(10), "bytes wanted", 10},
        {"id of no stream", forged(0, QByteArray("\x04\x06", 2)), "unknown document stream id 0x0604", 0},
        {"no fonts", forged(10, QByteArray("\0\0", 2)), "without fonts", 10},
        {"no paragraphs", forged(12, QByteArray("\0\0", 2)), "without paragraph formats", 12},
        {"font count past the data", forged(10, QByteArray("\xFF\xFF", 2)), "font and paragraph tables", 23},
        {"text block past the data", forged(6, QByteArray("\xFF\xFF\xFF\x7F", 4)), "text block", tables},
        {"object cut", good.left(good.size() - 280), "object of kind 7", -1},
        {"links cut", good.left(good.size() - 3), "bytes wanted", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, so that damage done by one failed load cannot hide in
        // the next.
        const auto doc = Sample();
        const QString before = doc->eiBuffers->FormatText();
        TByteReader in(c.bytes);
        EXPECT_FALSE(doc->eiBuffers->LoadData(in));
        EXPECT_TRUE(in.Error().contains(QString::fromUtf8(c.reason))) << in.Error().toStdString();
        if (c.at >= 0) {
            EXPECT_EQ(in.FailPos(), c.at);
        }
        EXPECT_LE(in.FailPos(), c.bytes.size());
        EXPECT_EQ(doc->eiBuffers->FormatText(), before);
        EXPECT_EQ(doc->eiObjects->Count(), 1);
    }
}

TEST(DocumentStream, TemplatesGiveTheirTablesOnly)
{
    const auto source = Sample();
    source->eiEditorType = dtTemplate;
    const QByteArray tables = Stream(*source);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mẫu.tpl"));
    const QString shortFile = dir.filePath(QStringLiteral("short.tpl"));
    // The short file is cut after the 23 header bytes: its counts promise tables that do not
    // follow.
    for (const auto& [name, bytes] : {std::pair(file, tables), std::pair(shortFile, tables.left(23))}) {
        // The file object lives for one pass of the loop, and its destructor flushes and closes
        // the file before a template is loaded from it.
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const auto doc = NewDocument(u"<f0>giữ");
    EXPECT_FALSE(doc->eiBuffers->LoadTemplate(shortFile));
    EXPECT_FALSE(doc->eiBuffers->LoadTemplate(dir.filePath(QStringLiteral("none"))));
    // Both failed loads, a cut file and a missing one, must leave the single font in place.
    EXPECT_EQ(doc->eiFonts->Count(), 1);
    ASSERT_TRUE(doc->eiBuffers->LoadTemplate(file));
    EXPECT_EQ(doc->eiFonts->Count(), 2);
    EXPECT_EQ(doc->eiBuffers->Text(), QStringView(u"giữ"));
    // A stream that relies on a template has no tables to give, so it is refused as a template
    // itself.
    source->eiEditorType = dtUseTemplate;
    const QByteArray text = Stream(*source);
    TByteReader in(text);
    EXPECT_FALSE(doc->eiBuffers->LoadTemplateFromBuffer(in));
}

TEST(DocumentStream, TheClipboardPayloadRoundTrips)
{
    const auto source = Sample();
    source->eiSelecting = true;
    // The selection runs backwards, with its end before its start; the five characters from 4 up
    // to but not including 9 are copied all the same.
    source->eiSelEnd = 4;
    source->eiSelStart = 9;  // "toán" and the anchor
    const QByteArray payload = source->eiBuffers->GetClipboardData();
    // Header and tables make 1635 bytes, the five characters three bytes each and two more, and
    // the object 221. The link on 0 to 2 lies outside the selection and adds nothing.
    EXPECT_EQ(payload.size(), 23 + 2 * 84 + 2 * 722 + 3 * 5 + 2 + 221);
    const auto target = NewDocument(u"<f0>xy");
    // The target already has an object with id 1, the same as the copied one, so the paste must
    // give the new object another id and write it into the anchor's byte.
    AddDrawing(*target, 1);
    target->eiBuffers->SetFormatByte(1, 0x55);
    // The paste goes in at eiIndex, between 'x' and 'y'. The 'y' moves from 1 to 6 and takes its
    // byte 0x55 along.
    target->eiIndex = 1;
    TByteReader in(payload);
    ASSERT_EQ(target->eiBuffers->InsertDataFrom(in), 5) << in.Error().toStdString();
    EXPECT_EQ(target->eiBuffers->Text(), QStringView(u"xtoán\x01y"));
    // The pasted object takes a free id; the character after the paste keeps its byte.
    EXPECT_EQ(target->eiObjects->Count(), 2);
    EXPECT_EQ(target->eiBuffers->FormatByte(5), 2);
    EXPECT_EQ(target->eiBuffers->FormatByte(6), 0x55);
    // The pasted font is entered into the target's table.
    EXPECT_EQ(target->eiFonts->Count(), 2);
    EXPECT_EQ(target->eiBuffers->FormatByte(1), 1);

    // Through the clipboard, in its own format and as plain text.
    source->eiBuffers->CopyToClipboard();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), QStringLiteral("toán\x01"));
    // A new document without a second font or any object, so the paste has to bring both along.
    const auto pasted = NewDocument();
    EXPECT_TRUE(pasted->eiBuffers->CanPaste());
    EXPECT_EQ(pasted->eiBuffers->PasteFromClipboard(), 5);
    EXPECT_EQ(pasted->eiBuffers->Text(), QStringView(u"toán\x01"));
}

TEST(DocumentStream, BrokenClipboardPayloadsInsertNothing)
{
    const auto source = Sample();
    source->eiSelEnd = 9;
    const QByteArray good = source->eiBuffers->GetClipboardData();
    QByteArray template_ = good;
    // The low byte of the stream id comes first, so this changes what kind of stream the payload
    // claims to be.
    template_[0] = 0x03;
    QByteArray noNul = good;
    // Bytes 2 to 5 are the text size; at 0 it leaves no room even for the closing NUL.
    noNul.replace(2, 4, QByteArray(4, 0));
    // The first payload lacks only its last byte, and the last one ends seven bytes into the font
    // table.
    const QByteArray cases[] = {good.left(good.size() - 1), template_, noNul, good.left(30)};
    for (const QByteArray& bytes : cases) {
        const auto doc = NewDocument(u"<f0>ab");
        TByteReader in(bytes);
        EXPECT_EQ(doc->eiBuffers->InsertDataFrom(in), 0);
        EXPECT_FALSE(in.Ok());
        EXPECT_FALSE(in.Error().isEmpty());
        EXPECT_EQ(doc->eiBuffers->Text(), QStringView(u"ab"));
        // The object count shows that a paste that fails late has not already added the objects it
        // read.
        EXPECT_EQ(doc->eiObjects->Count(), 0);
    }
}

}  // namespace
}  // namespace kv
