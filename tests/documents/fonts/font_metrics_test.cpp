// Font creation and measuring of the font items on the fixed-metric engine,
// whose numbers can be worked out by hand (see fixed_fonts.h).

#include "documents/fixed_fonts.h"
#include "documents/fonts/face_stretch.h"
#include "documents/fonts/font_item.h"

#include <QObject>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FaceFormat;
using test::NewFixedDocument;

// Checks how a font name and character format turn into an engine font, and how the resulting font
// item measures text. Most tests build a fixed-metric document, register a format with SearchFont,
// then read the item from eiFonts and its engine from info->Engines under the same id. Engine
// sizes are in device pixels while item measures are in document pixels, so changing the scale
// should move only the former. State shared through the document, namely its scale, justification
// and font event, has to reach items that already exist; a new scale or event does so through
// RecreateFonts.
TEST(FaceStretch, TheNameAfterTheFirstDashPicksTheWidth)
{
    struct Case {
        const char16_t* name;
        const char16_t* family;
        int stretch;
    };
    // Width names match in any letter case. A suffix that names no width is still cut from the
    // family and leaves the stretch at 100, as "Arial-Black" shows.
    const Case cases[] = {
        {u"Arial", u"Arial", 100},
        {u"Arial-UltraCondensed", u"Arial", 50},
        {u"Arial-ExtraCondensed", u"Arial", 62},
        {u"Arial-Condensed", u"Arial", 75},
        {u"Arial-condensed", u"Arial", 75},
        {u"Arial-SemiCondensed", u"Arial", 87},
        {u"Arial-Narrow", u"Arial", 87},
        {u"Arial-SemiExpanded", u"Arial", 112},
        {u"Arial-EXPANDED", u"Arial", 125},
        {u"Arial-ExtraExpanded", u"Arial", 150},
        {u"Arial-UltraExpanded", u"Arial", 200},
        {u"Arial-Black", u"Arial", 100},
        {u"Arial-", u"Arial", 100},
        // Only the first dash splits: "Semi-Condensed" names no width.
        {u"Times-Semi-Condensed", u"Times", 100},
        {u"-Condensed", u"", 75},
    };
    for (const Case& c : cases) {
        const TFaceStretch face = SplitFaceStretch(QStringView(c.name));
        EXPECT_EQ(face.Family, QStringView(c.family)) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(face.Stretch, c.stretch) << QString::fromUtf16(c.name).toStdString();
    }
}

// At the document's scale 2 a point is 8/3 device pixels.
TEST(FontItem, TheFontFollowsTheFormat)
{
    struct Case {
        const char* name;
        TCharFormat format;
        const char16_t* family;
        double pixelSize;
        int stretch;
        bool bold, italic;
        float baseline, fontHeight, position;
    };
    // The variants are finished before the table is built, because the table copies them.
    TCharFormat bold = FaceFormat(u"Arial-Condensed"), sub = FaceFormat(u"Arial"), super = FaceFormat(u"Arial");
    bold.ftAttr = caBold | caItalic;
    sub.ftScript = -1;
    super.ftScript = 2;
    // 24 points are 32 document pixels, so a shadow of 3 gives a line of 35 while the base line
    // stays at 24.
    TCharFormat shadow = FaceFormat(u"Arial", 24);
    shadow.ftShadow = 3;
    const Case cases[] = {
        {"12 points", FaceFormat(u"Arial"), u"Arial", 32, 100, false, false, 12, 16, 0},
        {"bold, italic and condensed", bold, u"Arial", 32, 75, true, true, 12, 16, 0},
        // Scripts are 4 points smaller: 8 points, 21.33 device pixels.
        {"a subscript is lowered a quarter of its base line", sub, u"Arial", 64.0 / 3, 100, false, false, 8,
         32.0f / 3, 2},
        {"a superscript is raised a third of it", super, u"Arial", 64.0 / 3, 100, false, false, 8, 32.0f / 3,
         -8.0f / 3},
        {"a shadow adds its distance to the line", shadow, u"Arial", 64, 100, false, false, 24, 35, 0},
        // Data with no height still gets a font to measure with.
        {"no height", FaceFormat(u"Arial", 0), u"Arial", 1, 100, false, false, 0.375f, 0.5f, 0},
        {"a script of 3 points",
         [] {
             // Taking 4 points off 3 leaves less than nothing, so the font falls back to 1 device
             // pixel, half a document pixel. The base line is three quarters of that, 0.375, and a
             // third of it is the raise of 0.125.
             TCharFormat f = FaceFormat(u"Arial", 3);
             f.ftScript = 1;
             return f;
         }(),
         u"Arial", 1, 100, false, false, 0.375f, 0.5f, -0.125f},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps entries from earlier cases out of the search.
        const auto info = NewFixedDocument();
        const int id = info->eiFonts->SearchFont(c.format);
        const TFontItem& item = *info->eiFonts->GetFormatItem(id);
        // The engine list runs parallel to the font entries, so the format's id indexes both.
        const TTextEngineFont& font = info->Engines.at(size_t(id))->Font();
        EXPECT_EQ(font.Family, QStringView(c.family)) << c.name;
        EXPECT_DOUBLE_EQ(font.PixelSize, c.pixelSize) << c.name;
        EXPECT_EQ(font.Stretch, c.stretch) << c.name;
        EXPECT_EQ(font.Bold, c.bold) << c.name;
        EXPECT_EQ(font.Italic, c.italic) << c.name;
        EXPECT_FALSE(font.Underline || font.StrikeOut) << c.name;  // drawn by the item, not the font
        EXPECT_FLOAT_EQ(item.Baseline(), c.baseline) << c.name;
        EXPECT_FLOAT_EQ(item.FontHeight(), c.fontHeight) << c.name;
        // A positive position lowers the text and a negative one raises it: 8 / 4 = 2 for the
        // subscript, -8 / 3 for the superscript.
        EXPECT_FLOAT_EQ(item.Position(), c.position) << c.name;
    }
}

TEST(FontItem, TheDocumentsScaleSizesTheFontButNotTheMeasures)
{
    const auto info = NewFixedDocument();
    const int id = info->eiFonts->SearchFont(FaceFormat(u"Arial"));
    const TFontItem& item = *info->eiFonts->GetFormatItem(id);
    // Five letters of 8 and a space of 4 make 44 document pixels, whatever the scale.
    const float atTwo = item.TextWidth(u"Một số");
    info->eiScale = 3;
    // The engine font is rebuilt for the new scale: 12 points * 4/3 * 3 = 48 device pixels. The
    // item reference taken earlier stays usable across the rebuild.
    info->eiFonts->RecreateFonts();
    EXPECT_DOUBLE_EQ(info->Engines.at(size_t(id))->Font().PixelSize, 48);
    EXPECT_FLOAT_EQ(item.TextWidth(u"Một số"), atTwo);
    EXPECT_FLOAT_EQ(item.Baseline(), 12);
}

// The run is measured with an "a" after it, so its trailing spaces count.
TEST(FontItem, ARunMeasuresItsLettersAndSpaces)
{
    const auto info = NewFixedDocument();
    const TFontItem& item = *info->eiFonts->GetFormatItem(info->eiFonts->SearchFont(FaceFormat(u"Arial")));
    struct Case {
        const char16_t* run;
        float width;
    };
    // At 12 points a letter is 8 wide and a space 4, so "Tiếng Việt" is 9 * 8 + 4 = 76. An
    // accented letter counts as one.
    for (const Case c : {Case{u"", 0}, Case{u"a", 8}, Case{u"ab", 16}, Case{u"ab  ", 24}, Case{u"  ab", 24},
                         Case{u" ", 4}, Case{u"Tiếng Việt", 76}}) {
        EXPECT_FLOAT_EQ(item.TextWidth(QStringView(c.run)), c.width) << QString::fromUtf16(c.run).toStdString();
    }
    EXPECT_FLOAT_EQ(item.CharWidth(u'x'), 8);
    EXPECT_FLOAT_EQ(item.CharWidth(u' '), 4);
    EXPECT_FLOAT_EQ(item.TextWidth(u"ab ") - item.TextWidth(u"ab"), item.CharWidth(u' '));
}

// The extra width is shared out as extra / spaces, for example 7 over 2 gives 3.5, but only when
// the extra is positive and there are at least two spaces. The item is fetched before the loop, so
// each new setting must show in an entry that already exists.
TEST(FontItem, JustificationWidensEverySpaceOfTheLine)
{
    const auto info = NewFixedDocument();
    TEditorFonts& fonts = *info->eiFonts;
    const TFontItem& item = *fonts.GetFormatItem(fonts.SearchFont(FaceFormat(u"Arial")));
    struct Case {
        int extra, spaces;
        float perSpace;
    };
    // One space, or nothing to spread, widens nothing.
    for (const Case c :
         {Case{6, 3, 2}, Case{7, 2, 3.5f}, Case{5, 1, 0}, Case{0, 3, 0}, Case{-6, 3, 0}, Case{6, 0, 0}}) {
        fonts.SetFontJustification(c.extra, c.spaces);
        EXPECT_FLOAT_EQ(fonts.JustifySpaceExtra(), c.perSpace) << c.extra << " over " << c.spaces;
        EXPECT_FLOAT_EQ(item.CharWidth(u' '), 4 + c.perSpace);
        EXPECT_FLOAT_EQ(item.TextWidth(u"a b c"), 24 + 2 * (4 + c.perSpace));
        // A trailing space is widened too: 16 for the letters, then 4 plus the share.
        EXPECT_FLOAT_EQ(item.TextWidth(u"ab "), 20 + c.perSpace);
        EXPECT_FLOAT_EQ(item.CharWidth(u'a'), 8);
    }
    // Justification stays in force until it is set again; zeros bring back the plain width of 3 *
    // 8 + 2 * 4 = 32.
    fonts.SetFontJustification(0, 0);
    EXPECT_FLOAT_EQ(item.TextWidth(u"a b c"), 32);
}

TEST(FontItem, TheHostsEventChangesTheFormatBeforeTheFontIsMade)
{
    QObject owner;
    // The owner given here is the object the event later receives as its sender.
    const auto info = NewFixedDocument(&owner);
    TEditorFonts& fonts = *info->eiFonts;
    int calls = 0;
    // The format arrives by reference, so what the handler writes is what the font is made from.
    fonts.OnCreateFont = [&](QObject* sender, TCharFormat& format, TFontItem* item) {
        EXPECT_EQ(sender, &owner);
        EXPECT_NE(item, nullptr);
        ++calls;
        format.ftFaceName.SetText(u"Liberation Sans");
        format.ftHeight = 24;
        format.ftColor = 0x0000FF;
    };
    const int id = fonts.SearchFont(FaceFormat(u"Arial"));
    EXPECT_EQ(calls, 1);
    const TFontItem& item = *fonts.GetFormatItem(id);
    EXPECT_EQ(info->Engines.at(size_t(id))->Font().Family, u"Liberation Sans");
    EXPECT_DOUBLE_EQ(info->Engines.at(size_t(id))->Font().PixelSize, 64);
    // Format and TextColor give the values the handler left, while the Em getters below keep those
    // the entry was searched with.
    EXPECT_EQ(item.Format().ftHeight, 24);
    EXPECT_EQ(item.TextColor(), 0x0000FFu);
    // What was stored stays known.
    EXPECT_EQ(item.EmSize(), 12);
    EXPECT_EQ(item.EmFontname(), u"Arial");
    EXPECT_EQ(item.EmColor(), 0u);

    // The default entry was made before the event was set; RecreateFonts
    // hands the event to every entry.
    EXPECT_DOUBLE_EQ(info->Engines.at(0)->Font().PixelSize, 14 * 8.0 / 3);
    // The count restarts so that only the calls made by RecreateFonts are compared with the number
    // of entries.
    calls = 0;
    fonts.RecreateFonts();
    EXPECT_EQ(calls, fonts.Count());
    EXPECT_DOUBLE_EQ(info->Engines.at(0)->Font().PixelSize, 64);
    // Each entry keeps its one engine.
    EXPECT_EQ(info->Engines.size(), size_t(fonts.Count()));
}

TEST(FontItem, ANewFormatRemakesTheFont)
{
    const auto info = NewFixedDocument();
    TEditorFonts& fonts = *info->eiFonts;
    const int id = fonts.SearchFont(FaceFormat(u"Arial"));
    // This reference is used again after the format changes, which works because the entry is
    // redefined and not replaced.
    TFontItem& item = *fonts.GetFormatItem(id);
    // No other character uses the entry, so it is redefined in place.
    EXPECT_EQ(fonts.GetFormat(id, FaceFormat(u"Arial", 24)), id);
    EXPECT_DOUBLE_EQ(info->Engines.at(size_t(id))->Font().PixelSize, 64);
    EXPECT_FLOAT_EQ(item.TextWidth(u"ab"), 32);
    // The default format is entry 0. Six points are 8 document pixels, so a letter is 4, widened
    // by 125% to 5, and "ab" measures 10.
    fonts.SetDefaultFormat(FaceFormat(u"Arial-Expanded", 6));
    EXPECT_EQ(info->Engines.at(0)->Font().Stretch, 125);
    EXPECT_FLOAT_EQ(fonts.GetFormatItem(0)->TextWidth(u"ab"), 10);
}

// An item parsed from text belongs to no font list and so has no engine to ask; its measures come
// back as 0.
TEST(FontItem, AnItemWithoutItsDocumentMeasuresNothing)
{
    const auto item = TFontItem::InitFromText(u"Font(Fontname:Arial;Height:12)");
    EXPECT_EQ(item->TextWidth(u"abc"), 0);
    EXPECT_EQ(item->CharWidth(u'a'), 0);
    EXPECT_EQ(item->Baseline(), 0);
}

}  // namespace
}  // namespace kv
