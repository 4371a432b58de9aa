// The complex exercise object and what its family does for every kind:
// the record, the tick-box mode, data handles and files, the text field
// over the answer field being typed into, the dragger and hot regions.
#include "complex_scene.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/fields/exercise_check.h"
#include "exercises/objects/arranger/drag_picture.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "graphics/draw/hex_color.h"
#include "graphics/text/property_text.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/object/property_names.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kv::test {
namespace {

// The exercise sits at (20, 10) and measures 200 × 120, so scene coordinates expected in these
// tests are content coordinates plus that offset. The page is 400 units high, which leaves the
// exercise room to scroll.
struct ComplexObject : TComplexScene {
    // "Ex" with the typed items, playing.
    TDGObjComplex& Playing(const std::function<void(TDGObjComplex&)>& more = {})
    {
        // What `more` sets is in force before the data arrives. That matters for settings read
        // when the items are made, such as the tick-box mode: changed later, they leave the
        // existing boxes as they are.
        TDGObjComplex& ex = LoadComplex<TDGObjComplex>(more);
        ex.SetDataBuffer(ComplexBuffer(TypedItems()));
        Play();
        return ex;
    }

    // A tap on item `index` of the typed items, and the frame that puts a
    // text field in the scene.
    void TapItem(TDGObjComplex& ex, int index)
    {
        // For index 2 the region (10, 70, 80, 20) has its middle at (50, 80), so the tap lands on
        // scene point (70, 90). This holds only while the exercise is upright and not scrolled.
        Tap(ex, Over(ex, TypedItems()[size_t(index)].Region));
        Frames(1);
    }
};

TEST_F(ComplexObject, TheRecordEndsWithTheItemSettingsAndKeepsThem)
{
    TDGObjComplex fresh;
    const QStringList lines = PropLinesOf(fresh);
    // The slice below starts at size minus 4, so a shorter record has to stop the test here.
    ASSERT_GE(lines.size(), 4);
    // Both the order and the defaults are fixed here: these four lines close the record of an
    // object that nobody has changed.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{QStringLiteral("CheckMode:0"), QStringLiteral("HighColor:") + ColorToText(0x00F2D6B4),
                           QStringLiteral("ConnectColor:") + ColorToText(0x00C69600),
                           QStringLiteral("AutoShuffle:") + BoolToStrValue(true)}));

    TDGObjComplex& ex = LoadComplex<TDGObjComplex>([](TDGObjComplex& o) {
        // CheckMode, HighColor, ConnectColor and AutoShuffle all differ from the defaults checked
        // above. A line lost in the round trip or the clone would therefore show up as a default.
        o.SetPropsFromText(u"CheckMode:2\rHighColor:$00123456\rConnectColor:$00654321\rAutoShuffle:0\r"
                           u"NormalColor:$00000011\rAnswerColor:$00000022\rWrongColor:$00000033\rDrawDots:1\r"
                           u"DotColor:$00000044\r");
    });
    EXPECT_EQ(ex.Style(), TDGObjComplex::Kind);
    EXPECT_EQ(ex.CheckMode(), 2);
    // Mode 2 appears in the model as the three-state flag, with highlighting still on. The
    // comparison is exact, so a leftover flag of another mode would fail it.
    EXPECT_EQ(ex.Complex().Options, dmThreeState | dmHighlight);
    EXPECT_EQ(ex.Complex().HighlightColor, 0x00123456u);
    EXPECT_EQ(ex.Complex().WrongColor(), 0x00000033u);
    EXPECT_TRUE(ex.Complex().DrawDots);
    ExpectRecordRoundTrip(ex);
    ExpectCloneKeeps(ex);
}

TEST_F(ComplexObject, AClonePlayingBesideItsSourceLeavesItTheScrollBar)
{
    // The scene is built by hand because LoadComplex places only the exercise, and the scroll bar
    // has to be found by its name in the same scene.
    Load([&](TDGScene& scene) {
        Place<TDGObjScrollbar>(scene, QStringLiteral("Bar")).SetOrientation(1);
        auto& o = Place<TDGObjComplex>(scene, QStringLiteral("Ex"));
        o.SetSize(200, 120);
        o.SetScrollbarName(QStringLiteral("Bar"));
    });
    TDGObjComplex& ex = *Obj<TDGObjComplex>(QStringLiteral("Ex"));
    ex.SetDataBuffer(ComplexBuffer(TypedItems()));
    Play();
    auto* bar = Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_NE(bar, nullptr);
    // The bar must belong to the source before the clone is made, or finding it there afterwards
    // would prove nothing.
    ASSERT_EQ(bar->RelObj(), &ex);
    auto* clone = dynamic_cast<TDGObjComplex*>(Scene().NewFrom(&ex));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(bar->RelObj(), &ex);
    EXPECT_EQ(clone->Complex().BitmapCheck(), Scene().BitmapCheck);
    // The clone takes the settings but not the data: it has no items, although its source holds
    // five.
    EXPECT_EQ(clone->Complex().ItemCount(), 0);
}

// A box gets its mode when its item is built from the data. In the second row the data arrives in
// mode 0, so the box stays cmNormal even though the property then changes to 1.
TEST_F(ComplexObject, TickBoxesTakeTheModeInForceWhenTheDataArrives)
{
    const struct {
        const char* name;
        bool before;
        TExerciseCheckMode mode;
    } rows[] = {
        {"option mode set before the data", true, TExerciseCheckMode::cmOption},
        {"option mode set after the data", false, TExerciseCheckMode::cmNormal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TDGObjComplex ex;
        if (row.before)
            Set(ex, pnCheckMode, 1);
        ex.SetDataBuffer(ComplexBuffer(TypedItems()));
        // Both rows end with the property at 1, so reading it back cannot tell them apart. Only
        // the box's own mode shows which setting it was built with.
        Set(ex, pnCheckMode, 1);
        EXPECT_EQ(Number(ex, pnCheckMode), 1);
        // Item 3 is the diCheck row of the typed items. The cast gives null if its editor is
        // another kind of field.
        auto* box = dynamic_cast<TExerciseCheck*>(ex.Complex().GetItem(3)->Editor);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Mode(), row.mode);
    }
}

// The helper returns void because the ASSERT macros need it. A failed ASSERT leaves only this
// function, so the caller still goes on to the next kind.
template <typename T> void ExpectClonesTakeTheCheckMode(TComplexScene& scene)
{
    for (uint8_t mode : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(mode));
        T& ex = scene.LoadComplex<T>([mode](T& o) { Set(o, pnCheckMode, mode); });
        // The test owns this clone through the unique_ptr, and it is gone at the end of each pass.
        std::unique_ptr<TDGObjBase> made = scene.Scene().CreateNewFrom(ex);
        auto* clone = dynamic_cast<T*>(made.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->CheckMode(), mode);
        // The source's flags are the yardstick instead of a fixed set, so one helper serves kinds
        // that start with different flags.
        EXPECT_EQ(clone->Complex().Options, ex.Complex().Options);
        EXPECT_EQ(Number(*clone, pnCheckMode), mode);
    }
}

// Each kind of the family with item settings: the clone's boxes are those
// of its mode, not the new model's.
TEST_F(ComplexObject, AClonesCheckModeAndBoxesAreItsSources)
{
    ExpectClonesTakeTheCheckMode<TDGObjComplex>(*this);
    ExpectClonesTakeTheCheckMode<TDGObjQuestioner>(*this);
    ExpectClonesTakeTheCheckMode<TDGObjPicMatcher>(*this);
}

TEST_F(ComplexObject, ReadingTheDataReusesItsHandleUntilTheDataChanges)
{
    TDGObjComplex& ex = Playing();
    TDGObjectManager& handles = Scene().ObjectManager();
    // Counted before the first read, because that read is what adds the data object to the
    // manager. The later reads must add nothing, which leaves the count exactly one higher.
    const int before = handles.Count();
    const int32_t id = int32_t(Number(ex, pnData));
    ASSERT_NE(id, 0);
    for (int read = 0; read < 5; ++read)
        EXPECT_EQ(Number(ex, pnData), id);
    EXPECT_EQ(handles.Count(), before + 1);

    // Another exercise: a new handle with its own bytes; the first one
    // still loads the first exercise.
    ex.SetDataBuffer(ComplexBuffer({TypedItems()[0]}));
    const int32_t other = int32_t(Number(ex, pnData));
    EXPECT_NE(other, id);
    EXPECT_EQ(Number(ex, pnCount), 1);
    // Writing the old handle brings back five items in place of one. This works only if the new
    // data went into an object of its own and did not overwrite the bytes behind the first handle.
    Set(ex, pnData, id);
    EXPECT_EQ(Number(ex, pnCount), 5);

    // A handle that holds no data, or none at all, changes nothing.
    const int32_t empty = handles.Add(std::make_unique<TDGData>());
    for (int32_t nothing : {empty, 0, 9999}) {
        Set(ex, pnData, nothing);
        EXPECT_EQ(Number(ex, pnCount), 5) << nothing;
    }
}

TEST_F(ComplexObject, FilesStayInsideTheDataFolder)
{
    TDGObjComplex& ex = Playing();
    // The data folder is a subfolder of the test's own folder, so a path that climbs out of it
    // still ends in a place the test can look at.
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/sub")));
    Scene().SetDataPath(data);
    // A backslash separates folders here on every platform, so this name reaches sub/ex.dat.
    EXPECT_TRUE(ex.SaveToFile(QStringLiteral("sub\\ex.dat")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/sub/ex.dat")));
    // Emptied first, so that the five items counted after loading can only have come from the
    // file.
    ex.ClearAll();
    EXPECT_EQ(Number(ex, pnCount), 0);
    // The name differs from the saved one in case alone and must still find the file, even on a
    // file system that tells the two apart.
    EXPECT_TRUE(ex.LoadFromFile(QStringLiteral("SUB/EX.DAT")));
    EXPECT_EQ(Number(ex, pnCount), 5);

    for (const QString& name : {QStringLiteral("../ex.dat"), QStringLiteral("sub\\..\\..\\ex.dat"),
                                dir.filePath(QStringLiteral("ex.dat")), QStringLiteral("C:\\ex.dat")}) {
        SCOPED_TRACE(name.toStdString());
        Log.clear();
        EXPECT_FALSE(ex.SaveToFile(name));
        EXPECT_FALSE(ex.LoadFromFile(name));
        // Each refusal writes one log line: one for the save and one for the load. The items stay
        // as they were.
        EXPECT_EQ(Log.size(), 2);
        EXPECT_EQ(Number(ex, pnCount), 5);
    }
    // One look is enough for the first three names, since they all lead to this path. For example,
    // sub\..\..\ex.dat goes down one folder and up two, ending beside the data folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ex.dat"))));
}

TEST_F(ComplexObject, ATextFieldFloatsOverTheAnswerFieldBeingTypedInto)
{
    TDGObjComplex& ex = Playing();
    TapItem(ex, 2);
    TDGObjTextfield* field = ex.FloatingField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Scene().FocusedObj(), field);
    // Right above the exercise in the scene, one unit lower than the field.
    const TDGObjectList& list = Scene().ObjectList();
    // The list holds the exercise and its text field and nothing else, in drawing order.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].get(), field);
    EXPECT_EQ(field->XPos(), 20 + 10);
    EXPECT_EQ(field->YPos(), 10 + 70 + 1);
    EXPECT_EQ(field->Width(), 80);
    EXPECT_EQ(field->Height(), 20);
    // The tag carries the index of the item being answered. The Enter test below relies on it to
    // tell which field is open.
    EXPECT_EQ(field->Tag(), 2);
    // In the exercise's font and the field's colour, with no box of its own.
    const QStringList lines = PropLinesOf(*field);
    for (const QString& line :
         {QStringLiteral("FontName:") + ex.Complex().Font().Family,
          QStringLiteral("Size:") + QString::number(qRound(ex.Complex().Font().Size)), QStringLiteral("Fill:0"),
          QStringLiteral("BorderSize:0"), QStringLiteral("Color:") + ColorToText(ex.Complex().NormalColor())})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();

    // Typed through the player, checked with what the field holds.
    for (QChar c : QStringLiteral("two"))
        player.KeyPress(c);
    Frames(1);
    ExpectShownAsDrawn();
    EXPECT_TRUE(Shown().save(OutputPath(QStringLiteral("complex_text_field.png"))));
    // The page shows through the exercise.
    EXPECT_EQ(Shown().pixelColor(20 + 150, 10 + 15), QColor(250, 250, 240));
    Set(ex, pnStatus, 0, QStringLiteral("Done"));
    // Four of the five items count: three typed answers and the tick box, but not the hot region.
    // Only "two" is right and the box is left unticked, which makes 1 of 4.
    EXPECT_FLOAT_EQ(float(Number(ex, pnResultMark)), 1.0f / 4);
}

TEST_F(ComplexObject, TheTextFieldCoversItsFieldAsTheExerciseIsTurnedAndSheared)
{
    const struct {
        const char* name;
        const char16_t* props;
    } rows[] = {
        {"upright", u""},
        {"a quarter turn", u"Angle:90\r"},
        {"turned and sheared", u"Angle:30\rSkew:1\rSkewDis:20\r"},
        {"sheared upwards", u"Skew:1\rOrient:1\rSkewDis:-15\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TDGObjComplex& ex = Playing([&](TDGObjComplex& o) { o.SetPropsFromText(row.props); });
        const QRect r = TypedItems()[2].Region;
        // Pressed where the pupil sees the field's middle.
        const QPointF middle = QRectF(r).center();
        // The point is found by search, since AbsolutePoint maps only from the scene to the
        // content. Half-unit steps with a tolerance of 0.75 leave room for a turned grid. Upright,
        // the search stops at (70, 89.5), which maps to (50, 79.5), a distance of 0.5 from the
        // middle (50, 80).
        QPointF seen;
        for (float y = 0; y < 200 && seen.isNull(); y += 0.5f)
            for (float x = 0; x < 320 && seen.isNull(); x += 0.5f)
                if ((ex.AbsolutePoint(x, y) - middle).manhattanLength() < 0.75)
                    seen = QPointF(x, y);
        ASSERT_FALSE(seen.isNull());
        Tap(ex, seen);
        Frames(1);
        TDGObjTextfield* field = ex.FloatingField();
        ASSERT_NE(field, nullptr);
        // Its middle shows over the field's, one unit lower, turned alike.
        const QPointF back =
            ex.AbsolutePoint(field->XPos() + field->Width() / 2.0f, field->YPos() + field->Height() / 2.0f);
        EXPECT_NEAR(back.x(), middle.x(), 0.01);
        // The one unit is measured in the exercise's own coordinates: the middle (50, 80) is met
        // at (50, 81). After a quarter turn the same offset runs sideways in the scene.
        EXPECT_NEAR(back.y(), middle.y() + 1, 0.01);
        // The anchor and the colon keep "Skew" from also matching the "SkewDis" line. A record
        // without the line gives an empty string.
        const auto line = [](TDGObjBase& o, const QString& key) {
            return PropLinesOf(o).filter(QRegularExpression(QStringLiteral("^") + key + u':')).value(0);
        };
        for (const char* key : {"Angle", "Skew", "Orient", "SkewDis"})
            EXPECT_EQ(line(*field, QString::fromLatin1(key)), line(ex, QString::fromLatin1(key))) << key;
    }
}

TEST_F(ComplexObject, AScrollRemovesTheTextFieldAndKeepsWhatWasTyped)
{
    // Also a scroll before the text field joined the scene: it never joins.
    for (bool joined : {true, false}) {
        SCOPED_TRACE(joined);
        TDGObjComplex& ex = Playing();
        Tap(ex, Over(ex, TypedItems()[0].Region));
        if (joined)
            Frames(1);
        // A TObjRef reads as null once its object is destroyed, so it can still be asked after the
        // frame that removes the field. A plain pointer would dangle there.
        TObjRef<TDGObjTextfield> field = ex.FloatingField();
        ASSERT_NE(field.Get(), nullptr);
        // The key goes straight to the field because, in the second pass, the field is not in the
        // scene for the player to reach.
        field->KeyPress(u'x');
        EXPECT_TRUE(ex.MouseWheel(-120, 60, 60));
        // The exercise lets go of the field at once, but the object itself is gone only after the
        // next frame.
        EXPECT_EQ(ex.FloatingField(), nullptr);
        EXPECT_EQ(Number(ex, pnPosition), 12);
        Frames(1);
        EXPECT_EQ(field.Get(), nullptr);
        EXPECT_EQ(Scene().ObjectList().size(), 1u);
        EXPECT_EQ(ex.Complex().GetItem(0)->Editor->Text(), QStringLiteral("x"));
    }
}

// Only diEdit items are stops. From 2 the tick box at 3 is skipped to reach 4, from 4 it wraps to
// 0, and from 0 the hot region at 1 is skipped to reach 2.
TEST_F(ComplexObject, EnterMovesToTheNextAnswerFieldAndWrapsToTheFirst)
{
    TDGObjComplex& ex = Playing();
    TapItem(ex, 2);
    const struct {
        int from, to;
    } steps[] = {{2, 4}, {4, 0}, {0, 2}};
    for (const auto& step : steps) {
        TObjRef<TDGObjTextfield> field = ex.FloatingField();
        ASSERT_NE(field.Get(), nullptr);
        ASSERT_EQ(field->Tag(), step.from);
        // Each field gets its own letter: c for item 2, e for item 4 and a for item 0. A text that
        // ended up in the wrong item would be recognised.
        player.KeyPress(QChar(u'a' + step.from));
        player.KeyPress(u'\r');
        Frames(1);
        EXPECT_EQ(field.Get(), nullptr);
        ASSERT_NE(ex.FloatingField(), nullptr);
        EXPECT_EQ(ex.FloatingField()->Tag(), step.to) << step.from;
        EXPECT_EQ(Scene().FocusedObj(), ex.FloatingField());
        // Enter itself is not typed; the letter stays with its field.
        EXPECT_EQ(ex.Complex().GetItem(step.from)->Editor->Text(), QString(QChar(u'a' + step.from)));
    }
    // One text field at a time in the scene.
    EXPECT_EQ(Scene().ObjectList().size(), 2u);
}

TEST_F(ComplexObject, TheDraggedLineKeepsToItsRowAndTheExercisesWidth)
{
    TDGObjComplex& ex = Playing();
    QImage line(60, 20, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::blue);
    TExerciseArrangerModel embedded(QRectF(0, 0, 100, 60));
    // The test calls the hook that the object has set on its model. The position (30, 40) is in
    // exercise coordinates and becomes (50, 50) in the scene.
    ex.Complex().OnCreateDragger(embedded, 30, 40, line);
    TDragPicture* dragger = ex.Dragger();
    ASSERT_NE(dragger, nullptr);
    EXPECT_EQ(dragger->XPos(), 20 + 30);
    EXPECT_EQ(dragger->YPos(), 10 + 40);
    const struct {
        // The range for x runs from the exercise's left edge, 20, to 220 − 100 = 120. The 100 is
        // the width of the embedded model, not the 60 of the picture. So 400 becomes 120, 0
        // becomes 20, and 70 is kept.
        float x, y, keptX;
    } moves[] = {{400, 90, 20 + 200 - 100}, {0, 10, 20}, {70, 200, 70}};
    for (const auto& move : moves) {
        dragger->SetPosition(move.x, move.y);
        EXPECT_EQ(dragger->XPos(), move.keptX) << move.x;
        EXPECT_EQ(dragger->YPos(), 50) << move.y;
    }
    // A second drag reuses the one dragger where it is.
    ex.Complex().OnCreateDragger(embedded, 0, 0, line);
    EXPECT_EQ(ex.Dragger(), dragger);
    // The last move left it at 70, and the new start at 0 does not pull it back.
    EXPECT_EQ(dragger->XPos(), 70);
    ex.Complex().OnHideDragger(embedded);
    EXPECT_FALSE(dragger->Visible());
}

TEST_F(ComplexObject, AClickedHotRegionRunsTheHotrackScriptWhileTrackingIsOn)
{
    for (bool tracking : {true, false}) {
        SCOPED_TRACE(tracking);
        // Reports gathers events over both passes, so the second pass would otherwise still see
        // those of the first.
        Reports.clear();
        TDGObjComplex& ex = LoadComplex<TDGObjComplex>([&](TDGObjComplex& o) {
            o.SetMacro(msUser, Script(QStringLiteral("RaiseString THIS $DataID, $DataText")));
        });
        ex.SetDataBuffer(ComplexBuffer(TypedItems()));
        Set(ex, pnEnableTracking, tracking ? 1 : 0);
        Play();
        QStringList heard;
        ex.OnHottrack = [&](TDGObjCustomComplex&, const QRect&, const QString& id) { heard << id; };
        Tap(ex, Over(ex, TypedItems()[1].Region));
        // The script and the OnHottrack callback are two separate listeners, and tracking switches
        // both. The report gives the object's name, the data ID and the item's text.
        EXPECT_EQ(Reports, tracking ? QStringList{QStringLiteral("Ex 0 one")} : QStringList{});
        EXPECT_EQ(heard, tracking ? QStringList{QStringLiteral("one")} : QStringList{});
        if (tracking) {
            EXPECT_EQ(TextOf(ex, pnSelData), QStringLiteral("one"));
        }
    }
}

}  // namespace
}  // namespace kv::test
