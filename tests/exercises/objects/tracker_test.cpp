// The hot-region picture object: its record, pictures freed while hidden
// and read again when shown, a tapped region's script, read-along, data
// handles, files inside the data folder and clones.
#include "exercise_scene.h"

#include "exercises/models/sentences/sentence_list.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/models/tracker_samples.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/byte_writer.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/scene/scene_file_head.h"

#include <QDir>
#include <QFile>

namespace kv::test {
namespace {

// Regions the read-along rows and the script rows name: the keys a, 12 and
// Paris in a row, and "space" twice below.
TKeyboardSample Keys()
{
    TKeyboardSample keys;
    // The tests address regions by index in this order: 0 is a, 1 is 12, 2 is Paris, and 3 and 4
    // are the two spaces.
    keys.keys = QStringList{u"a"_qs, u"12"_qs, u"Paris"_qs};
    return keys;
}

// LoadTracker returns the object found by name after the load, not the one that was placed, so
// tests work on what came out of the scene's record. It doesn't start the scene; a test that needs
// it running calls Play itself.
struct TTrackerScene : TExerciseScene {
    // A tracker "Keys" at (20, 10) holding the sample's buffer, set up by more.
    TDGObjTracker& LoadTracker(const std::function<void(TDGObjTracker&)>& more = {},
                               const QByteArray& buffer = Keys().Buffer())
    {
        Load([&](TDGScene& scene) {
            auto& tracker = Place<TDGObjTracker>(scene, QStringLiteral("Keys"));
            tracker.SetPosition(20, 10);
            tracker.SetSize(100, 60);
            // The content is set before more runs, so more can already act on a filled tracker,
            // for example by hiding it.
            tracker.SetDataBuffer(buffer);
            if (more)
                more(tracker);
        });
        TDGObjTracker* loaded = Obj<TDGObjTracker>(QStringLiteral("Keys"));
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }

    // A scene point inside region `index` of the tracker.
    static QPointF InRegion(TDGObjTracker& tracker, int index)
    {
        // Regions are kept in the coordinates of the whole picture. The object's position is added
        // and the scroll origin taken away to get a scene point, 5 pixels inside the region's
        // corner. With the tracker at (20, 10) and not scrolled, a region starting at (0, 0) gives
        // (25, 15). The index must be that of an existing region.
        const QRect r = tracker.GetItem(index)->Region;
        return QPointF(tracker.XPos() + r.left() + 5, tracker.YPos() + r.top() + 5) -
            QPointF(tracker.Tracker().LocalOrigin());
    }

    static QImage PictureOf(const TDGObjTracker& tracker)
    {
        // Without a picture the result is a null image, so callers can test for it instead of
        // following a null pointer.
        const TDibObject* picture = tracker.ContentPicture();
        return picture ? picture->Image() : QImage();
    }
};

// The same scene made inside a test, one a row of a table.
struct TTrackerRow : TTrackerScene {
    // Google Test leaves TestBody pure virtual, so without this empty body the struct could not be
    // created as a local variable.
    void TestBody() override {}
};

TEST_F(TTrackerScene, ARecordKeepsItsRegionsAndPictureAndTheObjectTakesThePictureWidth)
{
    TDGObjTracker& tracker = LoadTracker([](TDGObjTracker& t) { t.SetPropFromText(u"FrameRegion", u"1"); });
    EXPECT_EQ(tracker.Style(), 34);
    EXPECT_EQ(RegionNames(tracker.Tracker()),
              (QStringList{u"a"_qs, u"12"_qs, u"Paris"_qs, u"space"_qs, u"space"_qs}));
    // LoadTracker asked for 100 × 60; only the width gives way to the picture, and the height
    // stays as set.
    EXPECT_EQ(tracker.Width(), 120) << "vertical scrolling: the picture's width";
    EXPECT_EQ(tracker.Height(), 60);
    EXPECT_TRUE(tracker.UseFrameRegion());
    EXPECT_EQ(tracker.Tracker().HotType, TTrackerRegionType::hrFrame);
    EXPECT_EQ(Number(tracker, pnCount), 5);
    ExpectRecordRoundTrip(tracker);
    Play();
    ExpectShownAsDrawn();
}

TEST_F(TTrackerScene, ARecordWithoutDataIsAnEmptyObject)
{
    TDGObjTracker& tracker = LoadTracker({}, QByteArray());
    Play();
    EXPECT_EQ(tracker.Tracker().Dib(), nullptr);
    EXPECT_EQ(tracker.GetDataBuffer(), QByteArray());
    // The point lies inside the object, which covers 100 × 60 from (20, 10), so it is the lack of
    // regions and not the place that leaves nothing pressed.
    tracker.MouseDown(30, 20);
    EXPECT_EQ(tracker.Tracker().MouseDownItem(), nullptr);
    TMouseGestureInfo tap;
    tap.JustTapped = true;
    EXPECT_FALSE(tracker.MouseUp(30, 20, tap)) << "nothing is hit";
    // The wheel is still taken by the object although there is nothing to scroll, and the position
    // stays at 0.
    EXPECT_TRUE(tracker.MouseWheel(-120, 30, 20));
    EXPECT_EQ(Number(tracker, pnPosition), 0);
    ExpectRecordRoundTrip(tracker);
}

// A finger lifted from a tracker still without a picture lets go of the
// pointer the press took, so the next press elsewhere is that object's.
TEST_F(TTrackerScene, AFingerLiftedFromATrackerWithoutAPictureLetsThePointerGo)
{
    LoadWithOther([&](TDGScene& scene) {
        auto& tracker = Place<TDGObjTracker>(scene, QStringLiteral("Keys"));
        tracker.SetPosition(20, 10);
        tracker.SetSize(100, 60);
    });
    auto& tracker = *Obj<TDGObjTracker>(QStringLiteral("Keys"));
    Play();
    // The rest only means something for a tracker without a picture, so the test stops here if it
    // has one.
    ASSERT_EQ(tracker.Tracker().Dib(), nullptr);
    ExpectALiftedFingerLetsThePointerGo(tracker, {30, 20});
}

TEST_F(TTrackerScene, AForgedDataCountFailsTheRecordWithoutMakingRoomForIt)
{
    TDGObjTracker& tracker = LoadTracker({}, QByteArray());
    QByteArray record;
    TByteWriter out(record);
    tracker.Write(out);
    // The record ends with its count of 0: claim nearly 4 GB after it.
    record.chop(4);
    // The count is stored low byte first, so these bytes read as 0xFFFFFFF0, or 4294967280, while
    // only four bytes of data follow. The literal is split because \xFF would otherwise take the
    // letters a to d as further hex digits.
    record.append("\xF0\xFF\xFF\xFF"
                  "abcd",
                  8);
    TByteReader in(record);
    // The read must fail as a whole and return no object; the reader's error then says which part
    // of the record was at fault.
    EXPECT_EQ(Scene().ReadAnObject(in, TSceneFileHead::Version9), nullptr);
    EXPECT_TRUE(in.Error().contains(QStringLiteral("hot-region picture data"))) << in.Error().toStdString();
}

// Hidden, the pictures go where they can be read again from the content's
// own buffer; shown, the same picture is back, with the regions as they were.
TEST_F(TTrackerScene, PicturesFreedWhileHiddenAreReadAgainWhenShown)
{
    const struct {
        const char* Name;
        std::function<void(TTrackerScene&, TDGObjTracker&)> Content;
        // Says whether hiding drops the picture. That holds for content that came as a buffer; a
        // picture handed over directly stays in memory.
        bool Freed;
    } rows[] = {
        {"from the record", [](TTrackerScene&, TDGObjTracker&) {}, true},
        {"after a second play", [](TTrackerScene&, TDGObjTracker& t) { t.BeforePlay(); }, true},
        {"through a data handle",
         [](TTrackerScene& h, TDGObjTracker& t) {
             // The handle belongs to the object manager of this row's own scene, so it has to be
             // made there and not in the scene of another row.
             const int32_t handle = h.Scene().ObjectManager().AddDataFromBuffer(Keys().Buffer());
             Set(t, pnData, handle);
         },
         true},
        {"through its own buffer", [](TTrackerScene&, TDGObjTracker& t) { t.SetDataBuffer(t.GetDataBuffer()); },
         true},
        {"as a picture, kept",
         [](TTrackerScene&, TDGObjTracker& t) {
             TDibObject dib;
             dib.AssignBitmap(Keys().Picture());
             t.SetImage(dib);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TTrackerRow h;
        TDGObjTracker& tracker = h.LoadTracker();
        h.Play();
        row.Content(h, tracker);
        tracker.RefreshContent();
        // Held by value, so the image is still there to compare with after the tracker has let go
        // of its own.
        const QImage before = PictureOf(tracker);
        ASSERT_FALSE(before.isNull());
        tracker.ChangeVisible(false);
        EXPECT_EQ(tracker.Tracker().Dib() == nullptr, row.Freed);
        EXPECT_EQ(tracker.Tracker().ItemCount(), 5) << "the regions stay";
        // Holds for each row, also for the picture set directly: a hidden tracker can be saved
        // without being shown first.
        EXPECT_FALSE(tracker.GetDataBuffer().isEmpty()) << "the content is still there to write";
        tracker.ChangeVisible(true);
        ASSERT_NE(tracker.Tracker().Dib(), nullptr);
        EXPECT_EQ(PictureOf(tracker), before);
    }
}

TEST_F(TTrackerScene, AHiddenTrackerOfTheSceneHoldsNoPictureUntilItIsShown)
{
    // Hidden before the scene is written, so the loaded tracker starts out hidden and is never
    // shown on the way.
    TDGObjTracker& tracker = LoadTracker([](TDGObjTracker& t) { t.ChangeVisible(false); });
    EXPECT_EQ(tracker.Tracker().Dib(), nullptr);
    EXPECT_EQ(tracker.Tracker().ItemCount(), 5);
    // Written while its pictures are away, the record still holds them.
    QByteArray record;
    TByteWriter out(record);
    ASSERT_TRUE(tracker.Write(out));
    TByteReader in(record);
    const std::unique_ptr<TDGObjBase> back = Scene().ReadAnObject(in, TSceneFileHead::Version9);
    // The cast of a null pointer is null too, so the one check below covers both a failed read and
    // an object of another type.
    auto* again = dynamic_cast<TDGObjTracker*>(back.get());
    ASSERT_NE(again, nullptr) << in.Error().toStdString();
    EXPECT_EQ(again->Tracker().ItemCount(), 5);
    again->ChangeVisible(true);
    EXPECT_NE(again->Tracker().Dib(), nullptr);
    Play();
    // Starting the scene doesn't bring the pictures in; that waits until the tracker is shown.
    EXPECT_EQ(tracker.Tracker().Dib(), nullptr);
    tracker.ChangeVisible(true);
    ASSERT_NE(tracker.Tracker().Dib(), nullptr);
    EXPECT_EQ(tracker.Tracker().DataWidth(), 120);
    Frames(1);
    ExpectShownAsDrawn();
}

TEST_F(TTrackerScene, WhileTheSceneIsEditedAndWhenAskedNotToPicturesStay)
{
    TDGObjTracker& tracker = LoadTracker();
    Scene().SetDesigning(true);
    tracker.ChangeVisible(false);
    EXPECT_NE(tracker.Tracker().Dib(), nullptr) << "designing";
    // Shown again before design mode ends, so that the next hiding is a real change and tests the
    // AutoReleaseImage flag alone.
    tracker.ChangeVisible(true);
    Scene().SetDesigning(false);
    tracker.AutoReleaseImage = false;
    tracker.ChangeVisible(false);
    EXPECT_NE(tracker.Tracker().Dib(), nullptr) << "not released on request";
}

// The region's name is $DataText and, read as a number, $DataID.
TEST_F(TTrackerScene, ATappedRegionRunsItsScriptWithItsName)
{
    // Press and Release are region indexes. "12" reads as the number 12, while "Paris" is no
    // number and gives $DataID 0. The last row presses a and lets go on 12, which is no tap on
    // either.
    const struct {
        const char* Name;
        int Press;
        int Release;
        QStringList Reports;
    } rows[] = {
        {"a number", 1, 1, {u"Keys 12 12"_qs}},
        {"a word", 2, 2, {u"Keys 0 Paris"_qs}},
        {"released on another region", 0, 1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TTrackerRow h;
        TDGObjTracker& tracker = h.LoadTracker([&h](TDGObjTracker& t) {
            // Captures this row's own scene, so the script belongs to it and its reports arrive in
            // h and not in the outer fixture.
            t.SetMacro(msUser, h.Script(QStringLiteral("RaiseString THIS $DataID, $DataText")));
        });
        QStringList named;
        tracker.OnHottrack = [&named](TDGObjTracker&, const QRect&, const QString& name) { named << name; };
        h.Play();
        // Worked out after Play, from the position and scroll origin the tracker then has.
        const QPointF press = InRegion(tracker, row.Press), release = InRegion(tracker, row.Release);
        EXPECT_TRUE(tracker.MouseDown(float(press.x()), float(press.y())));
        TMouseGestureInfo tap;
        tap.JustTapped = true;
        // The release counts as handled only when it ends on the region that was pressed.
        EXPECT_EQ(tracker.MouseUp(float(release.x()), float(release.y()), tap), !row.Reports.isEmpty());
        EXPECT_EQ(h.Reports, row.Reports);
        // OnHottrack must fire exactly as often as the script does, so not at all when the release
        // lands elsewhere.
        EXPECT_EQ(named.size(), row.Reports.size());
        if (!row.Reports.isEmpty()) {
            EXPECT_EQ(tracker.Tracker().SelItem(), tracker.GetItem(row.Press)) << "it stays highlighted";
        }
    }
}

TEST_F(TTrackerScene, TheScenesEnableItemCommandReachesTheNamedRegion)
{
    TDGObjTracker& tracker = LoadTracker();
    // The name is found without regard to case, as the region is called "Paris". Its neighbour is
    // checked below to show that only the named region is switched off.
    Scene().ExecuteEnableItem(&tracker, u"PARIS"_qs, false);
    EXPECT_FALSE(tracker.GetItem(2)->Enabled);
    EXPECT_TRUE(tracker.GetItem(1)->Enabled);
}

TEST_F(TTrackerScene, TheSoundPositionSelectsItsSpanAndKeepsItBetweenSpans)
{
    TKeyboardSample spans;
    // Here the region names themselves carry the time spans, from 100 to 200 and from 300 to 400,
    // with a gap between them.
    spans.keys = QStringList{u"1:100-200"_qs, u"2:300-400"_qs};
    TDGObjTracker& tracker = LoadTracker({}, spans.Buffer());
    Play();
    Set(tracker, pnSoundPos, 150);
    // The name comes back in a uniform form, not as it was given: the leading 1 becomes 0 and the
    // times are filled up to seven digits.
    EXPECT_EQ(TextOf(tracker, pnSelData), u"0:0000100-0000200"_qs);
    Set(tracker, pnSoundPos, 250);
    EXPECT_EQ(TextOf(tracker, pnSelData), u"0:0000100-0000200"_qs) << "between spans the last one stays";
    // Positions may have fractions: 350.4 lies between 300 and 400 and selects the second span,
    // which is region 1.
    Set(tracker, pnSoundPos, 350.4);
    EXPECT_EQ(tracker.Tracker().SelItem(), tracker.GetItem(1));
    // Unlike a position in the gap, a negative one clears the selection.
    Set(tracker, pnSoundPos, -1);
    EXPECT_EQ(TextOf(tracker, pnSelData), QString());
}

TEST_F(TTrackerScene, EveryReadOfDataIsANewHandleThatCopiesTheContent)
{
    Load([&](TDGScene& scene) {
        Place<TDGObjTracker>(scene, QStringLiteral("Keys")).SetDataBuffer(Keys().Buffer());
        Place<TDGObjTracker>(scene, QStringLiteral("Other"));
    });
    auto& keys = *Obj<TDGObjTracker>(QStringLiteral("Keys"));
    auto& other = *Obj<TDGObjTracker>(QStringLiteral("Other"));
    Play();
    const double first = Number(keys, pnData), second = Number(keys, pnData);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    // Passes on the second handle. Other then has five regions and Keys still has its own, so
    // reading the property copied the content and did not move it.
    Set(other, pnData, second);
    EXPECT_EQ(RegionNames(other.Tracker()), RegionNames(keys.Tracker()));
    EXPECT_EQ(Number(other, pnCount), 5);
}

TEST_F(TTrackerScene, FilesStayInsideTheDataFolder)
{
    TDGObjTracker& tracker = LoadTracker();
    Play();
    const QString data = dir.filePath(u"data"_qs);
    ASSERT_TRUE(QDir().mkpath(data + u"/sub"_qs));
    Scene().SetDataPath(data);
    // The backslash is taken as a folder separator on every platform, so the file lands in the sub
    // folder made above.
    EXPECT_TRUE(tracker.SaveToFile(u"sub\\keys.trk"_qs));
    EXPECT_TRUE(QFile::exists(data + u"/sub/keys.trk"_qs));
    const QString outside = dir.filePath(u"outside.trk"_qs);
    // Three ways to the same file beside the data folder: a step up with a backslash, the full
    // path, and a path that first enters sub and then climbs two levels.
    for (const QString& name : {u"..\\outside.trk"_qs, outside, u"sub/../../outside.trk"_qs}) {
        SCOPED_TRACE(name.toStdString());
        Log.clear();
        EXPECT_FALSE(tracker.SaveToFile(name));
        EXPECT_FALSE(tracker.LoadFromFile(name));
        // One message for the refused save and one for the refused load. The log is cleared for
        // each name, so the count does not add up over the loop.
        EXPECT_EQ(Log.size(), 2) << Log.join(u'|').toStdString();
    }
    EXPECT_FALSE(QFile::exists(outside));
    TDGObjTracker copy;
    // The data folder is set on the scene, so the new tracker joins the scene before it loads a
    // file by a relative name.
    copy.ChangeParent(&Scene());
    EXPECT_TRUE(copy.LoadFromFile(u"SUB\\Keys.trk"_qs)) << "names are matched without regard to case";
    EXPECT_EQ(RegionNames(copy.Tracker()), RegionNames(tracker.Tracker()));
}

TEST_F(TTrackerScene, ACloneHasTheContentButTheDefaultHotColour)
{
    TDGObjTracker& tracker = LoadTracker([](TDGObjTracker& t) { t.SetPropFromText(u"Color", u"$0000FF00"); });
    // Changed from true so that the clone's value can be told apart from what a new tracker would
    // have on its own.
    tracker.Tracker().ShowHotRegion = false;
    ASSERT_EQ(Number(tracker, pnColor), 0x0000FF00);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(tracker);
    auto* copy = dynamic_cast<TDGObjTracker*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(RegionNames(copy->Tracker()), RegionNames(tracker.Tracker()));
    ASSERT_NE(copy->Tracker().Dib(), nullptr);
    EXPECT_EQ(copy->Tracker().Dib()->Width(), tracker.Tracker().Dib()->Width());
    // The clone goes back to 0x000000FF instead of the source's 0x0000FF00. For that reason Color
    // is left out of the comparison of all properties below.
    EXPECT_EQ(Number(*copy, pnColor), 0x000000FF);
    EXPECT_FALSE(copy->Tracker().ShowHotRegion);
    ExpectCloneKeeps(tracker, {u"Color"_qs});
}

TEST_F(TTrackerScene, ACloneShowsItsHotRegionAsTheSourceDoes)
{
    // All four combinations, since shape and visibility are separate settings: a hidden hot region
    // must still keep its frame or bar shape in the clone.
    const struct {
        bool Frame;
        bool Shown;
        TTrackerRegionType Shape;
    } cases[] = {
        {false, true, TTrackerRegionType::hrBar},
        {true, true, TTrackerRegionType::hrFrame},
        {true, false, TTrackerRegionType::hrFrame},
        {false, false, TTrackerRegionType::hrBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.Frame << ", shown " << c.Shown);
        // Each round loads the scene again, so the reference has to be taken anew and must not be
        // kept from the round before.
        TDGObjTracker& tracker = LoadTracker([&c](TDGObjTracker& t) { t.SetUseFrameRegion(c.Frame); });
        Set(tracker, pnShowHighlight, c.Shown);
        const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(tracker);
        auto* copy = dynamic_cast<TDGObjTracker*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->UseFrameRegion(), c.Frame);
        EXPECT_EQ(copy->Tracker().HotType, c.Shape);
        EXPECT_EQ(Number(*copy, pnShowHighlight), c.Shown ? 1 : 0);
    }
}

TEST_F(TTrackerScene, APlainScrollBarLiesAlongTheScrollAxisAndFollowsTheOrigin)
{
    TDGObjTracker* tracker = nullptr;
    Load([&](TDGScene& scene) {
        auto& bar = Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        bar.SetOrientation(1);
        // Deliberately not the size the bar ends up with: its height of 40 is replaced by the
        // tracker's 30.
        bar.SetSize(16, 40);
        auto& t = Place<TDGObjTracker>(scene, QStringLiteral("Keys"));
        t.SetPosition(20, 10);
        t.SetSize(100, 30);
        // The bar is linked by name and becomes a pointer in the loaded scene, which the check
        // after Play confirms.
        t.SetScrollbarName(QStringLiteral("Bar"));
        t.SetDataBuffer(Keys().Buffer());
    });
    tracker = Obj<TDGObjTracker>(QStringLiteral("Keys"));
    auto& bar = *Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    Play();
    ASSERT_EQ(tracker->Scrollbar(), &bar);
    // Setting the tracker's own content again makes it lay out the bar anew, with the same picture
    // and so the same sizes.
    tracker->SetDataBuffer(tracker->GetDataBuffer());
    EXPECT_EQ(bar.Orientation(), 1);
    // The bar stands at the right edge, counted from the picture's width of 120 that the tracker
    // took over, not from the 100 set above.
    EXPECT_EQ(bar.XPos(), 20 + 120);
    EXPECT_EQ(bar.YPos(), 10);
    EXPECT_EQ(bar.Height(), 30);
    EXPECT_TRUE(tracker->MouseWheel(-120, 30, 20));
    // One wheel step of -120 moves the content by 12, and the bar has to show the same position
    // without being told separately.
    EXPECT_EQ(Number(*tracker, pnPosition), 12);
    EXPECT_EQ(bar.Position(), 12);
}

}  // namespace
}  // namespace kv::test
