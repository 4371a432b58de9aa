// What the pupil does reaches the exercise as the viewer delivers it: taps
// that run the OnClick script, the multiple-choice keys, Enter as a typed
// 13 in the list box, a wheel event with no vertical turn, and typed
// answers that the holder scores and hides with their exercise.
#include "complex_scene.h"
#include "exercise_viewer.h"
#include "holder_scene.h"

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/list/yol_list_model.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"

namespace kv::test {
namespace {

// In scene pixels, not viewer units: the object covers x 20 to 219 and y 10 to 89. Tap and Wheel
// do the doubling, so points built from it must be passed on undoubled.
const QRect Box(20, 10, 200, 80);

using ExerciseViewerInput = TExerciseViewer;

TEST_F(ExerciseViewerInput, ATapRunsTheOnClickScriptOfTheKindsThatLeaveTapsToTheBase)
{
    const struct {
        const char* Name;
        std::function<TDGObjTextExercise&(TDGScene&)> Place;
    } kinds[] = {
        {"multiple choice",
         [](TDGScene& s) -> TDGObjTextExercise& {
             auto& ex = Place<TDGObjExerQA>(s, QStringLiteral("Ex"), Box);
             ex.SetDataText(QAData(2));
             return ex;
         }},
        {"connector",
         [](TDGScene& s) -> TDGObjTextExercise& {
             auto& ex = Place<TDGObjConnector>(s, QStringLiteral("Ex"), Box);
             ex.SetDataText(ConnectorData(2));
             return ex;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // Both kinds run in one fixture and share this record; uncleared, the second kind would
        // start with the first one's click and count 2.
        runs.clear();
        // The script and its switch are set on the object being written. Start saves that scene
        // and loads it into the viewer, so the object tapped is the loaded copy, and the reference
        // taken here must not be used after Start.
        Start([&](TDGScene& s) {
            TDGObjTextExercise& ex = kind.Place(s);
            ex.EnableClickEvent = true;
            ex.SetMacro(msClick, engine.ParseMacroText(QStringLiteral("clicked")));
        });
        // Scene point (60, 30), which reaches the viewer as (120, 60). One press with its release
        // must give exactly one run.
        Tap(QPointF(Box.x() + 40, Box.y() + 20));
        EXPECT_EQ(runs.count(QStringLiteral("clicked")), 1);
    }
}

TEST_F(ExerciseViewerInput, TheMultipleChoiceKeysPageStepAndReachTheEnds)
{
    Start([](TDGScene& s) { Place<TDGObjExerQA>(s, QStringLiteral("Ex"), Box).SetDataText(QAData(12)); });
    auto& ex = *Obj<TDGObjExerQA>(QStringLiteral("Ex"));
    // The layout waits for the model's timer. It is forced here because the scroll range read
    // below depends on it.
    ex.QA().WaitUpdateTick();
    Frames(1);
    const int max = ex.MaxScrolling();
    // Room for more than two pages: Page Down from 8 must land on 88 without being stopped by the
    // bottom, and End must land somewhere else than a page step would.
    ASSERT_GT(max, 2 * Box.height());
    // The tap focuses the exercise, where the keys go.
    Tap(QPointF(Box.x() + 5, Box.y() + 5));
    ASSERT_EQ(scene().FocusedObj(), &ex);
    // The rows are one sequence, each starting where the last one stopped: 0, 8, 16, 8, 88, 8, the
    // bottom, 0. Reordering them changes the expected origins. The two modifier rows start at the
    // top and use keys that would move down from there, so an origin still at 0 shows the key was
    // ignored.
    const struct {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        double Origin;
    } strokes[] = {
        {"Down steps 8", Qt::Key_Down, Qt::NoModifier, 8},
        {"again", Qt::Key_Down, Qt::NoModifier, 16},
        {"Up steps back", Qt::Key_Up, Qt::NoModifier, 8},
        {"Page Down goes the height", Qt::Key_PageDown, Qt::NoModifier, 8.0 + Box.height()},
        {"Page Up comes back", Qt::Key_PageUp, Qt::NoModifier, 8},
        {"End reaches the bottom", Qt::Key_End, Qt::NoModifier, double(max)},
        {"Home the top", Qt::Key_Home, Qt::NoModifier, 0},
        {"with Shift nothing", Qt::Key_End, Qt::ShiftModifier, 0},
        {"with Ctrl nothing", Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    for (const auto& s : strokes) {
        Stroke(s.Key, QString(), s.Modifiers);
        EXPECT_EQ(ex.Model().Origin().y(), s.Origin) << s.Name;
    }
}

TEST_F(ExerciseViewerInput, AWheelEventWithoutAVerticalTurnScrollsAsEachKindSays)
{
    const struct {
        const char* Name;
        std::function<void(TDGScene&)> Place;
        int Step;
        // Which way a delta of 0 goes: towards the end (+1) or the top (-1).
        int Zero;
    } kinds[] = {
        {"multiple choice",
         [](TDGScene& s) { Place<TDGObjExerQA>(s, QStringLiteral("Ex"), Box).SetDataText(QAData(12)); }, 12, +1},
        {"complex", [](TDGScene& s) { Place<TDGObjComplex>(s, QStringLiteral("Ex"), Box); }, 12, +1},
        {"true or false",
         [](TDGScene& s) { Place<TDGObjChecker>(s, QStringLiteral("Ex"), Box).SetDataText(CheckerData(12)); }, 16,
         -1},
        {"connector",
         [](TDGScene& s) { Place<TDGObjConnector>(s, QStringLiteral("Ex"), Box).SetDataText(ConnectorData(12)); },
         8, -1},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        Start(kind.Place);
        auto& ex = *Obj<TDGObjExercise>(QStringLiteral("Ex"));
        // The complex kind is placed empty and gets its items only now, after the load. This has
        // to come before the frame and the range check, which need its content.
        if (auto* complex = dynamic_cast<TDGObjComplex*>(&ex)) {
            ASSERT_TRUE(complex->SetDataBuffer(ComplexBuffer(TypedItems())));
        }
        if (auto* qa = dynamic_cast<TDGObjExerQA*>(&ex))
            qa->QA().WaitUpdateTick();
        Frames(1);
        // The sideways turn may go on to three steps; with less room the bottom would cut it short
        // and the direction could not be told.
        ASSERT_GT(ex.MaxScrolling(), 3 * kind.Step);
        const QPointF over(Box.x() + 50, Box.y() + 40);
        Wheel(over, QPoint(0, -120));
        Wheel(over, QPoint(0, -120));
        // Two steps down leave room both ways, since from the top a step back would not show. For
        // multiple choice the origin then goes from 24 to 36, for true or false from 32 to 16.
        ASSERT_EQ(ex.Model().Origin().y(), 2 * kind.Step);
        // A sideways turn: the vertical delta is 0.
        Wheel(over, QPoint(120, 0));
        EXPECT_EQ(ex.Model().Origin().y(), (2 + kind.Zero) * kind.Step);
    }
}

TEST_F(ExerciseViewerInput, EnterInTheListBoxRunsTheClickScriptEveryTime)
{
    Start([&](TDGScene& s) {
        auto& list = Place<TDGObjListBox>(s, QStringLiteral("List"), Box);
        list.SetText(QStringLiteral("một\r\nhai\r\nba"));
        list.EnableClickEvent = true;
        list.SetMacro(msClick, engine.ParseMacroText(QStringLiteral("clicked")));
    });
    auto& list = *Obj<TDGObjListBox>(QStringLiteral("List"));
    // The item's rectangle is in the list's own coordinates, so the list's corner is added to get
    // a scene point.
    Tap(list.List().GetItemRect(0).center() + QPointF(Box.topLeft()));
    ASSERT_EQ(runs.count(QStringLiteral("clicked")), 1);
    // Neither stroke carries text, so the key code alone has to tell that it is Enter, on the main
    // keys and on the keypad. Each adds one run to the tap's, 1 + 1 + 1 = 3, though the pupil
    // chose no other item in between.
    Stroke(Qt::Key_Return);
    Stroke(Qt::Key_Enter);
    EXPECT_EQ(runs.count(QStringLiteral("clicked")), 3);
}

// A fill-in exercise of two blanks held by a holder "H" in multiple mode,
// the first blank answered with Enter, the second typed and left as it is.
struct HolderThroughTheViewer : TExerciseViewer {
    // Each call loads a new scene, so a loop can call it per row and start with unscored answers.
    // The exercise returned, like the holder, belongs to that scene and must not be used after the
    // next call.
    TDGObjFilling& Typed()
    {
        Start([](TDGScene& s) { Place<TDGObjExerHolder>(s, QStringLiteral("H"), QRect(10, 10, 300, 150)); });
        holder = Obj<TDGObjExerHolder>(QStringLiteral("H"));
        holder->SetMultiple(true);
        EXPECT_NE(holder->AddExerciseEx(TextRecord(rkFilling, QStringLiteral("Hai: #hai#.\r\nBa: #ba#.")), {}),
                  nullptr);
        // The second exercise is never answered; it is there so that the holder has another page
        // to turn to.
        EXPECT_NE(holder->AddExerciseEx(TextRecord(rkFilling, QStringLiteral("Bốn: #bốn#.")), {}), nullptr);
        holder->ShowExerise(0);
        Frames(1);
        auto* ex = dynamic_cast<TDGObjFilling*>(holder->CurrentExercise());
        EXPECT_NE(ex, nullptr);
        // The blank's region is relative to the exercise. Only the exercise's own position is
        // added, not the holder's.
        Tap(ex->Complex().GetItem(0)->Region.center() + QPointF(ex->XPos(), ex->YPos()));
        // Type turns the '\r' into an Enter stroke. No second tap follows, so Enter itself has to
        // open the field on the next blank for "ba" to land there.
        Type(QStringLiteral("hai\r"));
        Frames(1);
        Type(QStringLiteral("ba"));
        Frames(1);
        // What the tests start from: the second answer is still in an open field that has the
        // focus, and nothing has confirmed it.
        EXPECT_NE(ex->FloatingField(), nullptr);
        EXPECT_EQ(scene().FocusedObj(), ex->FloatingField());
        return *ex;
    }
    // The field left the scene and the keys with it.
    void ExpectNoField(const TDGObjFilling& ex)
    {
        Frames(1);
        // Three places could hold on to the field: the exercise's pointer, the scene's object list
        // and the focus. The list is searched by type because a field the exercise has forgotten
        // could still stand in the scene.
        EXPECT_EQ(ex.FloatingField(), nullptr);
        for (const auto& obj : scene().ObjectList())
            EXPECT_EQ(dynamic_cast<TDGObjTextfield*>(obj.get()), nullptr) << "a text field is still in the scene";
        EXPECT_EQ(scene().FocusedObj(), nullptr);
    }

    // Null until Typed has run, and set anew by each call.
    TDGObjExerHolder* holder = nullptr;
};

TEST_F(HolderThroughTheViewer, DoneAndDoneAllScoreTheAnswerStillBeingTyped)
{
    for (const char16_t* command : {u"Done", u"DoneAll"}) {
        SCOPED_TRACE(QString::fromUtf16(command).toStdString());
        TDGObjFilling& ex = Typed();
        holder->ExecuteCommand(command);
        // Full marks need both blanks. Unless the command first takes "ba" out of the open field,
        // only "hai" counts and the score stays below 1.
        EXPECT_FLOAT_EQ(ex.Model().Done(), 1);
        // The holder keeps a mark of its own for each exercise, which the command has to bring up
        // to date as well.
        EXPECT_FLOAT_EQ(holder->Item(0)->Mark, 1);
    }
}

TEST_F(HolderThroughTheViewer, TheTypedAnswerIsKeptAndItsFieldGoesWithItsExercise)
{
    const struct {
        const char* Name;
        std::function<void(TDGObjExerHolder&, TDGObjFilling&)> Away;
        std::function<void(TDGObjExerHolder&, TDGObjFilling&)> Back;
    } ways[] = {
        {"the page turned", [](TDGObjExerHolder& h, TDGObjFilling&) { h.ShowExerise(1); },
         [](TDGObjExerHolder& h, TDGObjFilling&) { h.ShowExerise(0); }},
        {"the holder hidden", [](TDGObjExerHolder& h, TDGObjFilling&) { h.ChangeVisible(false); },
         [](TDGObjExerHolder& h, TDGObjFilling&) { h.ChangeVisible(true); }},
        {"the exercise hidden", [](TDGObjExerHolder&, TDGObjFilling& ex) { ex.ChangeVisible(false); },
         [](TDGObjExerHolder&, TDGObjFilling& ex) { ex.ChangeVisible(true); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        // The reference is used again after the page has turned, so the holder has to keep an
        // exercise alive while it shows another.
        TDGObjFilling& ex = Typed();
        way.Away(*holder, ex);
        ExpectNoField(ex);
        // Keys typed now reach no field.
        Type(QStringLiteral("x"));
        way.Back(*holder, ex);
        Frames(1);
        // Coming back shows the exercise again but does not reopen the field; the pupil has to tap
        // a blank for that.
        EXPECT_EQ(ex.FloatingField(), nullptr);
        // No command was given here, so the full score can only come from answers kept when the
        // field went, "ba" among them.
        EXPECT_FLOAT_EQ(holder->Done(), 1);
    }
}

}  // namespace
}  // namespace kv::test
