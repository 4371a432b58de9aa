/*
 * Checks a character format in the forms it takes: the 84-byte stored record, the text form, and
 * the descriptions in English and Vietnamese. One fully filled format, built by Sample, runs
 * through most of the tests, so its values come back as record bytes, as text keys and as the base
 * that the equality cases alter one field at a time. The comparisons leave ftReserved out, so that
 * field is checked apart. Cut records keep what was read and zero the rest, while malformed text
 * falls back to default values.
 */
#include "documents/fonts/font_item.h"
#include "documents/model/record_io.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

// Sets every field, and gives neighbouring fields different values, so that a record read in the
// wrong order or width shows up. The bytes within each colour differ too, which makes a swapped
// byte order visible.
TCharFormat Sample()
{
    TCharFormat f;
    f.ftFaceName.SetText(u"Arial-Condensed");
    f.ftHeight = -12;
    // Together the flags make 0x4B, which the text form writes as decimal 75.
    f.ftAttr = caBold | caItalic | caHotLink | 0x40;
    f.ftColor = 0x00123456;
    f.ftShadow = 2;
    f.ftShadColor = 0x00ABCDEF;
    f.ftScale = 150;
    f.ftScript = -1;
    f.ftUnderline = 14;
    f.ftUnderlineColor = 0x00010203;
    f.ftStrikethrough = 2;
    f.ftStrikeColor = 0x00FEDCBA;
    // The record stores this value, but the text form omits it and equality ignores it.
    f.ftReserved = 77;
    return f;
}

TEST(CharFormat, TheStoredRecord)
{
    EXPECT_EQ(RecordBytes<TCharFormat>(), 84);
    QByteArray bytes;
    TByteWriter out(bytes);
    TFontItem(Sample()).Write(out);
    ASSERT_EQ(bytes.size(), 84);
    EXPECT_EQ(bytes.left(16), QByteArray("Arial-Condensed\0", 16));
    TByteReader in(bytes);
    // The name field takes 51 bytes: up to 50 characters and a closing zero. The numbers after it
    // are packed without padding and take 33 bytes, so 51 + 33 gives the 84 checked above.
    in.Skip(51);
    EXPECT_EQ(in.I16(), -12);
    EXPECT_EQ(in.U8(), 0x4B);
    EXPECT_EQ(in.U32(), 0x00123456u);
    EXPECT_EQ(in.I16(), 2);
    EXPECT_EQ(in.U32(), 0x00ABCDEFu);
    EXPECT_EQ(in.I16(), 150);
    EXPECT_EQ(in.I16(), -1);
    EXPECT_EQ(in.U16(), 14);
    EXPECT_EQ(in.U32(), 0x00010203u);
    EXPECT_EQ(in.U16(), 2);
    EXPECT_EQ(in.U32(), 0x00FEDCBAu);
    EXPECT_EQ(in.I32(), 77);
    EXPECT_TRUE(in.AtEnd());

    TCharFormat back;
    TByteReader again(bytes);
    ASSERT_TRUE(ReadRecord(again, back));
    EXPECT_TRUE(SameCharFormat(back, Sample()));
    EXPECT_EQ(back.ftReserved, 77);
    TCharFormat cut;
    // Sixty bytes end exactly after ftShadow: 51 for the name, 2 for the height, 1 for the
    // attributes, 4 for the colour and 2 for the shadow. ftShadColor is thus the first field with
    // no data.
    const QByteArray cutBytes = bytes.left(60);
    TByteReader shortIn(cutBytes);
    EXPECT_FALSE(ReadRecord(shortIn, cut));
    EXPECT_EQ(cut.ftFaceName.Text(), u"Arial-Condensed");  // what was there stays, the rest is zero
    EXPECT_EQ(cut.ftShadColor, 0u);
}

TEST(CharFormat, AFaceNameIsCutToItsField)
{
    TCharFormat f;
    // Of these 61 characters the first 50 are kept, so neither the last ten x's nor the y may
    // appear.
    f.ftFaceName.SetText(QString(60, u'x') + QChar(u'y'));
    EXPECT_EQ(f.ftFaceName.Text(), QString(50, u'x'));
    f.ftFaceName.SetText(u"Ân");
    EXPECT_EQ(f.ftFaceName.Text(), u"Ân");
    f.ftFaceName.SetText(u"Đ");
    EXPECT_EQ(f.ftFaceName.Text(), u"?");  // beyond the 8-bit code page
}

TEST(CharFormat, Equality)
{
    struct Case {
        const char* name;
        void (*change)(TCharFormat& f);
        bool same;
    };
    // The sample has a shadow, an underline and a strike-out, so a change to the colour of any of
    // them counts as a difference here.
    const Case cases[] = {
        {"face name in another case", [](TCharFormat& f) { f.ftFaceName.SetText(u"ARIAL-condensed"); }, true},
        {"another face", [](TCharFormat& f) { f.ftFaceName.SetText(u"Arial"); }, false},
        {"height", [](TCharFormat& f) { f.ftHeight = 13; }, false},
        {"an attribute bit", [](TCharFormat& f) { f.ftAttr ^= 0x40; }, false},
        {"colour", [](TCharFormat& f) { f.ftColor = 1; }, false},
        {"scale", [](TCharFormat& f) { f.ftScale = 100; }, false},
        {"script", [](TCharFormat& f) { f.ftScript = 1; }, false},
        {"underline colour", [](TCharFormat& f) { f.ftUnderlineColor = 5; }, false},
        {"strike colour", [](TCharFormat& f) { f.ftStrikeColor = 5; }, false},
        {"shadow colour", [](TCharFormat& f) { f.ftShadColor = 5; }, false},
        {"index", [](TCharFormat& f) { f.ftReserved = 3; }, true},
    };
    for (const Case& c : cases) {
        TCharFormat f = Sample();
        c.change(f);
        // Compared both ways round, since equality must not depend on which format comes first.
        EXPECT_EQ(SameCharFormat(f, Sample()), c.same) << c.name;
        EXPECT_EQ(SameCharFormat(Sample(), f), c.same) << c.name;
    }
    // Both formats are default ones, with no underline, strike-out or shadow, so three differing
    // colours still compare equal.
    TCharFormat plain, other;
    plain.ftUnderlineColor = 1;
    plain.ftStrikeColor = 2;
    plain.ftShadColor = 3;
    EXPECT_TRUE(SameCharFormat(plain, other));  // colours of parts that are not there
}

TEST(CharFormat, TheTextFormReadsBackEqual)
{
    const TFontItem item(Sample());
    // Colours are written red first, while the number holds red in its low byte: 0x00123456
    // becomes 563412. All numbers other than colours are decimal.
    EXPECT_EQ(item.ToText(),
              u"Font(Fontname:Arial-Condensed;Height:-12;Attr:75;Color:563412;Shadow:2;ShadColor:EFCDAB;"
              u"Scale:150;Script:-1;Underline:14;UnderlineColor:030201;Strikethrough:2;StrikeColor:BADCFE)");
    const auto back = TFontItem::InitFromText(item.ToText());
    EXPECT_TRUE(back->CompareWithAttr(Sample()));
    // The text has no key for ftReserved, so the sample's 77 is lost and the field reads 0.
    EXPECT_EQ(back->Format().ftReserved, 0);
}

TEST(CharFormat, ReadingTheTextForm)
{
    struct Case {
        const char16_t* text;
        const char16_t* face;
        int height;
        TColor color;
    };
    // Spaces around a value are dropped, and a colour may start with '#'. A bad entry is skipped
    // without spoiling the others, as Height:9 shows, but a wrong opening word or a missing
    // closing bracket voids the whole text. Even then an item comes back, holding defaults.
    const Case cases[] = {
        {u"Font(Fontname: Arial ; Height : 12 ;Color:#FF0000)", u"Arial", 12, 0x0000FF},
        {u"Font(Height:x;:5;Nothing;Color)", u"", 0, 0},     // no number; no key; no ':'
        {u"Font(height:12;Unknown:3;Height:9)", u"", 9, 0},  // keys are exact
        {u"Fonts(Height:12)", u"", 0, 0},
        {u"Font(Height:12", u"", 0, 0},
        {u"", u"", 0, 0},
    };
    for (const Case& c : cases) {
        const auto item = TFontItem::InitFromText(QString::fromUtf16(c.text));
        const std::string why = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(item->Format().ftFaceName.Text(), QString::fromUtf16(c.face)) << why;
        EXPECT_EQ(item->Format().ftHeight, c.height) << why;
        EXPECT_EQ(item->Format().ftColor, c.color) << why;
    }
}

TEST(CharFormat, Descriptions)
{
    // The height is printed with its sign, and the script of -1 reads as a subscript.
    TCharFormat f = Sample();
    f.ftFaceName.SetText(u"Arial");
    EXPECT_EQ(TFontItem(f).EnglishDescription(),
              u"~BCharacter format:~b\r\n     Font name: Arial; Font size: -12;\r\n     Bold; Italic; Underline; "
              u"Strikethrough; \r\n     Shadow: 2; Scale: 150%; Subscript");
    EXPECT_EQ(TFontItem(f).Description(),
              u"~BĐịnh dạng chữ:~b\r\n     Font chữ: Arial; Cỡ chữ: -12;\r\n     Đậm; Nghiêng; Gạch dưới; "
              u"Gạch giữa; \r\n     Đổ bóng: 2; Co giãn: 150%; Chỉ số dưới");
    TCharFormat plain;
    plain.ftFaceName.SetText(u"Times New Roman");
    plain.ftHeight = 14;
    plain.ftScale = 100;
    // A script of 3 reads as superscript just as 1 would, so it is the sign that picks the word.
    // With no underline or strike-out, their place in the line stays empty between the semicolons.
    plain.ftScript = 3;
    EXPECT_EQ(TFontItem(plain).EnglishDescription(),
              u"~BCharacter format:~b\r\n     Font name: Times New Roman; Font size: 14;\r\n     Regular; ; \r\n"
              u"     No shadow; Scale: 100%; Superscript");
    EXPECT_EQ(TFontItem(plain).Description(),
              u"~BĐịnh dạng chữ:~b\r\n     Font chữ: Times New Roman; Cỡ chữ: 14;\r\n     Bình thường; ; \r\n"
              u"     Không đổ bóng; Co giãn: 100%; Chỉ số trên");
}

TEST(CharFormat, ResettingAFormatWithoutShadowMakesItsShadowColourSilver)
{
    TFontItem item(Sample());
    TCharFormat f = Sample();
    // With the shadow off, the colour given next is replaced by silver, so 0x123 must not be found
    // in the stored format.
    f.ftShadow = 0;
    f.ftShadColor = 0x123;
    item.ResetFont(f);
    EXPECT_EQ(item.Format().ftShadColor, 0xC0C0C0u);
    EXPECT_EQ(item.EmSize(), -12);  // as it was first stored
    EXPECT_EQ(item.EmFontname(), u"Arial-Condensed");
}

}  // namespace
}  // namespace kv
