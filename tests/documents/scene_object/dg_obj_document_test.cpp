/*
 * Tests one document object from bare settings up to a playing scene. The first group sets
 * properties on an object with no scene and reads them back as numbers, text or record lines. The
 * second works on a scene from the fixture: where a test needs a document's text it writes the
 * memo table first, then loads the scene, then plays it, because the view comes into being at
 * play. From there a property written by a script, a pointer event or a frame tick acts on the
 * view, and the checks read the view's markup, the object's picture and paint count, the bound
 * scroll bar or the rendered frame.
 */
#include "documents/scene_object/document_scene.h"

#include "documents/editor/editor_processor.h"
#include "documents/fonts/font_item.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/zlib_buffer.h"
#include "scene/object/macro_list.h"

#include "scene/object/property_names.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// --- settings, without a scene ---

TEST(DocumentObject, ANewObjectWritesItsSettingsAfterTheBaseLinesInTheirOrder)
{
    TDGObjDocument doc;
    const QStringList lines = PropLinesOf(doc);
    // Keeps the start index below from going negative when fewer lines are written.
    ASSERT_GE(lines.size(), 18);
    // The last 18 lines are compared, so lines the base object writes ahead of them may change
    // without touching this test, while a new, lost or moved setting of the document fails it.
    EXPECT_EQ(lines.mid(lines.size() - 18),
              QStringList({"Scrollbar:", "UseDibFont:0", "UseTemplate:0", "TemplateFile:", "ViewMode:0",
                           "ColWidth:200", "ShowLines:1", "LineColor:$00000000", "ColSpacing:10", "Angle:0.00",
                           "Skew:0", "Orient:0", "SkewDis:0.00", "ODF:", "ODFField:", "RecNo:0",
                           "SelColor:$00A05000", "HighColor:$000000FF"}));
    EXPECT_EQ(doc.Width(), 250);
    EXPECT_EQ(doc.Height(), 300);
    // The paragraph scale is not among the 18 lines above, so its default is read through the
    // property number.
    EXPECT_EQ(Number(doc, pnScaleParagraph), 1);
}

// Scripts are held to the ranges; stored text is taken as it stands.
TEST(DocumentObject, ScriptsAreClampedWhereStoredTextIsNot)
{
    // The rows fix the ranges a script is held to: column width at least 200, spacing 0 to 50,
    // skew -89 to 89, paragraph scale at least 1. A value outside moves to the nearest end, so 70
    // becomes 50 and -95 becomes -89; one inside, such as 320, is kept.
    const struct {
        const char* name;
        uint16_t number;
        double value;
        double stored;
    } scripts[] = {
        {"column width below the least", pnColWidth, 150, 200}, {"column width", pnColWidth, 320, 320},
        {"spacing above the most", pnColSpacing, 70, 50},       {"negative spacing", pnColSpacing, -4, 0},
        {"skew past the steepest", pnSkewDistance, 120, 89},    {"skew the other way", pnSkewDistance, -95, -89},
        {"paragraph scale below 1", pnScaleParagraph, 0.5, 1},  {"paragraph scale", pnScaleParagraph, 1.5, 1.5},
    };
    for (const auto& c : scripts) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row, so that no value set by an earlier row can be read here.
        TDGObjDocument doc;
        Set(doc, c.number, c.value);
        EXPECT_EQ(Number(doc, c.number), c.stored);
    }
    // The same out-of-range values as text come back unchanged: 150, 70 and 120. Text that is no
    // number falls back to a value fixed for its key: 200 for the width, 0 for the view mode and 2
    // for the spacing, which is not the 10 a new object starts with.
    const struct {
        const char* name;
        const char16_t* key;
        const char16_t* value;
        uint16_t number;
        double stored;
    } texts[] = {
        {"column width below the least", u"ColWidth", u"150", pnColWidth, 150},
        {"unreadable column width", u"ColWidth", u"x", pnColWidth, 200},
        {"spacing above the most", u"ColSpacing", u"70", pnColSpacing, 70},
        {"unreadable spacing", u"ColSpacing", u"x", pnColSpacing, 2},
        {"unreadable view mode", u"ViewMode", u"?", pnViewMode, 0},
        {"skew past the steepest", u"SkewDis", u"120", pnSkewDistance, 120},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(c.name);
        TDGObjDocument doc;
        doc.SetPropFromText(c.key, c.value);
        EXPECT_EQ(Number(doc, c.number), c.stored);
    }
    TDGObjDocument doc;
    doc.SetPropFromText(u"RecNo", u"3");
    EXPECT_EQ(Number(doc, pnColSpacing), 10);  // a record without the key keeps the default
}

TEST(DocumentObject, ItsFourEventsAreNamedAndTakeTheirScripts)
{
    TDGObjDocument doc;
    ASSERT_EQ(doc.GetCustomMacroCount(), 4);
    const QStringList names{"OnPageCountChanged", "OnPageChanged", "OnCreateFont", "OnHyperlink"};
    // The prototype adds the script's parameters to the name; an event without parameters has its
    // bare name as prototype.
    const QStringList prototypes{"OnPageCountChanged", "OnPageChanged", "OnCreateFont($Name, $Size, $Color)",
                                 "OnHyperlink($Data, $Text)"};
    // Events are numbered from 1, the lists here from 0, hence the i - 1.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(doc.GetCustomMacroName(i), names[i - 1]);
        EXPECT_EQ(doc.GetCustomMacroPrototype(i), prototypes[i - 1]);
    }
    // 0 and 5 lie just outside the range 1 to 4. Reading there gives an empty name or null, and
    // setting a macro reports failure.
    for (const int outside : {0, 5}) {
        EXPECT_EQ(doc.GetCustomMacroName(outside), QString());
        EXPECT_EQ(doc.GetCustomMacroIndex(outside), nullptr);
        EXPECT_FALSE(doc.SetCustomMacro(outside, nullptr));
    }
}

TEST(DocumentObject, WithoutAViewTheViewPropertiesReadNothingAndWritesAreIgnored)
{
    TDGObjDocument doc;
    // Highlight positions belong to the view, so with none these two writes must simply pass
    // without effect.
    Set(doc, pnHighlightStart, 2);
    Set(doc, pnHighlightEnd, 9);
    EXPECT_EQ(Number(doc, pnPageCount), 0);
    EXPECT_EQ(Number(doc, pnDocumentHeight), 0);
    EXPECT_EQ(TextOf(doc, 131), QString());
    Set(doc, 115, 1);  // Data
    // The record number is kept by the object itself, so it reads back as 2 although there is no
    // view to show the record.
    Set(doc, pnRecno, 2);
    EXPECT_EQ(Number(doc, pnRecno), 2);
    EXPECT_EQ(doc.View(), nullptr);
}

// --- at play ---

struct DocumentPlay : TDocumentScene {};

TEST_F(DocumentPlay, TheRecordsMemoIsShownAtStartAndAgainWhenTheRecordChanges)
{
    // Texts of different length, so the markup tells which record is on show.
    const QByteArray first = StreamOf(Lines(3)), second = StreamOf(Lines(5));
    // One memo is stored plain and one compressed, each with its own format mark, so both ways of
    // reading a memo are run.
    WriteTable({{first, mkFmtText}, {ZCompressBuffer(second), mkCfText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->View(), nullptr);  // none while the scene is being read
    Play();
    ASSERT_TRUE(doc->View());
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(first));
    // The new record is loaded within the write itself: the markup is compared without a frame in
    // between.
    Set(*doc, pnRecno, 2);
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(second));
    // A record past the table's end leaves the view as it was.
    Set(*doc, pnRecno, 3);
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(second));
}

TEST_F(DocumentPlay, TheViewIsPaintedIntoThePictureOnlyWhenItChanges)
{
    // Thirty lines are meant to overfill the 150-pixel height, so that the scroll below has
    // somewhere to go.
    WriteTable({{StreamOf(Lines(30)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    Frames(2);
    ASSERT_TRUE(doc->DibObject());
    // The picture has the size of the object, here the fixture's default of 200 by 150.
    EXPECT_EQ(doc->DibObject()->Image().size(), QSize(200, 150));
    // Counted after two frames, so the first painting is already included and the next five frames
    // must add nothing.
    const int paints = doc->Paints();
    Frames(5);
    EXPECT_EQ(doc->Paints(), paints);
    doc->VScroll(16);
    // Checked before the next frame: scrolling repaints the picture at once and does not wait for
    // a tick.
    EXPECT_GT(doc->Paints(), paints);
    Frames(1);
    ExpectShownAsDrawn();
}

TEST_F(DocumentPlay, AHighlightNeedsItsStartBeforeItsEnd)
{
    // A single run of 60 letters, longer than the highest highlight position used below.
    WriteTable({{StreamOf(QStringLiteral("<f0>") + QString(60, u'a') + QStringLiteral("<e0:0>")), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    TDocumentView& view = *doc->View();
    Set(*doc, pnHighlightStart, 10);
    EXPECT_TRUE((view.HighlightRects().Count() == 0));  // the start alone shows nothing
    Set(*doc, pnHighlightEnd, 40);
    EXPECT_FALSE((view.HighlightRects().Count() == 0));
    // The same end again changes nothing, even after a new start.
    Set(*doc, pnHighlightStart, 50);
    // The end is what applies a highlight, and only when it differs from the one before. With 40
    // already set this write is ignored, so the rectangles of 10 to 40 stay, though the start is
    // now 50.
    Set(*doc, pnHighlightEnd, 40);
    EXPECT_FALSE((view.HighlightRects().Count() == 0));
    Set(*doc, pnHighlightStart, 10);
    // An end of 5 is a real change and is applied; lying before the start of 10, it leaves no
    // rectangles.
    Set(*doc, pnHighlightEnd, 5);
    EXPECT_TRUE((view.HighlightRects().Count() == 0));
}

TEST_F(DocumentPlay, ASwipeRunsOnAFifthOfAPixelSlowerEachTick)
{
    // Long enough that the swipe dies out by its own slowing and is not cut short by the end of
    // the document.
    WriteTable({{StreamOf(Lines(400)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    TMouseGestureInfo flick;
    flick.SwipingY = true;
    // A negative velocity is a flick upwards, which moves the view down the document: direction 1,
    // with a first step of 10 pixels for a velocity of 1000.
    flick.VelocityY = -1000;
    ASSERT_TRUE(Down(100, 100));
    // Released where it was pressed, so no drag adds to the distance and the whole movement
    // measured below comes from the swipe.
    Up(100, 100, flick);
    ASSERT_TRUE(doc->Swiping());
    EXPECT_EQ(doc->SwipeDistance(), 10);
    EXPECT_EQ(doc->SwipeDirection(), 1);
    int ticks = 0;
    // The bound of 100 ticks makes a swipe that does not stop fail the count below and not hang
    // the test.
    while (doc->Swiping() && ticks < 100) {
        Frames(1);
        ++ticks;
    }
    // Going from 10 down to 0 by 0.2 takes 50 steps; the fraction left over by floating-point
    // subtraction costs one tick more.
    EXPECT_EQ(ticks, 51);
    // 10 + 9.8 + ... + 0.2 + 0.0000...: each step rounded on its own.
    EXPECT_GT(doc->View()->Viewport().y(), 240);
    // The exact sum is 0.2 * (1 + 2 + ... + 50) = 255. The limits 240 and 270 leave 15 pixels
    // either way for the rounding of the single steps.
    EXPECT_LT(doc->View()->Viewport().y(), 270);
    // A press stops a swipe at once.
    ASSERT_TRUE(Down(100, 100));
    Up(100, 100, flick);
    ASSERT_TRUE(doc->Swiping());
    // The press alone must stop it; no release follows here.
    Down(100, 100);
    EXPECT_FALSE(doc->Swiping());
}

TEST_F(DocumentPlay, FixedColumnsThatTheViewCannotUseFallBackToTheScrollView)
{
    WriteTable({{StreamOf(Lines(10)), mkFmtText}});
    // Stored text is not clamped, so this is a way to give the object a column width of 150, which
    // a script could not set.
    TDGObjDocument* doc = LoadDocument([](TDGScene&, TDGObjDocument& d) {
        d.SetPropFromText(u"ColWidth", u"150");
        d.SetPropFromText(u"ViewMode", u"2");
    });
    ASSERT_TRUE(doc);
    // Before play there is no view to judge the setting, so the mode still reads as stored.
    EXPECT_EQ(Number(*doc, pnViewMode), 2);
    Play();
    // The fallback reaches the object's own property, not just the view, so a script reading the
    // mode sees what is really in use.
    EXPECT_EQ(Number(*doc, pnViewMode), 0);
    EXPECT_FALSE(doc->View()->UsingFixColumnWidth());
    // The width comes first, so that the mode is asked for when the columns are already wide
    // enough.
    Set(*doc, pnColWidth, 250);
    Set(*doc, pnViewMode, 2);
    EXPECT_EQ(Number(*doc, pnViewMode), 2);
    EXPECT_TRUE(doc->View()->UsingFixColumnWidth());
}

TEST_F(DocumentPlay, TheBoundScrollBarFollowsTheViewAndScrollsIt)
{
    WriteTable({{StreamOf(Lines(60)), mkFmtText}});
    // The bar stands from x 230 to 246 and y 20 to 170, clear of the document, which ends at x
    // 220. The document refers to it by name in its text setting.
    TDGObjDocument* doc = LoadDocument([this](TDGScene& scene, TDGObjDocument& d) {
        TDGObjScrollbar& bar = Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        bar.SetPosition(230, 20);
        bar.SetSize(16, 150);
        d.SetPropFromText(u"Scrollbar", u"Bar");
    });
    ASSERT_TRUE(doc);
    Play();
    TDGObjScrollbar* bar = Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    // The name has been resolved to the object by the time the scene plays, and the bar in turn
    // refers back to the document.
    ASSERT_EQ(doc->Scrollbar(), bar);
    EXPECT_EQ(bar->RelObj(), doc);
    EXPECT_GT(doc->MaxScroll(), 0);
    EXPECT_EQ(bar->Max(), doc->MaxScroll());
    EXPECT_EQ(bar->Visible(), true);
    // Held on the track below its box, the bar steps the view down.
    ASSERT_TRUE(Down(238, 165));
    // The frames run between press and release because the bar goes on stepping by ticks while it
    // is held.
    Frames(5);
    Up(238, 165);
    EXPECT_GT(bar->Position(), 0);
    // Bar position and view offset are the same number of pixels, with no scaling between them.
    EXPECT_EQ(doc->View()->Viewport().y(), bar->Position());
    // Visibility passes on to the bound bar. The picture is given up on hiding and painted anew on
    // showing, hence the check for content below.
    doc->ChangeVisible(false);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(doc->DibObject(), nullptr);  // a hidden document holds no picture
    doc->ChangeVisible(true);
    ASSERT_TRUE(doc->DibObject());
    EXPECT_FALSE(doc->DibObject()->IsEmpty());
}

// A script's change of a setting the view keeps reaches the playing view.
TEST_F(DocumentPlay, AScriptsChangeOfAViewSettingReachesTheView)
{
    // A colour that differs from the defaults of the three colour settings, so that the check made
    // before each write can fail as it should. The view holds the line and selection colours in
    // alpha form, the highlight colour as a plain TColor.
    const TColor colour = 0x123456;
    const struct {
        const char* name;
        uint16_t number;
        double value;
        std::function<bool(const TDocumentView&)> shows;
    } cases[] = {
        {"dib font", pnUseDibFont, 1, [](const TDocumentView& v) { return v.UseDibFont(); }},
        {"no lines", pnShowLines, 0, [](const TDocumentView& v) { return !v.LineBetween(); }},
        {"line colour", pnLineColor, colour,
         [&](const TDocumentView& v) { return v.LineBetweenColor() == ColorToAlphaColor(colour); }},
        {"selection colour", pnSelectionColor, colour,
         [&](const TDocumentView& v) { return v.SelectionColor() == ColorToAlphaColor(colour); }},
        {"highlight colour", pnHighlightColor, colour,
         [&](const TDocumentView& v) { return v.HighlightColor() == colour; }},
        {"template type", pnUseTemplate, 1,
         [](const TDocumentView& v) { return v.DocumentType() == dtUseTemplate; }},
    };
    WriteTable({{StreamOf(Lines(3)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    ASSERT_TRUE(doc->View());
    // The rows share one playing document and their settings add up, which does no harm as each
    // predicate looks at a different setting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown to be unset first, so a row cannot pass on a default that already matches.
        EXPECT_FALSE(c.shows(*doc->View()));
        Set(*doc, c.number, c.value);
        EXPECT_TRUE(c.shows(*doc->View()));
    }
}

// Named by a script at play, a scroll bar or a database object is bound.
TEST_F(DocumentPlay, AScriptBindsTheScrollBarAndTheDatabaseItNames)
{
    WriteTable({{StreamOf(Lines(60)), mkFmtText}});
    // The bar is placed but not named, and the database name given by the fixture is emptied
    // again, so play starts with neither bound.
    TDGObjDocument* doc = LoadDocument([this](TDGScene& scene, TDGObjDocument& d) {
        Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        d.SetPropFromText(u"ODF", u"");
    });
    ASSERT_TRUE(doc);
    Play();
    EXPECT_EQ(doc->Scrollbar(), nullptr);
    EXPECT_EQ(doc->Database(), nullptr);
    // A text property takes its value from the last argument; the number before it is a mere
    // filler.
    Set(*doc, pnScrollbar, 0, QStringLiteral("Bar"));
    Set(*doc, pnODF, 0, QStringLiteral("Db"));
    // Both are bound as soon as they are named, without a frame or a reload of the scene.
    EXPECT_EQ(doc->Scrollbar(), Obj<TDGObjScrollbar>(QStringLiteral("Bar")));
    EXPECT_EQ(doc->Database(), Obj<TDGObjODF>(QStringLiteral("Db")));
}

TEST_F(DocumentPlay, ARecordRoundTripsAndACloneHasNoViewNorScrollBar)
{
    // The settings given here differ from the defaults, so one lost on the way through a record or
    // a clone would show. No table is written, since no document text is looked at.
    TDGObjDocument* doc = LoadDocument([](TDGScene&, TDGObjDocument& d) {
        d.SetPropFromText(u"Scrollbar", u"Bar");
        d.SetPropFromText(u"UseTemplate", u"1");
        d.SetPropFromText(u"TemplateFile", u"t.tpl");
        d.SetPropFromText(u"ViewMode", u"1");
        d.SetPropFromText(u"Angle", u"12.5");
        d.SetPropFromText(u"Skew", u"1");
        d.SetPropFromText(u"Orient", u"1");
        d.SetPropFromText(u"SkewDis", u"-20");
        d.SetPropFromText(u"LineColor", u"$00123456");
    });
    ASSERT_TRUE(doc);
    ExpectRecordRoundTrip(*doc);
    // The scroll bar's name is the one setting exempted from what a clone keeps.
    ExpectCloneKeeps(*doc, {QStringLiteral("Scrollbar")});
    Play();
    // Cloned from an object already at play: the copy must start with neither a view nor a
    // picture.
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*doc);
    ASSERT_TRUE(clone);
    auto* copy = dynamic_cast<TDGObjDocument*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->View(), nullptr);
    EXPECT_EQ(copy->DibObject(), nullptr);
    EXPECT_EQ(TextOf(*copy, 240), QString());
}

// Turned a quarter about its middle, the document stands across where it
// stood: the pointer finds it there, and the frame shows it there.
TEST_F(DocumentPlay, ATurnedOrSkewedDocumentIsHitAndDrawnWhereItStands)
{
    WriteTable({{StreamOf(Lines(20)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    Frames(1);
    // The document covers x 20 to 220 and y 20 to 170, with its middle at (120, 95). The first
    // point is near its right edge, the second just below it.
    EXPECT_TRUE(doc->PtInObject(210, 95));
    EXPECT_FALSE(doc->PtInObject(120, 185));
    Set(*doc, pnAngle, 90);
    Frames(1);
    // Turned by 90 degrees about the middle, the 200 by 150 box covers x 45 to 195 and y -5 to
    // 195. That puts 210 outside and y 185 inside, and gives the top of -5.
    EXPECT_FALSE(doc->PtInObject(210, 95));
    EXPECT_TRUE(doc->PtInObject(120, 185));
    EXPECT_EQ(doc->LocalRect().Top, -5);
    ExpectShownAsDrawn();
    // The angle goes back to 0 so that the skew is seen by itself.
    doc->SetAngle(0);
    doc->SetSkew(true);
    Set(*doc, pnSkewDistance, 30);
    Frames(1);
    // Sheared sideways about its middle line: the bottom edge leans right.
    EXPECT_TRUE(doc->PtInObject(250, 165));
    // At y 165, 70 pixels below the middle line, a shear of 30 degrees moves the box by 70 * tan
    // 30, about 40 pixels: from 20 to 220 it goes to about 60 to 260. So 250 is now inside and 25
    // outside.
    EXPECT_FALSE(doc->PtInObject(25, 165));
    ExpectShownAsDrawn();
    Shown().save(OutputPath(QStringLiteral("document_skewed.png")));
}

TEST_F(DocumentPlay, AScenesDataItemBecomesTheDocumentAndAMissingOneChangesNothing)
{
    WriteTable({{StreamOf(Lines(2)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    const QByteArray stream = StreamOf(Lines(6));
    // The object manager gives back an id for the bytes, and the property below takes that id, not
    // the bytes.
    const int32_t id = Scene().ObjectManager().AddDataFromBuffer(stream);
    Set(*doc, 115, id);
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(stream));
    // No item has this id. The view must keep the six-line document and not go blank.
    Set(*doc, 115, id + 100);
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(stream));
}

TEST_F(DocumentPlay, BytesHandedToTheObjectBecomeItsDocumentAndArePainted)
{
    WriteTable({{StreamOf(Lines(2)), mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    Play();
    const int paints = doc->Paints();
    const QByteArray stream = StreamOf(Lines(5));
    // This path takes the stream directly, with no table or data item involved, and paints before
    // it returns, so no frame is run.
    doc->LoadDocument(stream, {});
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(stream));
    EXPECT_GT(doc->Paints(), paints);
}

// While the scene is being designed there is no view: the picture shows
// where the document will stand, a pale box with bars for lines.
TEST_F(DocumentPlay, WhileDesigningThePictureIsAPlaceholder)
{
    QImage placeholder;
    // The checks run inside the load callback, while the scene is still being built; after it the
    // document would no longer be in the design state.
    Load([&](TDGScene& scene) {
        TDGObjDocument& doc = Place<TDGObjDocument>(scene, QStringLiteral("Doc"));
        doc.SetSize(120, 60);
        doc.AfterResize();
        // A failed ASSERT leaves just this lambda, not the test. The size check after the load
        // then fails on the null image before a pixel is read.
        ASSERT_TRUE(doc.DibObject());
        EXPECT_EQ(doc.View(), nullptr);
        // The image is copied out because the pixels are examined after the callback has ended.
        placeholder = doc.DibObject()->Image();
    });
    ASSERT_EQ(placeholder.size(), QSize(120, 60));
    // An alpha of 51 is a fifth of 255. A half-opaque bar over that fill gives 51 + 204 / 2 = 153,
    // the value expected at the bars.
    EXPECT_EQ(qAlpha(placeholder.pixel(10, 10)), 51);   // the pale fill
    EXPECT_GT(qAlpha(placeholder.pixel(0, 30)), 150);   // the frame
    EXPECT_EQ(qAlpha(placeholder.pixel(30, 22)), 153);  // the bars at 20 and 35, over the fill
    // The bars start 15 apart, and each sample is taken 2 pixels below a start: 22, 37 and, where
    // a third would be, 52.
    EXPECT_EQ(qAlpha(placeholder.pixel(30, 37)), 153);
    EXPECT_EQ(qAlpha(placeholder.pixel(30, 52)), 51);  // none at 50: it is past 60 - 20
    placeholder.save(OutputPath(QStringLiteral("document_placeholder.png")));
}

// A template is looked for inside the scene's folder and the data folder
// only: a name that leads elsewhere opens nothing, though the file exists.
TEST_F(DocumentPlay, ATemplateNameStaysInsideTheScenesFolder)
{
    const auto source = NewView();
    // The template holds exactly one font, so the number of fonts in a view tells later whether it
    // was loaded.
    source->Info().eiFonts->Add(std::make_unique<TFontItem>(FaceFormat(u"Arial", 20)));
    // Set before saving, so that the stream is written as a template and not as an ordinary
    // document.
    source->SetDocumentType(dtTemplate);
    const QByteArray tables = source->SaveData();
    QTemporaryDir elsewhere;
    QDir(dir.path()).mkdir(QStringLiteral("Sub"));
    // Real templates are put at both outside places, so the absolute and the climbing name are
    // refused for where they lead, not for want of a file.
    for (const QString& path :
         {dir.filePath(QStringLiteral("Sub/t.tpl")), elsewhere.filePath(QStringLiteral("t.tpl")),
          dir.filePath(QStringLiteral("../outside.tpl"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tables);
    }
    // The first row differs from Sub/t.tpl in case and separator and must still be found, as scene
    // files may carry names written that way.
    const struct {
        const char* name;
        QString file;
        bool loads;
    } cases[] = {
        {"inside, another case and separator", QStringLiteral("sub\\T.TPL"), true},
        {"an absolute name of a file elsewhere", elsewhere.filePath(QStringLiteral("t.tpl")), false},
        {"a name that climbs out", QStringLiteral("..\\outside.tpl"), false},
        {"a drive name", QStringLiteral("C:\\outside.tpl"), false},
    };
    WriteTable({{StreamOf(Lines(2)), mkFmtText}});
    TDGObjDocument* doc =
        LoadDocument([](TDGScene&, TDGObjDocument& d) { d.SetPropFromText(u"UseTemplate", u"1"); });
    ASSERT_TRUE(doc);
    Play();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A document that takes its tables from a template keeps them when cleared.
        Set(*doc, pnUseTemplate, 0);
        doc->View()->Clear();
        Set(*doc, pnUseTemplate, 1);
        // One font is left after clearing; it is the base for the count below, where a loaded
        // template adds its own and makes 2.
        ASSERT_EQ(doc->View()->Info().eiFonts->Count(), 1);
        Set(*doc, pnTemplateFile, 0, c.file);
        EXPECT_EQ(doc->View()->Info().eiFonts->Count(), c.loads ? 2 : 1);
        // The name is emptied so that the next row starts without a template file.
        Set(*doc, pnTemplateFile, 0, QString());
    }
    // This file lies outside the scene's folder, so it is removed by hand.
    QFile::remove(dir.filePath(QStringLiteral("../outside.tpl")));
}

// A template file that is found but holds no template, or that is not
// there at all, leaves the view's tables as they were, and the scene's log
// says so, once a load.
TEST_F(DocumentPlay, ATemplateFileThatDoesNotLoadIsLoggedOnce)
{
    QFile file(dir.filePath(QStringLiteral("broken.tpl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no template");
    // Closed here so that the bytes are on disk before the document opens the file.
    file.close();
    // The two failures are worded differently: a file that was found is logged by its full path,
    // one that was not by the name as given, with the reason added.
    const struct {
        const char* name;
        QString file;
        QString line;
    } cases[] = {
        {"holding no template", QStringLiteral("broken.tpl"),
         QStringLiteral("document 'Doc': template '%1' does not load")
             .arg(dir.filePath(QStringLiteral("broken.tpl")))},
        {"not there", QStringLiteral("sub\\missing.tpl"),
         QStringLiteral("document 'Doc': template 'sub\\missing.tpl' does not load: no such file in its folders")},
    };
    WriteTable({{StreamOf(Lines(2)), mkFmtText}});
    TDGObjDocument* doc =
        LoadDocument([](TDGScene&, TDGObjDocument& d) { d.SetPropFromText(u"UseTemplate", u"1"); });
    ASSERT_TRUE(doc);
    Play();
    // Taken as the baseline, since the test cares that a failed load changes nothing, not how many
    // fonts there are.
    const int fonts = doc->View()->Info().eiFonts->Count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that the count below covers this one load and not what play or
        // the row before has logged.
        Log.clear();
        Set(*doc, pnTemplateFile, 0, c.file);
        EXPECT_EQ(Log.filter(QStringLiteral("template")).size(), 1) << Log.join(u'\n').toStdString();
        EXPECT_TRUE(Log.join(u'\n').contains(c.line)) << Log.join(u'\n').toStdString();
        EXPECT_EQ(doc->View()->Info().eiFonts->Count(), fonts);
    }
}

// A script that runs from inside a load and asks for another record gets
// it once the load has finished: the layout never goes on over a document
// its own callback replaced.
TEST_F(DocumentPlay, ARecordAskedForFromInsideALoadWaitsUntilTheLoadIsDone)
{
    const QByteArray first = StreamOf(Lines(3)), second = StreamOf(Lines(7));
    WriteTable({{first, mkFmtText}, {second, mkFmtText}});
    TDGObjDocument* doc = LoadDocument();
    ASSERT_TRUE(doc);
    // Macro 3 is OnCreateFont, which runs while a document is being loaded, so the change of
    // record comes from inside the load. The scripts are set before Play because the first load
    // happens there.
    doc->SetCustomMacro(3, Script(QStringLiteral("RaiseEvent THIS THIS.Recno, 0\nTHIS.Recno := 2")));
    // Macro 1 is OnPageCountChanged. The second number in a report tells the two scripts apart: 0
    // for a font, 1 for the page count.
    doc->SetCustomMacro(1, Script(QStringLiteral("RaiseEvent THIS THIS.Recno, 1")));
    Play();
    EXPECT_EQ(doc->View()->FormatText(), MarkupOf(second));
    ASSERT_FALSE(Reports.isEmpty());
    // Every font of the first document was made while record 1 was loading;
    // the second load began only after the first had ended.
    const qsizetype firstOfTwo = Reports.indexOf(QStringLiteral("Doc 2 0"));
    // Without a report from record 2 the index would be -1, and the checks on the reports after it
    // would mean nothing.
    ASSERT_GE(firstOfTwo, 0);
    EXPECT_FALSE(Reports.mid(firstOfTwo).contains(QStringLiteral("Doc 1 0")));
    EXPECT_FALSE(Reports.mid(firstOfTwo).contains(QStringLiteral("Doc 1 1")));
}

}  // namespace
}  // namespace kv::test
