/*
 * Checks the numbered property access of TDGObjBase, where SetValue takes a number, a text and an
 * object, and GetValue returns a kind and fills the same three. The tests write by number and read
 * back by number or getter, which shows rounding, limits and the settings that change one another.
 * A fake scene supplies lookup by name, the scroll offset and the visible bounds, and records
 * script runs and cursor resets. The ObjDrop tests cover the link between a container and the
 * object dropped on it, including where that object is placed or sent back to.
 */
#include "scene/object/dg_obj_base.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"
#include "scene/object/value_kind.h"
#include "scene/path/path_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

struct TRead {
    uint8_t kind;
    double value;
    QString text;
    TDGObjBase* obj;
};

TRead Read(TDGObjBase& o, uint16_t number, TDGObjBase* objIn = nullptr)
{
    // The outputs start with marker values, so a property that GetValue leaves unfilled shows up
    // as -99 or "stale". The object pointer starts as the caller's, which lets a test see whether
    // it was left alone.
    TRead r{0, -99, QStringLiteral("stale"), objIn};
    r.kind = o.GetValue(number, r.value, r.text, r.obj);
    return r;
}

TEST(ObjProps, TheNumbersAreThoseOfTheirNames)
{
    struct Case {
        int number;
        const char16_t* name;
    };
    // This ties each constant to the name table: GetPropIndex must turn the name into the same
    // number, so renumbering one side alone fails here.
    const Case cases[] = {
        {pnCanFloat, u"CanFloat"},
        {pnSensitive, u"Sensitive"},
        {pnTag, u"Tag"},
        {pnMousePressed, u"MousePressed"},
        {pnMouseIn, u"MouseIn"},
        {pnEnableClickEvent, u"EnableClickEvent"},
        {pnEnableCollideEvent, u"EnableCollideEvent"},
        {pnEnableEndEvent, u"EnableEndEvent"},
        {pnFX, u"FX"},
        {pnFY, u"FY"},
        {pnDibID, u"DibID"},
        {pnAngle, u"Angle"},
        {pnContainer, u"Container"},
        {pnParent, u"Parent"},
        {pnName, u"Name"},
        {pnStore1, u"Store1"},
        {pnStore2, u"Store2"},
        {pnSounding, u"Sounding"},
        {pnIsInView, u"IsInView"},
        {pnShowHottrack, u"ShowHottrack"},
        {pnHotCursor, u"HotCursor"},
        {pnStyle, u"Style"},
        {pnHottrackColor, u"HottrackColor"},
        {pnBlinkColor, u"BlinkColor"},
        {pnIgnoreClick, u"IgnoreClick"},
        {pnLocked, u"Locked"},
        {pnScaleX, u"ScaleX"},
        {pnScaleY, u"ScaleY"},
        {pnPathMoving, u"PathMoving"},
        {pnDragLeft, u"DragLeft"},
        {pnDragTop, u"DragTop"},
        {pnDragRight, u"DragRight"},
        {pnDragBottom, u"DragBottom"},
        {pnAutoMoveFront, u"AutoMoveFront"},
        {pnCenterX, u"CenterX"},
        {pnCenterY, u"CenterY"},
        {pnPathPointCount, u"PathPointCount"},
        {pnPathIndex, u"PathIndex"},
        {pnTagFloat, u"TagFloat"},
        {pnAbsX, u"AbsX"},
        {pnAbsY, u"AbsY"},
        {pnNegCollide, u"NegCollide"},
        {pnCollidedObj, u"CollidedObj"},
        {pnAbsVisible, u"AbsVisible"},
        {pnOwnTransform, u"OwnTransform"},
        {pnAutoDragDrop, u"AutoDragDrop"},
        {pnFloatID, u"FloatID"},
        {pnDragOrgX, u"DragOrgX"},
        {pnDragOrgY, u"DragOrgY"},
        {pnContainerName, u"ContainerName"},
        {pnDropName, u"DropName"},
        {pnTagString, u"TagString"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPropIndex(QStringView(c.name)), c.number) << QString::fromUtf16(c.name).toStdString();
}

TEST(ObjProps, NumbersWrittenReadBack)
{
    struct Case {
        const char* name;
        uint16_t number;
        double written;
        double read;
    };
    // Rounding goes to the nearest integer with halves to even: 2.5 becomes 2, while -7.5 becomes
    // -8 and 3.5 becomes 4. Limits apply on writing, so opacity 250 is kept as 100 and a height of
    // -4 as 0. The store slots hold floats, so 0.1 comes back as 0.1f, whereas TagFloat keeps the
    // double. A colour of -1 wraps to 4294967295, which is 2^32 - 1.
    const Case cases[] = {
        {"level rounds halves to even", pnLevel, 2.5, 2},
        {"collision", pnCollision, 3, 1},
        {"active off", pnActive, 0, 0},
        {"x", pnXPos, 12.25, 12.25},
        {"y", pnYPos, -3.5, -3.5},
        {"width", pnWidth, 20.6, 21},
        {"height never negative", pnHeight, -4, 0},
        {"visible off", pnVisible, 0, 0},
        {"origin x inside the width", pnOriginX, 7, 7},
        {"origin x limited", pnOriginX, 70, 9},
        {"flip x", pnFlipX, -3, -1},
        {"flip y", pnFlipY, 0.4, -1},
        {"opacity", pnOpacity, 250, 100},
        {"can float", pnCanFloat, 1, 1},
        {"sensitive", pnSensitive, 1, 1},
        {"tag", pnTag, -7.5, -8},
        {"fx", pnFX, 4.5, 4.5},
        {"fy", pnFY, 5.5, 5.5},
        {"container", pnContainer, 2, 1},
        {"store 1 as a number", pnStore1, 0.1, double(0.1f)},
        {"store 2 as a number", pnStore2, -6, -6},
        {"show hottrack off", pnShowHottrack, 0, 0},
        {"hot cursor", pnHotCursor, 3, 3},
        {"hot-track colour wraps as 32 bits", pnHottrackColor, -1, 4294967295.0},
        {"ignore click off", pnIgnoreClick, 0, 0},
        {"locked", pnLocked, 1, 1},
        {"drag left", pnDragLeft, 10.5, 10.5},
        {"drag top", pnDragTop, 11, 11},
        {"drag right", pnDragRight, 12, 12},
        {"drag bottom", pnDragBottom, 13, 13},
        {"auto move front", pnAutoMoveFront, 1, 1},
        {"tag float keeps double precision", pnTagFloat, 0.1, 0.1},
        {"neg collide off", pnNegCollide, 0, 0},
        {"own transform", pnOwnTransform, 1, 1},
        {"auto drag drop", pnAutoDragDrop, 1, 1},
        {"float id", pnFloatID, 3.5, 4},
        {"drag origin x", pnDragOrgX, 8, 8},
        {"drag origin y", pnDragOrgY, 9, 9},
    };
    // A new scene and object per case keep a switch that turns others off, such as Container, from
    // affecting later cases.
    for (const Case& c : cases) {
        TFakeScene scene;
        TDGObjBase* o = scene.Add(QStringLiteral("A"));
        // The origin cases depend on this size: with a width of 10 the largest origin is 9, so 70
        // is cut to 9 and 7 stays.
        o->SetSize(10, 10);
        o->SetValue(c.number, c.written, {}, nullptr);
        const TRead r = Read(*o, c.number);
        EXPECT_EQ(r.kind, vkNumber) << c.name;
        EXPECT_EQ(r.value, c.read) << c.name;
        // Reading a number must also clear the text, which Read had filled with a marker.
        EXPECT_EQ(r.text, QString()) << c.name;
    }
}

TEST(ObjProps, TextsWrittenReadBack)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    scene.Add(QStringLiteral("Wall"));
    struct Case {
        uint16_t number;
        const char16_t* text;
    };
    // The blanks around the name stay when it is set by number; the text reader is the one that
    // trims them. The 5 passed along with each text is ignored, as the read value of 0 shows.
    for (const Case c : {Case{pnInfo, u"a note"}, Case{pnParent, u"Wall"}, Case{pnName, u" spaced "},
                         Case{pnCollidedObj, u"Wall"}, Case{pnTagString, u"tag"}}) {
        o->SetValue(c.number, 5, QString::fromUtf16(c.text), nullptr);
        const TRead r = Read(*o, c.number);
        EXPECT_EQ(r.kind, vkText) << c.number;
        EXPECT_EQ(r.text, QString::fromUtf16(c.text)) << c.number;
        EXPECT_EQ(r.value, 0) << c.number;
    }
    // The stored name was resolved to the object itself, and lookup ignores case, so "wall" finds
    // Wall.
    EXPECT_EQ(o->CollideObj(), scene.GetObjectName(u"wall"));
}

TEST(ObjProps, NumbersTheBaseDoesNotAnswer)
{
    TRecordingObject o;
    o.EnableClickEvent = false;
    // Numbers without an answer still give a defined result: kind number, value 0, empty text and
    // the caller's object pointer unchanged. The three event switches belong here although
    // SetValue accepts them, so their state cannot be read back by number.
    const uint16_t numbers[] = {0,   17,   pnEnableClickEvent, pnEnableCollideEvent, pnEnableEndEvent, pnAngle,
                                446, 65535};
    for (const uint16_t number : numbers) {
        const TRead r = Read(o, number, &o);
        EXPECT_EQ(r.kind, vkNumber) << number;
        EXPECT_EQ(r.value, 0) << number;
        EXPECT_EQ(r.text, QString()) << number;
        EXPECT_EQ(r.obj, &o) << number;
    }
    // Writing to a number the object does not know must simply return; there is no result to
    // compare.
    o.SetValue(17, 5, QStringLiteral("x"), nullptr);
    o.SetValue(0, 5, QStringLiteral("x"), nullptr);
}

TEST(ObjProps, ReadOnlyStateNumbers)
{
    TFakeScene scene;
    TRecordingObject* o = scene.Add<TRecordingObject>(QStringLiteral("A"));
    o->SetStyle(12);
    o->SetID(3);
    o->SetSounding(true);
    // A line from 0 to 4 in steps of 1 includes both ends, which gives the 5 points expected
    // below.
    o->PathObject().CreateLinear(0, 0, 4, 0, 1);
    o->PathObject().SetIndex(2);
    const std::pair<uint16_t, double> cases[] = {
        {pnStyle, 12},         {pnDibID, 3},     {pnSounding, 1},   {pnMousePressed, 0}, {pnMouseIn, 0},
        {pnPathPointCount, 5}, {pnPathIndex, 2}, {pnAbsVisible, 1}, {pnPathMoving, 0},
    };
    for (const auto& [number, value] : cases)
        EXPECT_EQ(Read(*o, number).value, value) << number;
    // Writing value + 1 guarantees a difference if a write got through. The path index and path
    // moving are skipped because they can be written. The reads wait for a second loop, so a write
    // that disturbed another of these numbers would be caught too.
    for (const auto& [number, value] : cases) {
        if (number != pnPathIndex && number != pnPathMoving)
            o->SetValue(number, value + 1, {}, nullptr);
    }
    for (const auto& [number, value] : cases) {
        if (number != pnPathIndex && number != pnPathMoving) {
            EXPECT_EQ(Read(*o, number).value, value) << number << " is read only";
        }
    }
}

TEST(ObjProps, TheDirectPositionSkipsTheMoveHook)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    o->SetSize(10, 10);
    scene.SetScript(*o, msMove, QStringLiteral("moved"));
    // FX and XPos share one stored position, but FX sets it bare: the rectangle that AbsX reads
    // from is not refreshed and the move script does not run. Writing XPos does both, so AbsX
    // catches up at 50 and one run is recorded.
    o->SetValue(pnFX, 40, {}, nullptr);
    EXPECT_EQ(o->XPos(), 40);
    EXPECT_EQ(Read(*o, pnAbsX).value, 0) << "the cached rectangle stays";
    EXPECT_TRUE(scene.Runs.empty());
    o->SetValue(pnXPos, 50, {}, nullptr);
    EXPECT_EQ(Read(*o, pnAbsX).value, 50);
    EXPECT_EQ(scene.Runs.size(), 1u);
    // Y behaves alike: YPos reads the new 7 at once, while AbsY keeps the cached 0.
    o->SetValue(pnFY, 7, {}, nullptr);
    EXPECT_EQ(Read(*o, pnAbsY).value, 0);
    EXPECT_EQ(Read(*o, pnYPos).value, 7);
}

TEST(ObjProps, SwitchesThatTurnOthersOff)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    // Container and CanFloat exclude each other, and the one switched on last wins. Each is tried
    // second once, so both directions are covered.
    o->SetValue(pnContainer, 1, {}, nullptr);
    o->SetValue(pnCanFloat, 1, {}, nullptr);
    EXPECT_FALSE(o->IgnoreClick());
    EXPECT_FALSE(o->Container());
    EXPECT_EQ(scene.CursorResets, 1);
    o->SetValue(pnContainer, 1, {}, nullptr);
    EXPECT_FALSE(o->FloatWhenClick());
    o->SetValue(pnCanFloat, 0, {}, nullptr);
    EXPECT_TRUE(o->Container()) << "switching off changes nothing else";
    // IgnoreClick has to be on first, otherwise the next two writes could not be told apart:
    // disabling the click event leaves it on, enabling the event clears it.
    o->ChangeIgnoreClick(true);
    o->SetValue(pnEnableClickEvent, 0, {}, nullptr);
    EXPECT_TRUE(o->IgnoreClick());
    EXPECT_FALSE(o->EnableClickEvent);
    o->SetValue(pnEnableClickEvent, 1, {}, nullptr);
    EXPECT_FALSE(o->IgnoreClick());
    o->SetValue(pnEnableCollideEvent, 0, {}, nullptr);
    o->SetValue(pnEnableEndEvent, 0, {}, nullptr);
    EXPECT_FALSE(o->EnableCollideEvent || o->EnableEndEvent);
}

TEST(ObjProps, SlotsHoldObjectsAndNumbers)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    TDGObjBase* ball = scene.Add(QStringLiteral("Ball"));
    const double ballNumber = ball->ObjectNumber();
    for (uint16_t number : {pnStore1, pnStore2, pnTag}) {
        // An object is written as a pair, its number and its pointer, and reads back as kind
        // object with both. Writing 12 with a null pointer afterwards turns the slot back into a
        // plain number.
        o->SetValue(number, ballNumber, {}, ball);
        TRead r = Read(*o, number);
        EXPECT_EQ(r.kind, vkObject) << number;
        EXPECT_EQ(r.obj, ball) << number;
        EXPECT_EQ(r.value, ballNumber) << number;
        o->SetValue(number, 12, {}, nullptr);
        r = Read(*o, number, ball);
        EXPECT_EQ(r.kind, vkNumber) << number;
        EXPECT_EQ(r.value, 12) << number;
    }
    // A store slot whose number no longer is the object's reads as the number.
    o->SetValue(pnStore1, ballNumber + 1, {}, ball);
    const TRead r = Read(*o, pnStore1);
    // The pointer is still handed out although the kind says number, so a caller must check the
    // kind before using the object.
    EXPECT_EQ(r.kind, vkNumber);
    EXPECT_EQ(r.obj, ball);
}

TEST(ObjProps, PathIndexStaysOnThePath)
{
    TFakeScene scene;
    scene.Scroll = {100, 50};
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    scene.SetScript(*o, msMove, QStringLiteral("moved"));
    o->SetValue(pnPathIndex, 3, {}, nullptr);
    EXPECT_EQ(o->PathObject().Index(), 0) << "an empty path has no point";
    EXPECT_EQ(o->XPos(), 0);
    EXPECT_TRUE(scene.Runs.empty());

    // The points run from 0 to 9, so index 99 is cut to 9. The object lands at 9 + 100 and 0 + 50,
    // the point plus the scroll offset, and the move script runs with the new X of 109.
    o->PathObject().CreateLinear(0, 0, 9, 0, 1);
    o->SetValue(pnPathIndex, 99, {}, nullptr);
    EXPECT_EQ(o->PathObject().Index(), 9);
    EXPECT_EQ(o->XPos(), 109) << "path points lie under the scroll offset";
    EXPECT_EQ(o->YPos(), 50);
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Value1, 109);
    o->SetValue(pnPathIndex, -4, {}, nullptr);
    EXPECT_EQ(o->PathObject().Index(), 0);
    o->SetLocked(true);
    o->SetValue(pnPathIndex, 2, {}, nullptr);
    // Point 2 without the horizontal scroll of 100 added; for an unlocked object it would be 102.
    EXPECT_EQ(o->XPos(), 2) << "a locked object takes the point as it is";
}

TEST(ObjProps, PathMovingStaysConsistent)
{
    TDGObjBase o;
    // The first write starts moving even without points. Writing 1 again while moving checks the
    // path, finds it empty and stops.
    o.SetValue(pnPathMoving, 1, {}, nullptr);
    EXPECT_TRUE(o.PathMoving());
    o.SetValue(pnPathMoving, 1, {}, nullptr);
    EXPECT_FALSE(o.PathMoving()) << "no points to move along";
    o.PathObject().CreateLinear(0, 0, 3, 0, 1);
    o.SetValue(pnPathMoving, 1, {}, nullptr);
    // Index 8 lies past the last point, 3. Repeating the write while moving must bring the index
    // back to 3 and not stop the movement for good.
    o.PathObject().SetIndex(8);
    o.SetValue(pnPathMoving, 1, {}, nullptr);
    EXPECT_EQ(o.PathObject().Index(), 3);
    o.SetValue(pnPathMoving, 0, {}, nullptr);
    EXPECT_FALSE(o.PathMoving());
    // Switching off also drops the points, so a new path is needed before moving again.
    EXPECT_EQ(o.PathObject().MaxPoint(), 0);
}

TEST(ObjProps, CollideObjectFollowsItsName)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    TDGObjBase* wall = scene.Add(QStringLiteral("Wall"));
    o->SetValue(pnCollidedObj, 0, QStringLiteral("wall"), nullptr);
    EXPECT_EQ(o->CollideObj(), wall);
    // A name that differs in case alone does not replace the stored one, so the earlier spelling
    // is what reads back.
    o->SetValue(pnCollidedObj, 0, QStringLiteral("WALL"), nullptr);
    EXPECT_EQ(Read(*o, pnCollidedObj).text, QStringLiteral("wall")) << "only the case differs";
    // Clearing the link here also matters for the design check below: with the old pointer still
    // in place, a null result there would not show that the lookup was skipped.
    o->SetValue(pnCollidedObj, 0, QString(), nullptr);
    EXPECT_EQ(o->CollideObj(), nullptr) << "no name, no collide object";
    scene.IsDesigning = true;
    o->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    EXPECT_EQ(o->CollideObj(), nullptr) << "not looked up while designing";
}

TEST(ObjProps, InViewAgainstTheVisibleBounds)
{
    TFakeScene scene;
    scene.View = QRect(0, 0, 100, 100);
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    o->SetSize(10, 10);
    struct Case {
        float x, y;
        double inView;
    };
    // The object is 10 by 10 and the view 100 by 100. Partial overlap is enough: at 95 it sticks
    // out and still counts, and at -9.5 half a unit is left inside. Touching an edge is not, as at
    // 100 and at -10, where the far side ends at 0.
    for (const Case c : {Case{0, 0, 1}, Case{95, 95, 1}, Case{100, 0, 0}, Case{-10, 0, 0}, Case{-9.5f, 50, 1}}) {
        o->SetPosition(c.x, c.y);
        EXPECT_EQ(Read(*o, pnIsInView).value, c.inView) << c.x << "," << c.y;
    }
    // Without a scene there are no bounds to compare with, and the answer is 0.
    TDGObjBase loose;
    EXPECT_EQ(Read(loose, pnIsInView).value, 0);
}

// Supplies a scene for each test and a helper that adds 10 by 10 objects with a known home
// position and float ID.
class ObjDrop : public ::testing::Test {
protected:
    TRecordingObject* Add(const char* name, float x, float y, int32_t floatID)
    {
        TRecordingObject* o = scene.Add<TRecordingObject>(QString::fromLatin1(name));
        o->SetSize(10, 10);
        o->SetPosition(x, y);
        // The home position is stored apart from the current one; a released or refused object
        // goes back to it.
        o->SetOrgPos({x, y});
        o->SetValue(pnFloatID, floatID, {}, nullptr);
        return o;
    }

    TFakeScene scene;
};

TEST_F(ObjDrop, ContainerAndDroppedObjectNameEachOther)
{
    TRecordingObject* box = Add("Box", 100, 100, 0);
    box->SetSize(30, 20);
    box->SetContainer(true);
    TRecordingObject* piece = Add("Piece", 0, 0, 3);
    // Writing the drop name by number performs the drop. Both objects then hold the other's name
    // in the same field, which reads as DropName on a container and as ContainerName on other
    // objects.
    box->SetValue(pnDropName, 0, QStringLiteral("Piece"), nullptr);
    EXPECT_EQ(Read(*box, pnDropName).text, QStringLiteral("Piece"));
    EXPECT_EQ(Read(*box, pnContainerName).text, QString()) << "a container shows no container name";
    EXPECT_EQ(Read(*piece, pnContainerName).text, QStringLiteral("Box"));
    EXPECT_EQ(Read(*piece, pnDropName).text, QString());
    // The free space is split evenly: 100 + (30 - 10) / 2 is 110 across and 100 + (20 - 10) / 2 is
    // 105 down.
    EXPECT_EQ(piece->XPos(), 110) << "centred, halves kept";
    EXPECT_EQ(piece->YPos(), 105);
}

TEST_F(ObjDrop, AContainerThatHoldsAnotherSendsItHome)
{
    TRecordingObject* box = Add("Box", 100, 100, 5);
    box->SetContainer(true);
    TRecordingObject* first = Add("First", 1, 2, 5);
    TRecordingObject* second = Add("Second", 3, 4, 5);
    TRecordingObject* other = Add("Other", 200, 200, 0);
    other->SetContainer(true);
    // Second gets a container before Box takes it, so the later drop has to undo two links:
    // First's with Box and Second's with Other.
    other->AcceptDrop(QStringLiteral("Second"));
    box->AcceptDrop(QStringLiteral("First"));
    ASSERT_EQ(first->XPos(), 100);
    scene.Scroll = {10, 20};
    box->AcceptDrop(QStringLiteral("Second"));
    // Home 1, 2 plus the scroll of 10, 20 gives 11, 22. Second's place in the box stays at 100,
    // since the box position gets no scroll added.
    EXPECT_EQ(first->XPos(), 11) << "home, under the scroll offset";
    EXPECT_EQ(first->YPos(), 22);
    EXPECT_EQ(first->DragDropName(), QString());
    EXPECT_EQ(second->DragDropName(), QStringLiteral("Box"));
    EXPECT_EQ(second->XPos(), 100);
    EXPECT_EQ(other->DragDropName(), QString()) << "the previous container forgets it";
    // An empty name empties the container, and its object goes home to 3 + 10.
    box->AcceptDrop(QString());
    EXPECT_EQ(second->XPos(), 13);
    EXPECT_EQ(box->DragDropName(), QString());
}

TEST_F(ObjDrop, OnlyTheContainersFloatIdMatchesEverything)
{
    struct Case {
        const char* name;
        int32_t boxID, pieceID;
        bool accepted;
    };
    // The rule is not symmetric: ID 0 on the container accepts any piece, but ID 0 on the piece
    // has to meet an equal ID.
    const Case cases[] = {
        {"same ids", 5, 5, true},
        {"container 0 takes all", 0, 7, true},
        {"object 0 is refused by 5", 5, 0, false},
        {"different ids", 5, 3, false},
    };
    for (const Case& c : cases) {
        TFakeScene fresh;
        // Swapping in an empty list takes the previous case's objects out of the fixture's scene,
        // so that the names Box and Piece stay unique for lookup.
        std::swap(scene.Objects, fresh.Objects);
        TRecordingObject* box = Add("Box", 100, 100, c.boxID);
        TRecordingObject* piece = Add("Piece", 1, 1, c.pieceID);
        // Moving the piece off its home at 1 makes a refusal visible: X returns to 1, whereas 50
        // would mean that nothing happened.
        piece->SetPosition(50, 50);
        box->AcceptDrop(QStringLiteral("Piece"));
        EXPECT_EQ(box->DragDropName() == QStringLiteral("Piece"), c.accepted) << c.name;
        EXPECT_EQ(piece->XPos(), c.accepted ? 100 : 1) << c.name;
    }
}

TEST(ObjProps, TheNumbersOfferedToScripts)
{
    TDGObjBase o;
    TDataStringList list;
    o.GetPropsToList(list);
    // The order is part of the check, so a property added to the list or moved within it must be
    // changed here as well.
    const std::vector<int> offered{200, 121, 135, 134, 1,   2,   3,   402, 403, 4,   199, 5,   6,   119, 120,
                                   380, 381, 7,   8,   9,   404, 10,  11,  12,  13,  14,  15,  16,  82,  378,
                                   438, 100, 132, 157, 158, 116, 117, 118, 177, 183, 101, 198, 203, 210, 219,
                                   362, 363, 349, 350, 351, 352, 426, 427, 428, 429, 430, 431};
    // The loop below indexes the expected numbers by the list's count, so a longer list has to end
    // the test here before it reads past the vector.
    ASSERT_EQ(list.Count(), int(offered.size()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Data(i), offered[size_t(i)]);
        EXPECT_EQ(list.Items(i), PropertyName(offered[size_t(i)]));
    }
}

}  // namespace
}  // namespace kv
