// The put-in-order object: its order settings, the floating line of a
// pick, and a drag into order scored right and wrong.
#include "exercise_scene.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "exercises/objects/arranger/drag_picture.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"

#include <QRandomGenerator>

namespace kv::test {
namespace {

struct TArrangerScene : TExerciseScene {
    // "Order" of 200 × 120 at (20, 10) with the lines A, B, C unshuffled.
    TDGObjArranger& LoadOrder()
    {
        Load([&](TDGScene& scene) {
            auto& order = Place<TDGObjArranger>(scene, QStringLiteral("Order"));
            order.SetPosition(20, 10);
            order.SetSize(200, 120);
            order.SetPropFromText(u"AutoShuffle", u"0");
            order.SetText(QStringLiteral("A\r\nB\r\nC"));
        });
        TDGObjArranger* loaded = Obj<TDGObjArranger>(QStringLiteral("Order"));
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }

    // A tap on line `index` of the list.
    void TapLine(TDGObjArranger& order, int index)
    {
        const QRectF line = order.List().GetItemRect(index);
        ASSERT_FALSE(line.isEmpty()) << index;
        Tap(order, line.center() + QPointF(order.XPos(), order.YPos()));
    }
};

TEST_F(TArrangerScene, NumberingStaysOnAndTheStartNumberIsRead)
{
    TDGObjArranger order;
    Set(order, pnAutoNumber, 0);
    EXPECT_EQ(Number(order, pnAutoNumber), 1);
    order.SetPropFromText(u"StartNum", u"5");
    EXPECT_EQ(Number(order, pnStartNumber), 5);
    order.SetPropFromText(u"StartNum", u"five");
    EXPECT_EQ(Number(order, pnStartNumber), 0);
}

TEST_F(TArrangerScene, ARecordKeepsItsLinesAndOrderSettings)
{
    TDGObjArranger& order = LoadOrder();
    EXPECT_EQ(order.Style(), 49);
    EXPECT_EQ(TextOf(order, pnDataText), QStringLiteral("A\r\nB\r\nC"));
    ExpectRecordRoundTrip(order);
}

TEST_F(TArrangerScene, AShuffledRecordKeepsItsAnswerAndReadsTheSameEveryTime)
{
    QRandomGenerator seeded(7);
    Load([&](TDGScene& scene) {
        auto& order = Place<TDGObjArranger>(scene, QStringLiteral("Order"));
        order.SetSize(200, 120);
        order.Arranger().Random = &seeded;
        order.SetText(QStringLiteral("A\r\nB\r\nC\r\nD\\1,3,2,4"));
        ASSERT_NE(TextOf(order, pnDataText), QStringLiteral("A\r\nC\r\nB\r\nD")) << "shown shuffled";
    });
    TDGObjArranger& order = *Obj<TDGObjArranger>(QStringLiteral("Order"));
    EXPECT_TRUE(PropLinesOf(order).contains(QStringLiteral("Text:A%1C%1B%1D").arg(QChar(27))));
    ExpectRecordRoundTrip(order);
    Set(order, pnStatus, 0, QStringLiteral("Answer"));
    EXPECT_EQ(TextOf(order, pnDataText), QStringLiteral("A\r\nC\r\nB\r\nD"));
}

TEST_F(TArrangerScene, ADragIntoOrderIsScoredRightAndWrong)
{
    TDGObjArranger& order = LoadOrder();
    Play();
    Set(order, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_FLOAT_EQ(float(Number(order, pnResultMark)), 1);
    Set(order, pnStatus, 0, QStringLiteral("Redo"));
    // Line A picked up and dropped on the last line.
    TapLine(order, 0);
    TapLine(order, 0);
    TDragPicture* dragger = order.Dragger();
    ASSERT_NE(dragger, nullptr);
    EXPECT_TRUE(dragger->Visible());
    // The floating line slides sideways only, and stops 100 units before the
    // object's right edge.
    const float row = dragger->YPos();
    dragger->SetPosition(400, row + 30);
    EXPECT_EQ(dragger->XPos(), 20 + 200 - 100);
    EXPECT_EQ(dragger->YPos(), float(RoundHalfEven(row)));
    TapLine(order, 2);
    EXPECT_FALSE(dragger->Visible());
    EXPECT_NE(TextOf(order, pnDataText), QStringLiteral("A\r\nB\r\nC"));
    Set(order, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_LT(Number(order, pnResultMark), 1);
}

TEST_F(TArrangerScene, TheFloatingLineOutlivesItsObjectUntilTheSceneRemovesIt)
{
    TDGObjArranger& order = LoadOrder();
    Play();
    TapLine(order, 1);
    TapLine(order, 1);
    TObjRef<TDragPicture> dragger = order.Dragger();
    ASSERT_NE(dragger.Get(), nullptr);
    Frames(1);
    ASSERT_TRUE(dragger->Visible());
    const QString name = order.ObjName();
    Scene().DeleteThis(&order);
    // The next pass removes the object; the floating line is drawn once
    // more before the pass after removes it too.
    Frames(1);
    EXPECT_EQ(Scene().GetObjectName(name), nullptr);
    ASSERT_NE(dragger.Get(), nullptr);
    ExpectShownAsDrawn();
    Frames(1);
    EXPECT_EQ(dragger.Get(), nullptr);
}

}  // namespace
}  // namespace kv::test
