/*
 * Writes rows of equation elements in three stored forms and reads them back: a buffer that starts
 * with a font record, a stream without one, and a text of length-prefixed fields. BuildSample and
 * ExpectSample are the two ends of the round trips, so a change to one needs the same change in
 * the other. The remaining tests feed hand-made or damaged data to the readers and pin down what
 * is kept, where reading stops and which message is left. The fixture adds a frame kind to the
 * program's shared factory; the factory tests at the end use factories of their own.
 */
#include "canvas/equation/equation.h"

#include "canvas/canvas_font.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/equation_fields.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/font_id.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A structure kind for the child-row frames of the stored forms: one row at
// Initialize, nothing of its own. Registered under an id no real kind uses.
constexpr int32_t FrameId = 99;

// Initialize makes the one empty child row, which is why BuildSample can fill GetItem(0) at once
// and must add only the second row itself. Measure and Paint stay empty because these tests store
// elements and never lay them out.
class TFrameItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    void Initialize() override
    {
        TEquationItem::Initialize();
        CreateChildList(1);
    }
    void Measure(TDibCanvas&) override {}
    void Paint(TDibCanvas&) override {}
};

struct EquationForms : ::testing::Test {
    // Runs before the first test of the fixture. Without this entry the readers would refuse id 99
    // as an unknown kind, so a test that loads a frame has to use this fixture.
    static void SetUpTestSuite() { EquationFactory().Add(FrameId, &TEquationItem::CreateBlank<TFrameItem>); }
};

// The text goes through SetExpression, which replaces ASCII apostrophes and hyphens, so a test
// that needs those characters in stored data has to write the bytes by hand.
std::unique_ptr<TEQSimpleExpression> Text(const QString& text, TColor color = 0, TColor textColor = 0)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression(text);
    item->SetColor(color);
    item->SetTextColor(textColor);
    return item;
}

// 1 + ABC-hat, an over-lined value with style 7, and a frame holding a row
// of one text and a second row of two.
void BuildSample(TEquation& row)
{
    // U+01B0 lies outside Latin-1, so the text form has to escape it; the two colours differ so
    // that swapped fields would show.
    row.Add(Text(QString::fromUtf16(u"1 + \u01B0"), 0x0000FF, 0x00FF00));
    auto angle = TEquationItem::Create<TEQSimpleAngle>();
    angle->SetExpression("ABC");
    row.Add(std::move(angle));
    auto value = TEquationItem::Create<TEQSimpleValue>();
    value->SetExpression("xy");
    value->SetStyle(7);
    row.Add(std::move(value));
    auto frame = TEquationItem::Create<TFrameItem>();
    frame->GetItem(0)->Add(Text("in"));
    auto second = std::make_unique<TEquation>();
    second->Add(Text("p"));
    second->Add(Text("q", 0x010203));
    // The null answer means that the frame took the row over; ExpectSample later finds it as the
    // second child row.
    EXPECT_EQ(frame->AddItem(std::move(second)), nullptr);
    row.Add(std::move(frame));
}

// An ASSERT that fails here ends only this function, not the test that called it. The counts are
// asserted before the items are reached, so that a short row does not lead to a missing element
// being used.
void ExpectSample(const TEquation& row)
{
    ASSERT_EQ(row.Count(), 4);
    EXPECT_EQ(row.GetItem(0)->ItemStyle(), 1);
    EXPECT_EQ(row.GetItem(0)->Expression(), QString::fromUtf16(u"1 + \u01B0"));
    EXPECT_EQ(row.GetItem(0)->Color(), 0x0000FFu);
    EXPECT_EQ(row.GetItem(0)->TextColor(), 0x00FF00u);
    EXPECT_EQ(row.GetItem(1)->ItemStyle(), 19);
    EXPECT_NE(dynamic_cast<TEQSimpleAngle*>(row.GetItem(1)), nullptr);
    EXPECT_EQ(row.GetItem(1)->Expression(), "ABC");
    auto* value = dynamic_cast<TEQSimpleValue*>(row.GetItem(2));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Expression(), "xy");
    EXPECT_EQ(value->Style(), 7);
    const TEquationItem* frame = row.GetItem(3);
    EXPECT_EQ(frame->ItemStyle(), FrameId);
    ASSERT_EQ(frame->Count(), 2);
    ASSERT_EQ(frame->GetItem(0)->Count(), 1);
    EXPECT_EQ(frame->GetItem(0)->GetItem(0)->Expression(), "in");
    ASSERT_EQ(frame->GetItem(1)->Count(), 2);
    EXPECT_EQ(frame->GetItem(1)->GetItem(1)->Expression(), "q");
    EXPECT_EQ(frame->GetItem(1)->GetItem(1)->Color(), 0x010203u);
}

// ExportTo inserts at the index and moves the index behind what it inserted. Starting from an
// empty string, the index must therefore end at the full length.
QString TextForm(const TEquation& row)
{
    QString text;
    qsizetype index = 0;
    EXPECT_TRUE(row.ExportTo(text, index));
    EXPECT_EQ(index, text.size());
    return text;
}

// The buffer form stamps the elements with EquationVersion2, and saving does so to the source row
// as well: its elements were made with version 0 and have the new version afterwards.
TEST_F(EquationForms, EveryKindRoundTripsThroughTheBufferForm)
{
    TEquation row;
    BuildSample(row);
    TCanvasFont font{QStringLiteral("Times New Roman"), 14.5f, fsBold};
    const QByteArray buffer = row.SaveToBuffer(font);
    EXPECT_EQ(buffer.size(), row.GetSize());
    TEquation back;
    TCanvasFont read;
    ASSERT_TRUE(back.LoadFromBuffer(buffer, &read));
    ExpectSample(back);
    EXPECT_EQ(back.GetItem(0)->Version(), EquationVersion2);
    EXPECT_EQ(row.GetItem(0)->Version(), EquationVersion2);
    EXPECT_EQ(read.Family, "Times New Roman");
    // The font record holds the size as a whole number, so 14.5 comes back as 14.
    EXPECT_FLOAT_EQ(read.Size, 14);
    EXPECT_EQ(read.Style, TFontStyles(fsBold));
}

// This form carries no font and keeps the version each element has, so the 0 from Create survives,
// unlike in the buffer form. AtEnd shows that the reader took exactly the bytes that were written.
TEST_F(EquationForms, EveryKindRoundTripsThroughTheStreamForm)
{
    TEquation row;
    BuildSample(row);
    QByteArray bytes;
    TByteWriter w(bytes);
    row.Write(w);
    TByteReader r(bytes);
    TEquation back;
    ASSERT_TRUE(back.Read(r));
    EXPECT_TRUE(r.AtEnd());
    ExpectSample(back);
    EXPECT_EQ(back.GetItem(0)->Version(), 0u);  // made by Create, written as it was
}

TEST_F(EquationForms, EveryKindRoundTripsThroughTheTextForm)
{
    TEquation row;
    BuildSample(row);
    const QString text = TextForm(row);
    // U+01B0 is 432 in decimal, and the escape is written between &# and #.
    EXPECT_TRUE(text.contains(u"&#432#"));
    TEquation back;
    qsizetype index = 0;
    ASSERT_TRUE(back.ImportFrom(text, index));
    EXPECT_EQ(index, text.size());
    ExpectSample(back);
}

// Each field is three digits of length followed by that many characters. The row reads as 0011 for
// one element, 0011 for kind 1, 0010 and 0010 for the colours and 001x for the text: 20
// characters, placed between ~E and ~e. An empty row is just its count, 0010.
TEST_F(EquationForms, TextFormIsInsertedAtTheIndex)
{
    TEquation row;
    row.Add(Text("x"));
    QString text = QStringLiteral("~E~e");
    qsizetype index = 2;
    ASSERT_TRUE(row.ExportTo(text, index));
    EXPECT_EQ(text, QStringLiteral("~E0011001100100010001x~e"));
    EXPECT_EQ(index, 2 + 20);
    TEquation empty;
    EXPECT_EQ(TextForm(empty), "0010");
}

// An empty row is the 136-byte font record plus a 4-byte count of 0, which makes 140. The element
// sizes count one character more than the text has: 2 × 4 bytes for "abc" and 2 × 1 for the empty
// value, which adds 4 more bytes.
TEST_F(EquationForms, EmptyRowSizesAndBytes)
{
    TEquation row;
    EXPECT_EQ(row.GetObjectSize(), 4);
    EXPECT_EQ(row.GetSize(), 140);
    const QByteArray buffer = row.SaveToBuffer(TCanvasFont());
    EXPECT_EQ(buffer.size(), 140);
    EXPECT_EQ(buffer.mid(136), QByteArray(4, '\0'));
    auto text = Text("abc");
    EXPECT_EQ(text->GetObjectSize(), 12 + 4 + 2 * 4);
    auto value = TEquationItem::Create<TEQSimpleValue>();
    EXPECT_EQ(value->GetObjectSize(), 12 + 4 + 2 + 4);
}

TEST_F(EquationForms, FirstVersionBuffersWithoutTheMarkerLoad)
{
    // The writer appends, so the count lands right behind the zeroed font record.
    QByteArray buffer(TFontID::Size, '\0');
    TByteWriter w(buffer);
    w.I32(2);
    // In this older layout the string follows the text colour directly. TextElement below writes
    // one more 4-byte number between the two.
    for (const char* s : {"ab", "c"}) {
        w.I32(1);
        w.U32(0x0000FF);
        w.U32(0x00FF00);
        WriteBufferStr(w, QString::fromLatin1(s));
    }
    TEquation row;
    ASSERT_TRUE(row.LoadFromBuffer(buffer));
    ASSERT_EQ(row.Count(), 2);
    EXPECT_EQ(row.GetItem(0)->Version(), EquationVersion1);
    EXPECT_EQ(row.GetItem(0)->Expression(), "ab");
    EXPECT_EQ(row.GetItem(1)->Expression(), "c");
    EXPECT_EQ(row.GetItem(1)->TextColor(), 0x00FF00u);
}

// SetExpression and the buffer reader turn ' into U+2019 and - into U+2013; ImportFrom leaves both
// as they are. Moving the mapping into code shared by the readers would change texts loaded from
// the text form.
TEST_F(EquationForms, BinaryReadersMapApostrophesAndHyphensButTheTextReaderDoesNot)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression("a'-b");
    EXPECT_EQ(item->Expression(), QString::fromUtf16(u"a\u2019\u2013b"));

    // Stored data written by other tools may hold the ASCII characters.
    QByteArray buffer(TFontID::Size, '\0');
    TByteWriter w(buffer);
    w.I32(1);
    w.I32(1);
    w.U32(0);
    w.U32(0);
    WriteBufferStr(w, u"a'-b");
    TEquation fromBuffer;
    ASSERT_TRUE(fromBuffer.LoadFromBuffer(buffer));
    EXPECT_EQ(fromBuffer.GetItem(0)->Expression(), QString::fromUtf16(u"a\u2019\u2013b"));

    TEquation fromText;
    qsizetype index = 0;
    ASSERT_TRUE(fromText.ImportFrom(u"0011001100100010004a'-b", index));
    EXPECT_EQ(fromText.GetItem(0)->Expression(), "a'-b");
}

// Loading gives elements no font size, not even from the font record in the buffer. SetFontSize on
// the outer row reaches the nested rows too, so it has to follow a load before the sizes mean
// anything.
TEST_F(EquationForms, RowsReadIntoElementsKeepFontSizeZeroUntilTheRowSetsIt)
{
    TEquation row;
    BuildSample(row);
    const QByteArray buffer = row.SaveToBuffer(TCanvasFont());
    TEquation back;
    ASSERT_TRUE(back.LoadFromBuffer(buffer));
    EXPECT_FLOAT_EQ(back.GetItem(0)->FontSize(), 0);
    EXPECT_FLOAT_EQ(back.GetItem(3)->GetItem(1)->GetItem(0)->FontSize(), 0);
    back.SetFontSize(12);
    EXPECT_FLOAT_EQ(back.GetItem(0)->FontSize(), 12);
    EXPECT_FLOAT_EQ(back.GetItem(3)->GetItem(1)->GetItem(0)->FontSize(), 12);
}

TEST_F(EquationForms, FontRecordCutsTheFamilyAndRoundsTheSize)
{
    TFontID id;
    // Of the 60 letters 50 are kept, the size 12.5 becomes 12, and the underline is not carried
    // into the record although the font has it.
    TEquation::FontToFontID(TCanvasFont{QString(60, u'F'), 12.5f, fsItalic | fsUnderline}, id);
    // The search for the NUL is bounded by the field size, since a name may fill the field without
    // one.
    EXPECT_EQ(qstrnlen(id.ftFaceName.data(), TFontID::FaceNameSize), 50u);
    EXPECT_EQ(id.ftSize, 12);
    EXPECT_EQ(id.ftBold, 0);
    EXPECT_EQ(id.ftItalic, 1);
    EXPECT_EQ(id.ftUnderline, 0);
    QByteArray bytes;
    TByteWriter w(bytes);
    id.Write(w);
    // The record has a fixed length whatever the name is, and the offsets in the buffer form rest
    // on that.
    EXPECT_EQ(bytes.size(), TFontID::Size);

    // A record whose name fills the field without a NUL reads 128 characters.
    TFontID full;
    full.ftFaceName.fill('A');
    full.ftBold = 1;
    full.ftSize = 9;
    TCanvasFont font;
    TEquation::SetFontIDToFont(full, font);
    EXPECT_EQ(font.Family, QString(128, u'A'));
    EXPECT_EQ(font.Style, TFontStyles(fsBold));
    EXPECT_FLOAT_EQ(font.Size, 9);
}

// The header is a 12-byte signature (11 letters and a NUL), a 4-byte version, a 2-byte number and,
// at offset 18, the length of the whole file. That length must match exactly: one byte more or
// less is refused.
TEST_F(EquationForms, EquationFileRoundTripsAndChecksItsHeader)
{
    TEquation row;
    row.Add(Text("x"));
    const QString name = test::OutputPath("equation.jeq");
    ASSERT_TRUE(row.SaveToFile(name, TCanvasFont{QStringLiteral("Arial"), 12, {}}));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_EQ(bytes.left(12), QByteArray("JOVEquation", 12));
    TByteReader header(bytes);
    header.Skip(12);
    EXPECT_EQ(header.U32(), EquationVersion2);
    EXPECT_EQ(header.U16(), 1);
    EXPECT_EQ(header.U32(), uint32_t(bytes.size()));

    TEquation back;
    TCanvasFont font;
    ASSERT_TRUE(back.LoadFromFile(name, &font));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetItem(0)->Expression(), "x");
    EXPECT_EQ(font.Family, "Arial");

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"length field off by one", [](QByteArray& b) { b[18] = char(b[18] + 1); }},
        {"one byte more than the length field", [](QByteArray& b) { b.append('\0'); }},
        {"wrong signature", [](QByteArray& b) { b[0] = 'K'; }},
        {"header only", [](QByteArray& b) { b.truncate(26); }},
        {"empty", [](QByteArray& b) { b.clear(); }},
    };
    // Each case damages a fresh copy and overwrites the same file. A refused file leaves the row
    // loaded before untouched, whereas LoadFromBuffer keeps the part it could read from damaged
    // data.
    for (const Case& k : cases) {
        QByteArray damaged = bytes;
        k.damage(damaged);
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        out.close();
        EXPECT_FALSE(back.LoadFromFile(name)) << k.name;
        EXPECT_EQ(back.Count(), 1) << k.name << ": the row stays as it was";
    }
    EXPECT_FALSE(back.LoadFromFile(test::OutputPath("no such file.jeq")));
}

// A length that is not three digits counts as 0, so "abc12" gives 0 and moves on by 3. A number
// that cannot be read, or is too big for 32 bits like the eleven nines, is also 0, but its whole
// field is skipped: 3 + 11 = 14. Only text that ends too early is an error.
TEST(EquationTextFields, IntegersThatAreNoNumbersReadAsZeroAndTheReadingGoesOn)
{
    struct Case {
        const char* text;
        int32_t value;
        qsizetype advance;
        const char* error;  // empty: the reader is still good
    };
    const Case cases[] = {
        {"00212", 12, 5, ""},
        {"002-5", -5, 5, ""},
        {"0010", 0, 4, ""},
        {"000", 0, 3, ""},
        {"abc12", 0, 3, ""},
        {"-0112", 0, 3, ""},
        {"0021x", 0, 5, ""},
        {"002--", 0, 5, ""},
        {"01199999999999", 0, 14, ""},
        {"005123", 123, 8, "character 3: text ends inside a field of 5 characters"},
        {"00", 0, 3, "character 0: text ends inside a field of 3 characters"},
        {"", 0, 3, "character 0: text ends inside a field of 3 characters"},
    };
    for (const Case& k : cases) {
        const QString text = QString::fromLatin1(k.text);
        TTextFormReader r(text, 0);
        EXPECT_EQ(r.ReadTextInt(), k.value) << k.text;
        // The index moves by the announced length even when the text is shorter: "005123" has 6
        // characters and leaves it at 3 + 5 = 8. It may thus lie past the end once there is an
        // error.
        EXPECT_EQ(r.Index(), k.advance) << k.text;
        EXPECT_EQ(r.Error().toStdString(), k.error) << k.text;
    }
}

// Strings are stricter than integers: a bad length is an error here, not a 0. A string cut short
// still returns the characters that were there, so the error has to be checked as well as the
// value.
TEST(EquationTextFields, StringsWithoutALengthOrCutShortFailTheReader)
{
    struct Case {
        const char16_t* text;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {u"005hello", "hello", ""},
        {u"x05hello", "", "character 0: text field length is not three digits"},
        {u"005ab", "ab", "character 3: text ends inside a field of 5 characters"},
    };
    for (const Case& k : cases) {
        TTextFormReader r(QStringView(k.text), 0);
        EXPECT_EQ(r.ReadTextStr(), QString::fromLatin1(k.value)) << k.error;
        EXPECT_EQ(r.Error().toStdString(), k.error);
    }
}

// The lengths of both bad numbers are right, so the reader stays in step: "002xy" and "00312a" are
// skipped whole, the colours become 0, and the second element is read in full with colour 5.
TEST_F(EquationForms, ARowWithABadIntegerReadsItAsZeroAndKeepsTheElementsAfterIt)
{
    // Two text elements; the first one's colour is "xy" and its text colour "12a".
    TEquation row;
    qsizetype index = 0;
    const QString text = QStringLiteral("0012"
                                        "0011"
                                        "002xy"
                                        "00312a"
                                        "001a"
                                        "0011"
                                        "0015"
                                        "0010"
                                        "001b");
    ASSERT_TRUE(row.ImportFrom(text, index)) << row.LastError().toStdString();
    EXPECT_EQ(index, text.size());
    ASSERT_EQ(row.Count(), 2);
    EXPECT_EQ(row.GetItem(0)->Color(), 0u);
    EXPECT_EQ(row.GetItem(0)->TextColor(), 0u);
    EXPECT_EQ(row.GetItem(0)->Expression(), "a");
    EXPECT_EQ(row.GetItem(1)->Color(), 5u);
    EXPECT_EQ(row.GetItem(1)->Expression(), "b");
    EXPECT_EQ(row.LastError(), QString());
}

// Three digits can announce at most 999 characters. The string of 999 is written, while one of
// 1000 turns Ok to false.
TEST(EquationTextFields, WriterRefusesStringsTheLengthFieldCannotHold)
{
    TTextFormWriter w;
    w.WriteTextInt(12);
    w.WriteTextInt(-5);
    w.WriteTextStr(QString(999, u'a'));
    EXPECT_TRUE(w.Ok());
    EXPECT_TRUE(w.Text().startsWith("00212002-5999aaa"));
    w.WriteTextStr(QString(1000, u'a'));
    EXPECT_FALSE(w.Ok());
}

// The limit applies after escaping: each U+01B0 becomes the six characters &#432#, and 170 × 6 =
// 1020. The element "ok" before it would fit, yet neither the target text nor the index may
// change, so a caller never gets half a row.
TEST_F(EquationForms, RowsWithTextsTooLongForTheTextFormAreRefusedWhole)
{
    // 170 letters U+01B0 escape to 1020 characters.
    for (const QString& s : {QString(1000, u'a'), QString(170, QChar(0x01B0))}) {
        TEquation row;
        row.Add(Text("ok"));
        row.Add(Text(s));
        QString text = QStringLiteral("before");
        qsizetype index = 3;
        EXPECT_FALSE(row.ExportTo(text, index));
        EXPECT_EQ(text, "before");
        EXPECT_EQ(index, 3);
    }
}

// The reader returns what stands before the first NUL and drops the 'b' behind it, but still fails
// because 4 of the 10 announced bytes are missing.
TEST_F(EquationForms, StreamTextFieldCutShortEndsAtItsFirstNul)
{
    QByteArray bytes;
    TByteWriter w(bytes);
    w.I32(10);  // 2 × 4 + 2 bytes announced, 6 there: 'a', NUL, 'b'
    w.U16('a');
    w.U16(0);
    w.U16('b');
    TByteReader r(bytes);
    EXPECT_EQ(ReadStreamStr(r), "a");
    EXPECT_FALSE(r.Ok());
}

TEST_F(EquationForms, BuffersCutAnywhereFailCleanly)
{
    TEquation sample;
    BuildSample(sample);
    const QByteArray good = sample.SaveToBuffer(TCanvasFont());
    // The buffer ends in the surplus that text elements count and never write.
    QByteArray rowBytes;
    TByteWriter w(rowBytes);
    sample.SaveRow(w);
    // SaveRow writes the row without the font record, so the record's size is added to find where
    // the real data ends.
    const qsizetype written = TFontID::Size + rowBytes.size();
    ASSERT_LT(written, good.size());
    // Tries each shorter length, including cuts inside the font record, a count or a text. The
    // load after the loop shows that the surplus bytes are not needed.
    for (qsizetype n = 0; n < written; ++n) {
        TEquation row;
        EXPECT_FALSE(row.LoadFromBuffer(good.left(n))) << "cut at " << n;
    }
    TEquation row;
    EXPECT_TRUE(row.LoadFromBuffer(good.left(written)));
}

// Puts a zeroed font record before what the body writes, so the body starts at byte 136, its row
// count ends at 140 and the first element starts there. The offsets in the expected messages are
// counted this way.
QByteArray Buffer(const std::function<void(TByteWriter&)>& body)
{
    QByteArray buffer(TFontID::Size, '\0');
    TByteWriter w(buffer);
    body(w);
    return buffer;
}

// Takes 20 bytes plus 2 for each character, so the element "a" is 22 bytes long. A change to this
// layout moves the byte numbers expected in the damage tests.
void TextElement(TByteWriter& w, const QString& s)
{
    w.I32(1);
    w.U32(0);
    w.U32(0);
    w.I32(141072);
    WriteBufferStr(w, s);
}

// Writes a frame only up to its number of child rows; the caller has to write the rows themselves
// next, each starting with its own count.
void FrameHeader(TByteWriter& w, int32_t rows)
{
    w.I32(FrameId);
    w.U32(0);
    w.U32(0);
    w.I32(141072);
    w.I32(rows);
}

// An element of a known kind stays in the row even when its own fields fail, so three cases keep
// 1. An unknown kind adds nothing, and an impossible count is refused before the first element is
// made, even if a good one follows.
TEST_F(EquationForms, DamagedBuffersFailAndKeepWhatCameBefore)
{
    struct Case {
        const char* name;
        QByteArray buffer;
        int elementsKept;
        const char* error;
    };
    const Case cases[] = {
        {"unknown type id after a good element", Buffer([](TByteWriter& w) {
             // The good element runs from byte 140 to 162 and the bad id takes 4 more, so the
             // message names byte 166: the position after the id, not its start.
             w.I32(2);
             TextElement(w, "a");
             w.I32(5);
             w.U32(0);
             w.U32(0);
         }),
         1, "byte 166: unknown element kind 5"},
        {"negative type id", Buffer([](TByteWriter& w) {
             w.I32(1);
             w.I32(-1);
             w.Zeros(12);
         }),
         0, "byte 144: unknown element kind -1"},
        {"element count beyond the data", Buffer([](TByteWriter& w) {
             w.I32(0x7FFFFFFF);
             TextElement(w, "a");
         }),
         0, "byte 140: 2147483647 elements claimed, more than the data can hold"},
        {"text length beyond the data", Buffer([](TByteWriter& w) {
             w.I32(1);
             w.I32(1);
             w.U32(0);
             w.U32(0);
             w.I32(141072);
             w.I32(0x40000000);
         }),
         1, "byte 160: text of 1073741824 characters runs past the data"},
        {"child row count beyond the data", Buffer([](TByteWriter& w) {
             w.I32(1);
             FrameHeader(w, 0x7FFFFFFF);
         }),
         1, "byte 160: 2147483647 rows claimed, more than the data can hold"},
        {"text count cut short", Buffer([](TByteWriter& w) {
             // The id ends at byte 144 and the two colours at 152. Of the ten zeros 2 are then
             // left, where 4 bytes are wanted.
             w.I32(1);
             w.I32(1);
             w.Zeros(10);
         }),
         1, "byte 152: 4 bytes wanted, 2 left"},
        {"no font record", QByteArray(100, '\0'), 0, "byte 0: font of 136 bytes runs past the data"},
    };
    for (const Case& k : cases) {
        TEquation row;
        EXPECT_FALSE(row.LoadFromBuffer(k.buffer)) << k.name;
        EXPECT_EQ(row.Count(), k.elementsKept) << k.name;
        EXPECT_EQ(row.LastError().toStdString(), k.error) << k.name;
    }
}

// A negative count is taken as 0 and is no error, in the buffer as in the text form, where "002-4"
// is the two-character number -4.
TEST_F(EquationForms, NegativeCountsReadAsEmptyRows)
{
    TEquation row;
    EXPECT_TRUE(row.LoadFromBuffer(Buffer([](TByteWriter& w) { w.I32(-4); })));
    EXPECT_EQ(row.Count(), 0);
    qsizetype index = 0;
    EXPECT_TRUE(row.ImportFrom(u"002-4", index));
    EXPECT_EQ(row.Count(), 0);
}

TEST_F(EquationForms, NestingDeeperThanAnyFormulaIsRefused)
{
    const auto nested = [](int depth) {
        // Each level is a row of one frame with one child row, and that child row is the next
        // level. The last 0 is the count of the innermost, empty row.
        return Buffer([depth](TByteWriter& w) {
            for (int i = 0; i < depth; ++i) {
                w.I32(1);
                FrameHeader(w, 1);
            }
            w.I32(0);
        });
    };
    TEquation row;
    EXPECT_TRUE(row.LoadFromBuffer(nested(60)));
    // The depth limit lies somewhere between 60 and 5000 levels. The refused load still leaves the
    // outermost frame in the row, hence the count of 1.
    EXPECT_FALSE(row.LoadFromBuffer(nested(5000)));
    EXPECT_EQ(row.Count(), 1);
}

TEST_F(EquationForms, MalformedTextFormsGiveWhatCanBeReadWithoutThrowing)
{
    struct Case {
        const char* name;
        const char16_t* text;
        int count;
        const char* error;
    };
    // In the first case four fields of 4 characters come before the string, so its bad length is
    // at 16. In the second, "0010" is a string holding "0"; the next kind field, "003ab", starts
    // at 20, and its content at 23 is one character short. That element has no kind yet, so only
    // the first is kept.
    const Case cases[] = {
        {"non-numeric string length", u"00110011001000100xy5abc", 1,
         "character 16: text field length is not three digits"},
        {"text cut inside a field", u"00120011001000100010003ab", 1,
         "character 23: text ends inside a field of 3 characters"},
        {"unknown kind", u"0012001100100010001x0015", 1, "character 24: unknown element kind 5"},
        {"count beyond the text", u"0049999001100100010001x", 0,
         "character 7: 9999 elements claimed, more than the data can hold"},
    };
    for (const Case& k : cases) {
        TEquation row;
        qsizetype index = 0;
        EXPECT_FALSE(row.ImportFrom(QStringView(k.text), index)) << k.name;
        EXPECT_EQ(row.Count(), k.count) << k.name;
        EXPECT_EQ(row.LastError().toStdString(), k.error) << k.name;
    }
    // Letters for the count are a count of 0: an empty row.
    TEquation row;
    qsizetype index = 0;
    EXPECT_TRUE(row.ImportFrom(u"abc", index));
    EXPECT_EQ(row.Count(), 0);
    EXPECT_EQ(index, 3);
}

// The row and the reader must report the same message, so a caller may ask either one.
TEST_F(EquationForms, DamagedStreamsFailWithTheirReason)
{
    const auto stream = [](const std::function<void(TByteWriter&)>& body) {
        QByteArray bytes;
        TByteWriter w(bytes);
        body(w);
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // Six 4-byte numbers put the text of the first case at byte 24. The 2 bytes of 'a' are taken
    // before the reader stops, so the message says 26; the buffer form instead reports the place
    // where its text starts.
    const Case cases[] = {
        {"text field longer than the data", stream([](TByteWriter& w) {
             w.I32(1);
             w.I32(1);
             w.U32(0);
             w.U32(0);
             w.U32(0);
             w.I32(40);
             w.U16('a');
         }),
         "byte 26: text of 40 bytes runs past the data"},
        {"unknown kind", stream([](TByteWriter& w) {
             w.I32(1);
             w.I32(7);
             w.Zeros(12);
         }),
         "byte 8: unknown element kind 7"},
        {"cut inside the count", QByteArray(3, '\0'), "byte 0: 4 bytes wanted, 3 left"},
    };
    for (const Case& k : cases) {
        TEquation row;
        TByteReader r(k.bytes);
        EXPECT_FALSE(row.Read(r)) << k.name;
        EXPECT_EQ(row.LastError().toStdString(), k.error) << k.name;
        EXPECT_EQ(r.Error(), row.LastError()) << k.name;
    }
}

// A second registration is refused and changes nothing a caller relies on here: ids 19 and 21
// still make their kinds. A null maker is refused too, and an id without a kind gives a null
// pointer rather than an element.
TEST(EquationFactoryRegistry, TextKindsRegisterOnceUnderTheirIds)
{
    TEquationFactory factory;
    EXPECT_TRUE(RegisterTextElements(factory));
    EXPECT_EQ(factory.TypeIds(), (std::vector<int32_t>{1, 19, 21}));
    EXPECT_FALSE(RegisterTextElements(factory));
    EXPECT_FALSE(factory.Add(2, nullptr));
    EXPECT_EQ(factory.CreateBlank(2), nullptr);
    EXPECT_EQ(factory.CreateBlank(19)->ItemStyle(), 19);
    EXPECT_NE(dynamic_cast<TEQSimpleValue*>(factory.CreateBlank(21).get()), nullptr);
}

// A kind is known by its maker function and is written under one id; old ids serve only for
// reading. An element made from old id 50 therefore reports 1. An id already taken cannot become
// another kind's old id, and a kind that was not added has id 0.
TEST(EquationFactoryRegistry, AKindHasOneNumberToBeWrittenUnder)
{
    TEquationFactory factory;
    const TEquationItemMaker text = &TEquationItem::CreateBlank<TEQSimpleExpression>;
    EXPECT_FALSE(factory.AddOldId(50, text)) << "an old id needs its kind added first";
    ASSERT_TRUE(factory.Add(1, text));
    EXPECT_FALSE(factory.Add(7, text)) << "a second number to write would make the kind ambiguous";
    ASSERT_TRUE(factory.AddOldId(50, text));
    EXPECT_FALSE(factory.AddOldId(1, &TEquationItem::CreateBlank<TEQSimpleValue>));
    EXPECT_EQ(factory.TypeIdOf(text), 1);
    EXPECT_EQ(factory.TypeIdOf(&TEquationItem::CreateBlank<TEQSimpleValue>), 0);
    EXPECT_EQ(factory.CreateBlank(50)->ItemStyle(), 1);
    EXPECT_EQ(factory.TypeIds(), (std::vector<int32_t>{1, 50}));
    // What the editor path makes carries the number of the program's factory.
    EXPECT_EQ(TEquationItem::Create<TEQSimpleValue>()->ItemStyle(), 21);
}

}  // namespace
}  // namespace kv
