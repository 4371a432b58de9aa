#pragma once

#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/objects/base/dg_obj_text_exercise.h"
#include "exercises/objects/checker/dg_obj_checker.h"
#include "exercises/objects/choice/dg_obj_exer_qa.h"
#include "exercises/objects/connector/dg_obj_connector.h"
#include "exercises/objects/multicheck/dg_obj_multi_checker.h"
#include "exercises/objects/register_exercise_objects.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/scene/dg_scene.h"
#include "scene/touch/touch_item.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kv::test {

// The exercise kinds with the interactive ones, whose scroll bars they link.
inline void RegisterExerciseScene(TObjectRegistry& r)
{
    registerInteractiveObjects(r);
    registerExerciseObjects(r);
}

// One exercise kind as the suites over all of them see it: a new object,
// a data text of several lines (with CR LF), how far one wheel notch
// scrolls, and the keys a clone by the scene sets anew.
struct TExerciseKind {
    const char* Name;
    uint8_t Code;
    std::function<TDGObjTextExercise&(TKindHarness&, TDGScene&)> Place;
    QString Data;
    int32_t WheelStep;
    QStringList CloneRenews;
};

inline QString Lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Questions enough to scroll an object of 200 × 80.
inline QString QAData(int questions = 6)
{
    QString text;
    for (int i = 1; i <= questions; ++i)
        text += QStringLiteral("Question %1\\1\\right\r\nwrong\\").arg(i);
    return text;
}

inline QString CheckerData(int statements = 8)
{
    QStringList lines;
    for (int i = 1; i <= statements; ++i)
        lines << QStringLiteral("%1\\Statement %2").arg(i % 2 + 1).arg(i);
    return Lines(lines);
}

inline QString ConnectorData(int items = 6)
{
    QStringList left, answers, right;
    for (int i = 1; i <= items; ++i) {
        left << QStringLiteral("Left %1").arg(i);
        answers << QString::number(items + 1 - i);
        right << QStringLiteral("Right %1").arg(i);
    }
    return Lines(left) + QStringLiteral("\\") + answers.join(u',') + QStringLiteral("\r\n") + Lines(right);
}

inline QString MultiCheckData(int rows = 8)
{
    QStringList lines{QStringLiteral("Statement\tYes\tNo")};
    for (int i = 1; i <= rows; ++i)
        lines << QStringLiteral("%1\\Row %2").arg(i % 2 ? QStringLiteral("10") : QStringLiteral("01")).arg(i);
    return Lines(lines);
}

template <typename T> std::function<TDGObjTextExercise&(TKindHarness&, TDGScene&)> Placer()
{
    return [](TKindHarness& h, TDGScene& scene) -> TDGObjTextExercise& {
        return h.Place<T>(scene, QStringLiteral("Ex"));
    };
}

inline const std::vector<TExerciseKind>& ExerciseKinds()
{
    static const std::vector<TExerciseKind> kinds = {
        {"multiple choice", 50, Placer<TDGObjExerQA>(), QAData(), 12, {}},
        {"true or false", 51, Placer<TDGObjChecker>(), CheckerData(), 16, {QStringLiteral("Text")}},
        {"multi-check", 52, Placer<TDGObjMultiChecker>(), MultiCheckData(), 16, {QStringLiteral("Text")}},
        // A connector clone is the exercise base's: the model's defaults.
        {"connector",
         53,
         Placer<TDGObjConnector>(),
         ConnectorData(),
         8,
         {QStringLiteral("Text"), QStringLiteral("HighColor"), QStringLiteral("LineColor"),
          QStringLiteral("AutoShuffle"), QStringLiteral("Spacing"), QStringLiteral("FixLeft"),
          QStringLiteral("FixRight")}},
    };
    return kinds;
}

// The harness over the exercise kinds: an object "Ex" of 200 × 80 at
// (20, 10), holding its kind's data text.
struct TExerciseScene : TKindHarness {
    TExerciseScene() : TKindHarness(&RegisterExerciseScene) { View = {320, 200}; }

    TDGObjTextExercise& LoadKind(const TExerciseKind& kind,
                                 const std::function<void(TDGObjTextExercise&)>& more = {})
    {
        Load([&](TDGScene& scene) {
            TDGObjTextExercise& ex = kind.Place(*this, scene);
            ex.SetPosition(20, 10);
            ex.SetSize(200, 80);
            ex.SetDataText(kind.Data);
            if (more)
                more(ex);
        });
        TDGObjTextExercise* loaded = Obj<TDGObjTextExercise>(QStringLiteral("Ex"));
        EXPECT_NE(loaded, nullptr) << kind.Name;
        return *loaded;
    }

    // Play, with the multiple-choice model's pending layout done: its
    // timer runs on the event loop's time, which tests do not wait for.
    void PlayLaidOut(TDGObjTextExercise& ex)
    {
        Play();
        if (auto* qa = dynamic_cast<TDGObjExerQA*>(&ex))
            qa->QA().WaitUpdateTick();
    }

    // A press and its release at a scene point, as a tap.
    static void Tap(TDGObjBase& obj, QPointF p)
    {
        TMouseGestureInfo tap;
        tap.JustTapped = true;
        obj.MouseDown(float(p.x()), float(p.y()));
        obj.MouseUp(float(p.x()), float(p.y()), tap);
    }

    // Loads the scene that place fills, with a picture object "Other" at
    // (250, 150), away from the rest, that reports its clicks.
    void LoadWithOther(const std::function<void(TDGScene&)>& place)
    {
        QImage green(40, 20, QImage::Format_ARGB32_Premultiplied);
        green.fill(0xFF20A040);
        const int picture = AddPicture(green);
        Load([&](TDGScene& scene) {
            place(scene);
            TDGObjDraw& other = Place<TDGObjDraw>(scene, QStringLiteral("Other"), picture);
            other.SetPosition(250, 150);
            other.ChangeIgnoreClick(false);
            other.SetMacro(msClick, Script(QStringLiteral("RaiseString THIS 1, \"clicked\"")));
        });
    }

    // A finger pressed on held at p takes the pointer for it; its lift lets
    // the pointer go, so a click on "Other" after it is Other's. A finger's
    // release is not followed by the scene's own, which a mouse's is.
    void ExpectALiftedFingerLetsThePointerGo(const TDGObjBase& held, QPointF p)
    {
        TDGTouchItem finger(true);
        TMouseGestureInfo tap;
        tap.JustTapped = true;
        ASSERT_TRUE(Scene().TouchDown(finger, {float(p.x()), float(p.y())}));
        EXPECT_EQ(Scene().CaptureMouseObj(), &held);
        Scene().TouchUp(finger, {float(p.x()), float(p.y())}, tap);
        EXPECT_EQ(Scene().CaptureMouseObj(), nullptr);
        Reports.clear();
        ASSERT_TRUE(Scene().MouseDown(260, 160));
        Scene().MouseUp(260, 160, tap);
        EXPECT_EQ(Reports, QStringList{QStringLiteral("Other 1 clicked")});
    }
};

// The same scene made inside a test, one a row of a table.
struct TExerciseRow : TExerciseScene {
    void TestBody() override {}
};

}  // namespace kv::test
