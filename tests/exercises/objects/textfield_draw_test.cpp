// The answer text field's layout and drawing in a played scene: wrapping and
// cutting in its real fonts, the caret from keys and from the pointer, the
// setters that lay out or only render, the blink of one-character mode, and
// a picture of what it draws.
#include "textfield_scene.h"

#include "graphics/font/dib_font.h"
#include "graphics/font/dib_font_builder.h"
#include "graphics/font/font_manager.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "platform/rounding.h"
#include "scene/caret/dib_caret.h"
#include "scene/object/property_names.h"

#include <QPainter>

namespace kv::test {
namespace {

constexpr uint16_t vkEnd = 35, vkHome = 36, vkUp = 38, vkDown = 40;
// The field of w × h with the property lines.
std::function<void(TDGObjTextfield&)> Sized(int w, int h, const char16_t* props = u"")
{
    return [=](TDGObjTextfield& f) {
        f.SetSize(w, h);
        f.SetPropsFromText(props);
    };
}

struct TTextfieldDrawing : TTextfieldScene {};

const QString Sentence = QStringLiteral("một hai ba bốn năm sáu bảy tám chín mười mười một mười hai");

TEST_F(TTextfieldDrawing, AWrappedFieldHoldsTheLinesItsHeightAllowsAndLosesTheRest)
{
    // Lines of 20 pixels and a border of 1: room for two lines.
    auto& field = LoadField(Sized(120, 42));
    field.SetLineHeight(20, true);
    field.SetText(Sentence);
    ASSERT_EQ(field.Lines().size(), 2u);
    EXPECT_TRUE(Sentence.startsWith(field.Text()));
    EXPECT_LT(field.Text().size(), Sentence.size());
    // Cut at a word: the word that would start a third line went with the rest.
    EXPECT_TRUE(field.Text().endsWith(u' '));
    EXPECT_EQ(field.Lines()[1].Start, field.Lines()[0].Text.size());
    const QString kept = field.Text();
    Type(QStringLiteral(" mười một mười hai"));
    EXPECT_EQ(field.Lines().size(), 2u) << "typing on never makes a third line";
    EXPECT_TRUE(field.Text().startsWith(kept));
}

TEST_F(TTextfieldDrawing, ASingleLineIsCutAtItsWidth)
{
    auto& field = LoadField(Sized(80, 24));
    field.SetValue(pnWrapText, 0, {}, nullptr);
    field.SetText(Sentence);
    EXPECT_TRUE(Sentence.startsWith(field.Text()));
    EXPECT_LT(field.Text().size(), Sentence.size());
    EXPECT_LE(Number(field, pnTextWidth), 80 - 4);
    ASSERT_EQ(field.Lines().size(), 1u);
}

TEST_F(TTextfieldDrawing, TextWidthAndHeightReadTheFieldsFont)
{
    auto& field = LoadField(Sized(200, 40));
    field.SetText(QStringLiteral("ab"));
    const double two = Number(field, pnTextWidth);
    field.SetText(QStringLiteral("abab"));
    EXPECT_GT(two, 0);
    EXPECT_NEAR(Number(field, pnTextWidth), 2 * two, 1);
    EXPECT_GT(Number(field, pnTextHeight), 0);
    field.SetLineHeight(12, false);
    EXPECT_EQ(Number(field, pnTextHeight), 16) << "points to pixels";
    field.SetLineHeight(12, true);
    EXPECT_EQ(Number(field, pnTextHeight), 12);
}

TEST_F(TTextfieldDrawing, FramesDrawTheRenderedPictureAndLayNothingOut)
{
    auto& field = LoadField(Sized(200, 40));
    Type(QStringLiteral("điểm"));
    ASSERT_NE(field.TextPicture(), nullptr);
    EXPECT_EQ(field.TextPicture()->Width(), 200);
    EXPECT_EQ(field.TextPicture()->Height(), 40);
    const int layouts = field.TextLayouts();
    Frames(5);
    EXPECT_EQ(field.TextLayouts(), layouts);
    ExpectShownAsDrawn();
}

TEST_F(TTextfieldDrawing, ANegativeBorderDrawsNoBox)
{
    auto& field = LoadField(Sized(100, 30, u"BorderSize:-2\r"));
    const QImage& picture = field.TextPicture()->Image();
    for (const QPoint p : {QPoint(50, 15), QPoint(0, 15), QPoint(99, 29)})
        EXPECT_EQ(qAlpha(picture.pixel(p)), 0) << "no fill and no frame at " << p.x() << "," << p.y();
}

TEST_F(TTextfieldDrawing, FontSettersLayOutAgainAndLookSettersOnlyRender)
{
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        const char16_t* Text;
        bool LaysOut;
    } cases[] = {
        {"font size", 96, 20, u"", true},
        {"font name", 92, 0, u"Arial", true},
        {"bold", 93, 0, u"", true},
        {"italic", 94, 1, u"", true},
        {"wrap", pnWrapText, 0, u"", true},
        {"bitmap font on", 98, 1, u"", false},
        {"fill colour", 136, 0x00FF00, u"", false},
        {"text colour", 137, 0x0000FF, u"", false},
        {"border size", 141, 3, u"", false},
        {"alignment", 142, 2, u"", false},
        {"round size", 441, 6, u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextfieldScene h;
        auto& field = h.LoadField(Sized(200, 40));
        h.Type(QStringLiteral("abc"));
        const int layouts = field.TextLayouts();
        const QImage before = field.TextPicture()->Image();
        field.SetValue(c.Number, c.Value, QString::fromUtf16(c.Text), nullptr);
        EXPECT_EQ(field.TextLayouts() > layouts, c.LaysOut);
        EXPECT_NE(field.TextPicture()->Image(), before) << "the picture shows the change";
        field.SetValue(c.Number, c.Value, QString::fromUtf16(c.Text), nullptr);
        EXPECT_EQ(field.TextLayouts() > layouts, c.LaysOut) << "the same value again does nothing more";
    }
}

TEST_F(TTextfieldDrawing, CaretKeysMoveBetweenTheLaidOutLines)
{
    auto& field = LoadField(Sized(70, 200));
    Type(QStringLiteral("aaa bbb ccc"));
    const TTextfieldLines lines = field.Lines();
    ASSERT_GE(lines.size(), 2u);
    const qsizetype last = lines.back().Start;
    field.KeyDown(vkHome, 0);
    EXPECT_EQ(field.CharPos(), last);
    field.KeyDown(vkUp, 0);
    EXPECT_EQ(field.CharPos(), lines[lines.size() - 2].Start);
    field.KeyDown(vkEnd, 0);
    EXPECT_EQ(field.CharPos(), lines[lines.size() - 2].End() - 1) << "before the space of a wrapped line";
    field.KeyDown(vkDown, 0);
    EXPECT_EQ(LineOfCharPos(lines, field.CharPos()), int(lines.size()) - 1);
    field.KeyDown(vkEnd, 0);
    EXPECT_EQ(field.CharPos(), field.Text().size());
}

TEST_F(TTextfieldDrawing, ThePointerPlacesTheCaretAndTheScenesCaretFollows)
{
    auto& field = LoadField(Sized(70, 200));
    Type(QStringLiteral("aaa bbbbbbbb"));
    ASSERT_GE(field.Lines().size(), 2u);
    const int lineHeight = int(Number(field, pnTextHeight));
    // The left edge of the second line: its start.
    EXPECT_TRUE(field.MouseDown(20 + 3, 10 + float(lineHeight) * 1.5f));
    EXPECT_EQ(field.CharPos(), field.Lines()[1].Start);
    const TDibCaret& caret = Scene().Caret();
    EXPECT_EQ(caret.Owner(), &field);
    EXPECT_EQ(caret.X(), 1 + field.CaretPos().x() + 2);
    EXPECT_EQ(caret.Y(), RoundHalfEven(Number(field, pnTextHeight)));
    // Right of the first line, which is not the last: the end of the text.
    EXPECT_TRUE(field.MouseDown(20 + 68, 10 + 2));
    EXPECT_EQ(field.CharPos(), field.Text().size());
    // A turned field maps the point back: its middle is where it was.
    field.SetValue(125, 180, {}, nullptr);
    EXPECT_TRUE(field.MouseDown(20 + 68, 10 + 200 - 2));
    EXPECT_EQ(field.CharPos(), 0) << "turned half round, the bottom right is the top left";
}

TEST_F(TTextfieldDrawing, TheCaretEndsTheTextUnderEachAlignment)
{
    // A box of 200 with a border of 4 holds text from 6 to 194: the caret
    // ends the text where it is drawn.
    const struct {
        const char16_t* Props;
        double (*End)(double width);
    } cases[] = {
        {u"BorderSize:4\rAlign:0\r", [](double width) { return 6 + width; }},
        {u"BorderSize:4\rAlign:1\r", [](double width) { return 100 + width / 2; }},
        {u"BorderSize:4\rAlign:2\r", [](double) { return 194.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Props).toStdString());
        TTextfieldScene h;
        auto& field = h.LoadField(Sized(200, 40, c.Props));
        h.Type(QStringLiteral("điểm"));
        EXPECT_NEAR(h.Scene().Caret().X(), c.End(Number(field, pnTextWidth)), 0.5);
    }
}

TEST_F(TTextfieldDrawing, OneCharModeBlinksItsFrameWhileFocused)
{
    auto& field = LoadField(Sized(40, 40, u"OneChar:1\r"));
    Type(QStringLiteral("ă"));
    Frames(1);
    const QImage first = Shown().copy(20, 10, 40, 40);
    Frames(3);
    EXPECT_NE(Shown().copy(20, 10, 40, 40), first) << "the frame fades and moves in";
    Scene().SetFocus(nullptr);
    Frames(1);
    const QImage unfocused = Shown().copy(20, 10, 40, 40);
    Frames(3);
    EXPECT_EQ(Shown().copy(20, 10, 40, 40), unfocused) << "no blink without the focus";
    EXPECT_FALSE(Scene().Caret().Visible() && Scene().Caret().Owner() == &field);
}

// A font package of the shared manager that lists only "Verdana", bold at
// 28 pixels (a field's 14 points at the canvas's double size), forgotten
// again at the end so that other tests draw without packages.
struct TVerdanaPackage {
    TVerdanaPackage()
    {
        EXPECT_TRUE(
            WriteFile(Packages.filePath(QStringLiteral("verdana.dfp")),
                      PackageFile("Verdana", {{28, true, false, TaggedFont(28, QStringLiteral("Verdana"))}})));
        FontManager().AutoRegisterPackages(Packages.path());
    }
    ~TVerdanaPackage() { FontManager().AutoRegisterPackages(None.path()); }
    QTemporaryDir Packages;
    QTemporaryDir None;
};

TEST_F(TTextfieldDrawing, AnEditorsFieldTakesItsBitmapFontFromTheFontManager)
{
    TVerdanaPackage package;
    auto& field = LoadField(Sized(200, 40, u"UseDibFont:1\rFontName:Verdana\r"));
    field.FUseExternalDibFont = true;
    field.SetText(QStringLiteral("ab"));
    // The test font's "ab" is 9 pixels wide, here at twice the size.
    EXPECT_EQ(Number(field, pnTextWidth), 4.5);
    EXPECT_FALSE(field.TextPicture()->Image().isNull());
}

// How many pixels of a part of the frame are near a colour.
int Near(const QImage& shown, QRect part, QColor colour)
{
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                90;
        }
    }
    return count;
}

TEST_F(TTextfieldDrawing, APictureOfWrappedVietnameseTheCaretAndABitmapFont)
{
    View = {320, 200};
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("vn.dfu")), TaggedFont(12, QStringLiteral("VnArial"))));
    const auto placeBitmapField = [&](TDGScene& scene) {
        auto& font = Place<TDGObjDibFont>(scene, QStringLiteral("Chu"));
        font.SetPropFromText(u"Filename", u"vn.dfu");
        auto& bitmap = Place<TDGObjTextfield>(scene, QStringLiteral("Bitmap"));
        bitmap.SetPosition(20, 110);
        bitmap.SetSize(180, 40);
        bitmap.SetPropsFromText(u"UseDibFont:1\rFontName:Chu\rFillColor:$00FFE0E0\r");
    };
    auto& field =
        LoadField(Sized(180, 70, u"Color:$000000FF\rFillColor:$00E0FFFF\rBorderSize:2\rBorderColor:$00804000\r"),
                  placeBitmapField);
    Type(QStringLiteral("Điểm của bạn là mười, thật giỏi quá!"));
    auto* bitmap = Obj<TDGObjTextfield>(QStringLiteral("Bitmap"));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->Font(), nullptr) << "the font object's bitmap font";
    bitmap->SetText(QStringLiteral("abc dab cd"));
    field.SetFocus();
    Frames(2);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("textfield_drawn.png"))));
    ASSERT_GE(field.Lines().size(), 2u) << "the sentence wraps";
    EXPECT_EQ(Number(field, 136), 0xE0FFFF) << "Color is the fill colour";
    const QRect box(20, 10, 180, 70);
    EXPECT_GT(Near(shown, box, QColor(255, 0, 0)), 40) << "red text";
    EXPECT_GT(Near(shown, box, QColor(0x00, 0x40, 0x80)), 2 * 180) << "the border all round";
    // The caret, in the blink colour, at the end of the typed text.
    const TDibCaret& caret = Scene().Caret();
    const QRect atCaret(20 + caret.X() - 1, 10 + caret.Y() + 2, 3, 8);
    EXPECT_GT(Near(shown, atCaret, QColor(0xFF, 0x66, 0x66)) + Near(shown, atCaret, QColor(255, 0, 0)), 0);
    // The bitmap font's glyphs, a block of ink for each word of the test
    // font, inside the second field's box.
    const QRect bitmapBox(22, 112, 176, 36);
    EXPECT_GT(bitmapBox.width() * bitmapBox.height() - Near(shown, bitmapBox, QColor(0xE0, 0xE0, 0xFF)), 3 * 20)
        << "bitmap glyphs on the fill";
    ExpectShownAsDrawn();
}

}  // namespace
}  // namespace kv::test
