// Labels that draw with the bitmap font of a font object: finding the font,
// the word under a point, whether more text fits, and the two drawing modes.

#include "objects/interactive/label/dg_obj_label.h"

#include "graphics/draw/dib_context.h"
#include "graphics/font/dib_font.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/label_support.h"
#include "scene/object/property_names.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::AddLabel;
using test::Set;

// The standard test font (space 3, "a" 4, "b" 5, "c" 6, "d" 7 pixels wide,
// lines 8 high) in the scene folder, loaded by the font object "Chu", and a
// label at (100, 50) that names it.
struct TFontLabel : test::TFontFolder {
    TDGObjLabel* Label = nullptr;

    explicit TFontLabel(const QString& text, int width = 200, int height = 40, const char16_t* props = u"")
    {
        EXPECT_TRUE(test::WriteFile(Scene.Folder + "vn.dfu", test::TaggedFont(12, QStringLiteral("VnArial"))));
        Font->SetPropFromText(u"Filename", u"vn.dfu");
        Label = AddLabel(Scene, text, width, height);
        Label->SetPosition(100, 50);
        Label->SetPropsFromText(u"UseDibFont:1\rFontname:chu\rWrapText:0\rAlign:0\r");
        Label->SetPropsFromText(props);
        Label->BeforePlay();
    }
    int Ascent() const { return std::abs(Label->Font()->tmAscent); }
};

TEST(LabelFont, TheWordUnderAPointIsFoundInTheBitmapFontLayout)
{
    // Too narrow for both words: "ab" on the first line, "cd" on the second.
    TFontLabel f(QStringLiteral("ab cd"), 20);
    ASSERT_NE(f.Label->Font(), nullptr);
    const int a = f.Ascent();
    struct Case {
        const char* name;
        int x, y;
        const char* word;
    };
    const Case cases[] = {
        {"first line", 1, a + 2, "ab"},
        {"second line", 8, a + 10, "cd"},
        {"right of the first line's text", 15, a + 2, ""},
        {"above the text, which starts an ascent lower", 1, 0, ""},
        {"below the last line", 1, a + 20, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Label->WordAt(c.x, c.y), QString::fromUtf8(c.word)) << c.name;

    f.Label->SetPropFromText(u"Align", u"2");
    EXPECT_EQ(f.Label->WordAt(18, a + 2), QStringLiteral("ab")) << "right-aligned lines end at the right edge";
    EXPECT_EQ(f.Label->WordAt(1, a + 2), QString());

    TFontLabel platform(QStringLiteral("ab cd"));
    Set(*platform.Label, pnUseDibFont, 0);
    EXPECT_EQ(platform.Label->WordAt(1, a + 2), QString()) << "only bitmap-font labels answer";
}

TEST(LabelFont, MoreTextFitsWhileItStaysInsideTheLabel)
{
    struct Case {
        const char* name;
        int width, height;
        const char16_t* props;
        const char16_t* added;
        bool fits;
    };
    // "ab" is 9 pixels wide, "ab c" 18, "ab cd" 25.
    const Case cases[] = {
        {"nothing to add", 5, 5, u"", u"", true},
        {"one line, narrower", 25, 20, u"", u" c", true},
        {"one line, as wide as the label", 25, 20, u"", u" cd", false},
        {"wrapped into two lines of a 16-pixel label", 22, 16, u"WrapText:1\r", u" cd", true},
        {"wrapped into three lines", 22, 16, u"WrapText:1\r", u" cd ab", false},
    };
    for (const Case& c : cases) {
        TFontLabel f(QStringLiteral("ab"), c.width, c.height, c.props);
        EXPECT_EQ(f.Label->CanAddText(QString::fromUtf16(c.added)), c.fits) << c.name;
    }
}

TEST(LabelFont, AutoSizeFitsTheLaidOutText)
{
    struct Case {
        const char* name;
        const char16_t* props;
        const char* text;
        int width, height;
    };
    // Lines are 8 high; "ab cd" is 25 wide, "a " 7, the fraction "b/c" 12
    // and a space.
    const Case cases[] = {
        {"one line: 2 pixels of margin round it", u"", "ab cd", 29, 12},
        {"wrapped: the width stays", u"WrapText:1\r", "ab cd", 22, 20},
        {"a fraction line is two lines high", u"UseFraction:1\r", "a b/c", 26, 16},
        {"wrapped fractions", u"UseFraction:1\rWrapText:1\r", "a b/c", 22, 16},
        {"an empty text keeps the size", u"", "", 22, 30},
    };
    for (const Case& c : cases) {
        TFontLabel f(QString(), 22, 30, c.props);
        f.Label->SetPropFromText(u"AutoSize", u"1");
        Set(*f.Label, pnText, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(f.Label->Width(), c.width) << c.name;
        EXPECT_EQ(f.Label->Height(), c.height) << c.name;
    }
}

TEST(LabelFont, TheFontObjectIsLookedUpWhenTheFontsChangeAndNeverPerFrame)
{
    TFontLabel f(QStringLiteral("ab"));
    ASSERT_NE(f.Label->Font(), nullptr);
    ASSERT_NE(f.Label->DirectImage(), nullptr);
    TDGDibContext context(640, 480);
    ASSERT_TRUE(context.BeginScene());
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            f.Label->ActionStep(context, false);
            f.Label->DrawStep(context, nullptr);
        }
    };

    int lookups = f.Scene.Lookups;
    const int layouts = f.Label->TextLayouts();
    frames(100);
    EXPECT_EQ(f.Scene.Lookups, lookups);
    EXPECT_EQ(f.Label->TextLayouts(), layouts);

    // A name that finds nothing is not tried again on every frame or render.
    Set(*f.Label, pnFontName, 0, QStringLiteral("Khong"));
    EXPECT_EQ(f.Scene.Lookups, lookups + 1);
    EXPECT_EQ(f.Label->Font(), nullptr);
    EXPECT_EQ(f.Label->DirectImage(), nullptr) << "a direct label without its font draws nothing";
    frames(100);
    Set(*f.Label, pnText, 0, QStringLiteral("ba"));
    EXPECT_EQ(f.Scene.Lookups, lookups + 1);

    // A font object that loads another font tells the scene, and the label
    // finds the font again.
    Set(*f.Label, pnFontName, 0, QStringLiteral("Chu"));
    f.Font->SetValue(pnFilename, 0, QStringLiteral("missing.dfu"), nullptr);
    EXPECT_EQ(f.Label->Font(), nullptr);
    lookups = f.Scene.Lookups;
    f.Font->SetValue(pnFilename, 0, QStringLiteral("VN.DFU"), nullptr);
    EXPECT_EQ(f.Scene.Lookups, lookups + 1);
    ASSERT_NE(f.Label->Font(), nullptr);
    EXPECT_NE(f.Label->DirectImage(), nullptr);
    context.EndScene();
}

TEST(LabelFont, AShortPlainLabelDrawsDirectlyUntilARenderOrATurnNeedsAPicture)
{
    TFontLabel f(QStringLiteral("ab"));
    ASSERT_TRUE(f.Label->CanDrawDirect());
    EXPECT_EQ(f.Label->TextPicture(), nullptr);
    ASSERT_NE(f.Label->DirectImage(), nullptr);

    // Ten characters are too many to draw directly: the render makes the picture.
    Set(*f.Label, pnText, 0, QStringLiteral("abcdabcdab"));
    ASSERT_NE(f.Label->TextPicture(), nullptr);
    EXPECT_EQ(f.Label->DirectImage(), nullptr);
    EXPECT_EQ(f.Label->DibObject(), f.Label->TextPicture());
    Set(*f.Label, pnText, 0, QStringLiteral("ab"));
    EXPECT_NE(f.Label->TextPicture(), nullptr) << "picture mode stays until the mode is decided again";
    f.Label->SetSize(150, 40);
    EXPECT_EQ(f.Label->TextPicture(), nullptr) << "a resize decides again";
    EXPECT_NE(f.Label->DirectImage(), nullptr);

    // A platform font always draws through the picture.
    Set(*f.Label, pnUseDibFont, 0);
    EXPECT_NE(f.Label->TextPicture(), nullptr);
    Set(*f.Label, pnUseDibFont, 1);
    EXPECT_EQ(f.Label->TextPicture(), nullptr);

    // A label set turning gets its picture at once, and renders no more as it turns.
    Set(*f.Label, pnDAngle, 5);
    ASSERT_NE(f.Label->TextPicture(), nullptr) << "a direct image cannot turn";
    TDGDibContext context(640, 480);
    const int layouts = f.Label->TextLayouts();
    for (int tick = 0; tick < 10; ++tick)
        f.Label->Action(context);
    EXPECT_EQ(f.Label->TextLayouts(), layouts);
}

}  // namespace
}  // namespace kv
