/*
 * Checks a label's settings, its stored record, its size and the way it shows its text. Settings
 * arrive by two routes, by number through Set and by name through the property text, and the two
 * accept different values in places. A label draws either directly or through a text picture, and
 * a setting may switch it to the picture without a later one switching it back. Several tests
 * therefore compare pictures or layout counts before and after a change, so the order of their
 * steps matters.
 */
#include "objects/interactive/label/dg_obj_label.h"

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/label_support.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/property_names.h"
#include "scene/scene/object_registry.h"
#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::AddLabel;
using test::Number;
using test::Set;
using test::TFakeScene;

TEST(Label, ANewLabelHasItsDefaults)
{
    TDGObjLabel label;
    EXPECT_EQ(label.Style(), TDGObjLabel::Kind);
    EXPECT_EQ(label.ID(), -1);
    EXPECT_EQ(Number(label, pnSize), 14);
    EXPECT_EQ(Number(label, pnWrapText), 1);
    EXPECT_EQ(Number(label, pnLineWidth), 2);
}

TEST(Label, ShowsItsValueWithTheDecimalSeparator)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("chữ"));
    EXPECT_EQ(label->DisplayText(), QStringLiteral("chữ"));
    Set(*label, pnUseValue, 1);
    Set(*label, pnValue, 2.5);
    // Set by number, only the first character is kept, and the empty string below leaves the
    // earlier "a" in place.
    Set(*label, pnDecimalSepChar, 0, QStringLiteral("ab"));
    EXPECT_EQ(label->DisplayText(), QStringLiteral("2a5"));
    Set(*label, pnDecimalSepChar, 0, QString());
    EXPECT_EQ(label->DisplayText(), QStringLiteral("2a5"));
    // The stored text keeps the whole separator.
    label->SetPropFromText(u"DecimalSepChar", u"ab");
    EXPECT_EQ(label->DisplayText(), QStringLiteral("2ab5"));
    label->SetPropFromText(u"DecimalSepChar", u"");
    Set(*label, pnValue, 1.0 / 3);
    // An empty stored separator shows as a comma, unlike an empty one through Set. The value is
    // written with 15 significant digits.
    EXPECT_EQ(label->DisplayText(), QStringLiteral("0,333333333333333"));
}

TEST(Label, ScriptsTakeOnlyLineWidthsAboveOneButTheStoredTextTakesAny)
{
    TDGObjLabel label;
    // The value 1 is refused and the default of 2 stays; the same 1 is accepted from the stored
    // text below.
    Set(label, pnLineWidth, 1);
    EXPECT_EQ(Number(label, pnLineWidth), 2);
    label.SetPropFromText(u"LineWidth", u"1");
    EXPECT_EQ(Number(label, pnLineWidth), 1);
}

TEST(Label, AStoredScaleOrCentreThatDoesNotReadTakesItsDefault)
{
    const struct {
        const char16_t* Key;
        uint16_t Number;
        double Default;
    } cases[] = {
        {u"ScaleX", 216, 1},    {u"ScaleY", 217, 1},    {u"CenterX", 355, 0.5},
        {u"CenterY", 356, 0.5}, {u"AutoScale", 416, 1},
    };
    for (const auto& c : cases) {
        TDGObjLabel label;
        // 0.25 is none of the defaults, so the check can tell a reset from a value that was simply
        // left alone.
        Set(label, c.Number, 0.25);
        label.SetPropFromText(QStringView(c.Key), u"x");
        EXPECT_EQ(Number(label, c.Number), c.Default) << QStringView(c.Key).toString().toStdString();
    }
}

TEST(Label, ARecordRoundTripsEverySetting)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Bài 3: Phân số"));
    label->SetPropsFromText(
        u"UseValue:1\rValue:2.25\rFontSize:20\rItalic:1\rFontColor:$000000FF\rShadow:1\rSOffset:3\r"
        u"Align:2\rVAlign:1\rDecimalSepChar:;\rRegion:1.00,2.00,300.00,400.00\rAngle:12.50\r"
        u"ScaleX:1.50\rSkew:1\rOrient:1\rSkewDis:20.00\rFill:1\rFillColor:$00112233\rBorderSize:3\r"
        u"RoundSize:4\rUseFraction:1\rLineWidth:3\rAlphaSens:1\r");
    const QString text = label->PropsToText();

    QByteArray data;
    TByteWriter out(data);
    ASSERT_TRUE(label->Write(out));
    TByteReader in(data);
    // Write puts three bytes in front, an I16 and a U8, that Read does not consume. The caller has
    // to take them first, or everything after them is read out of place.
    in.I16();
    in.U8();
    auto copy = CreateBlankObject<TDGObjLabel>();
    ASSERT_TRUE(copy->Read(scene, nullptr, in, 0));
    EXPECT_EQ(copy->PropsToText(), text);
    // The value 2.25 with the stored separator ";" shows as "2;25", so the settings work together
    // after reading and do not merely compare equal as text.
    EXPECT_EQ(static_cast<TDGObjLabel&>(*copy).DisplayText(), QStringLiteral("2;25"));

    auto clone = CreateBlankObject<TDGObjLabel>();
    clone->CopyFrom(*label);
    // The name is given by hand, so the comparison does not rely on CopyFrom to carry it over.
    clone->SetObjName(label->ObjName());
    EXPECT_EQ(clone->PropsToText(), text);
}

TEST(Label, AStoredRecordReadsWithItsSettingsAndACutOneFailsWithItsReason)
{
    const QByteArray data = test::DataFile(QStringLiteral("interactive_records/label.bin"));
    // An empty file would let the cut cases fail for the wrong reason.
    ASSERT_FALSE(data.isEmpty());
    TFakeScene scene;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"whole", data, true},
        {"cut inside the property text", data.left(data.size() - 10), false},
        {"cut right after the length of the property text", data.left(9), false},
    };
    for (const Case& c : cases) {
        TByteReader in(c.bytes);
        // Skips the same three leading bytes that the round trip above reads as an I16 and a U8.
        in.Skip(3);
        auto label = CreateBlankObject<TDGObjLabel>();
        EXPECT_EQ(label->Read(scene, nullptr, in, 0), c.ok) << c.name;
        if (!c.ok) {
            // The reason is asked for with the reader that failed, before anything else uses it.
            EXPECT_TRUE(label->ReadFailure(in).contains(QStringLiteral("runs past the data"))) << c.name;
            continue;
        }
        auto& read = static_cast<TDGObjLabel&>(*label);
        // DisplayText returns the markup as it is stored; "~B" and "~b" are not stripped.
        EXPECT_EQ(read.DisplayText(), QStringLiteral("Bài 3: ~B3/4~b + 1/2"));
        EXPECT_EQ(read.Width(), 200);
        EXPECT_EQ(Number(read, pnScaleX), 1.5);
        read.BeforePlay();
        EXPECT_NE(read.TextPicture(), nullptr) << "a turned label draws through its picture";
    }
}

TEST(Label, ABitmapFontLabelDrawsDirectlyUntilItIsTransformed)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("12"));
    Set(*label, pnWrapText, 0);
    Set(*label, pnUseDibFont, 1);
    EXPECT_TRUE(label->CanDrawDirect());
    EXPECT_EQ(label->TextPicture(), nullptr);
    EXPECT_EQ(label->DibObject(), nullptr);

    // A scaled label cannot be drawn directly, so the picture appears as soon as the setting
    // changes.
    Set(*label, pnScaleX, 1.5);
    ASSERT_NE(label->TextPicture(), nullptr);
    EXPECT_EQ(label->DibObject(), label->TextPicture());
    Set(*label, pnScaleX, 1);
    EXPECT_NE(label->TextPicture(), nullptr) << "a picture stays until the mode is decided again";
    // This call decides the mode again. Setting the scale back to 1 is not enough to drop the
    // picture.
    label->PrepareTextImage();
    EXPECT_EQ(label->TextPicture(), nullptr);

    // A platform font, a long text or wrapping always needs the picture.
    Set(*label, pnText, 0, QStringLiteral("mười hai nghìn"));
    // The scale is 1 again, wrapping is off and the bitmap font is still chosen, so the length of
    // the text alone rules out direct drawing.
    EXPECT_FALSE(label->CanDrawDirect());
}

TEST(Label, AutoSizeFitsTheTextAndKeepsTheSizeForAnEmptyText)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Học sinh lớp 5"), 10, 10);
    Set(*label, pnWrapText, 0);
    Set(*label, pnAutoSize, 1);
    // The 4 is a margin of 2 pixels on each side.
    const int32_t width = label->LabelTextWidth() + 4;
    const int32_t height = label->LabelTextHeight() + 4;
    // The label starts 10 wide, so this shows that it grew and that the measured width is not near
    // zero.
    EXPECT_GT(width, 30);
    EXPECT_EQ(label->Width(), width);
    EXPECT_EQ(label->Height(), height);
    // Without the exception for empty text the label would shrink to its margins, 4 × 4.
    Set(*label, pnText, 0, QString());
    EXPECT_EQ(label->Width(), width);
    EXPECT_EQ(label->Height(), height);
}

TEST(Label, ALabelLargerThanATextPictureCanBeShowsNothingAndAllocatesNothing)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Bài 1"));
    ASSERT_FALSE(label->TextPicture()->IsEmpty());
    // As a broken record sets it: a picture of this size would take gigabytes.
    label->SetPropsFromText(u"Width:100000\rHeight:90000\r");
    label->BeforePlay();
    // The picture object still exists and is merely empty, so code that uses it has to test
    // IsEmpty as well as null.
    ASSERT_NE(label->TextPicture(), nullptr);
    EXPECT_TRUE(label->TextPicture()->IsEmpty());
    TDGDibContext context(64, 64);
    ASSERT_TRUE(context.BeginScene());
    // Nothing is read back: the point is that drawing with an empty picture passes without
    // trouble.
    label->DrawStep(context, nullptr);
    context.EndScene();
    label->SetSize(120, 30);
    EXPECT_EQ(label->TextPicture()->Width(), 120) << "a sound size shows the text again";
}

TEST(Label, TextIsLaidOutOnceAcrossUnchangedFrames)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Tính ~B3/4 + 1/2~b"));
    label->BeforePlay();
    // Counted after BeforePlay, so the layouts made while setting up stay out of the comparison.
    const int layouts = label->TextLayouts();
    EXPECT_GE(layouts, 1);
    TDGDibContext context(640, 480);
    ASSERT_TRUE(context.BeginScene());
    for (int frame = 0; frame < 100; ++frame) {
        label->ActionStep(context, false);
        label->DrawStep(context, nullptr);
    }
    EXPECT_EQ(label->TextLayouts(), layouts);
    Set(*label, pnText, 0, QStringLiteral("Đúng rồi!"));
    label->DrawStep(context, nullptr);
    // One layout in all for the new text: the draw after the change adds none of its own.
    EXPECT_EQ(label->TextLayouts(), layouts + 1);
    context.EndScene();
}

TEST(Label, AnAlphaSensitiveLabelMissesClicksOnItsTransparentMargin)
{
    TFakeScene scene;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Bấm"), 200, 40);
    label->SetPosition(100, 100);
    label->SetPropsFromText(u"Align:0\rAlphaSens:1\r");
    label->ChangeSensitive(true);
    // Rendered before SensRegion is read, as the region depends on where the text was laid out.
    label->RenderText();
    const TRectF region = label->SensRegion();
    EXPECT_LT(region.Right, 100) << "the text ends well before the label does";
    // SensRegion is relative to the label, so its middle is shifted by the label's position, (100,
    // 100).
    EXPECT_TRUE(label->PtInObject(100 + (region.Left + region.Right) / 2, 100 + (region.Top + region.Bottom) / 2));
    // (180, 20) is inside the 200 × 40 label but right of the text, which ends before 100. With
    // AlphaSens off, the same point counts as a hit below.
    EXPECT_FALSE(label->PtInObject(100 + 180, 100 + 20));

    label->SetPropFromText(u"AlphaSens", u"0");
    label->RenderText();
    EXPECT_TRUE(label->PtInObject(100 + 180, 100 + 20));
}

TEST(Label, APictureOfVietnameseTextWithMarkupAndAFraction)
{
    TFakeScene scene;
    scene.IsDesigning = false;
    TDGObjLabel* label = AddLabel(scene, QStringLiteral("Tiếng Việt: ~Bđầy đủ dấu~b ở đây"), 360, 60);
    // The colours read blue, green, red: the fill $00503010 has red 16, green 48 and blue 80, and
    // the border $0000FFFF is yellow.
    label->SetPropsFromText(u"Fill:1\rFillColor:$00503010\rBorderSize:2\rBorderColor:$0000FFFF\rRoundSize:8\r"
                            u"Shadow:1\rFontSize:18\r");
    label->RenderText();
    ASSERT_NE(label->TextPicture(), nullptr);
    // The test asks only that a picture exists and can be saved; how the accents and the bold text
    // look has to be judged from the file.
    EXPECT_TRUE(label->TextPicture()->Image().save(test::OutputPath(QStringLiteral("label_vietnamese.png"))));

    TDGObjLabel* fraction = AddLabel(scene, QStringLiteral("x = 3/4 + 1/2"), 300, 60);
    fraction->SetPropsFromText(u"UseFraction:1\rWrapText:0\rFontSize:18\rAlign:0\rFontColor:$00402000\rFill:1\r"
                               u"FillColor:$00F0FFFF\r");
    fraction->RenderText();
    ASSERT_NE(fraction->TextPicture(), nullptr);
    EXPECT_TRUE(fraction->TextPicture()->Image().save(test::OutputPath(QStringLiteral("label_fraction.png"))));
}

}  // namespace
}  // namespace kv
