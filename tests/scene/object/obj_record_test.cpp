/*
 * Exercises how a scene object is stored, read back, cloned and removed. A record is a 16-bit id
 * and a kind byte, then a counted run of tagged scripts, then one block of property text; each
 * block has a 16-bit length that includes a closing zero byte. Write emits the three head bytes,
 * but Read starts after them, so tests either consume the head first or build a headless body by
 * hand. The later tests follow CopyFrom and the steps by which an object leaves its scene, using a
 * fake scene that notes script runs, queued deletions and released pictures.
 */
#include "scene/object/dg_obj_base.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/animator.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"

#include <array>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

// Compares Write's result with `whole`, which is for a record that kept all its text, and returns
// the bytes with the three-byte head included.
QByteArray Written(TDGObjBase& o, bool whole = true)
{
    QByteArray data;
    TByteWriter out(data);
    EXPECT_EQ(o.Write(out), whole);
    return data;
}

// What the scene's factory does: the head, a blank object of the kind, Read.
std::unique_ptr<TRecordingObject> ReadRecord(TFakeScene& scene, TByteReader& in)
{
    // The head has to come off first, because Read expects the reader to stand at the script
    // count. Id and kind are set after Read, which leaves the kind code at 0. Read's own result is
    // dropped here, so callers look at the reader's state instead.
    const int16_t id = in.I16();
    const uint8_t kind = in.U8();
    auto o = std::make_unique<TRecordingObject>(BlankObject);
    o->Read(scene, nullptr, in, 0);
    o->SetID(id);
    o->SetStyle(kind);
    return o;
}

// A record body by hand: script entries of tag and text, then the property text.
QByteArray Body(const std::vector<std::pair<uint8_t, QByteArray>>& scripts, const QByteArray& text)
{
    // No head is written. Body({}, "Name:Ball\r") is 2 bytes of script count, 2 of text length, 10
    // of text and the closing zero, 15 bytes in all. Tests below patch bytes by offset and depend
    // on this layout.
    QByteArray data;
    TByteWriter out(data);
    out.U16(uint16_t(scripts.size()));
    for (const auto& [tag, script] : scripts) {
        out.U8(tag);
        // The length counts the zero byte written after the script, so an empty script is stored
        // with length 1.
        out.U16(uint16_t(script.size() + 1));
        out.Bytes(script);
        out.U8(0);
    }
    out.U16(uint16_t(text.size() + 1));
    out.Bytes(text);
    out.U8(0);
    return data;
}

TEST(ObjRecord, ARecordRoundTripsWithItsScriptsTextAndAnimations)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Quả bóng"));
    o->SetStyle(12);
    o->SetID(7);
    o->SetPosition(10.5f, -4);
    o->SetSize(30, 20);
    o->ChangeVisible(false);
    // A \r also ends a property's line in the text form, so the breaks inside this value must be
    // stored in a way that keeps them apart from the line's own end.
    o->ChangeInfo(QStringLiteral("dòng một\rdòng hai\nba"));
    o->AddAnimationFromText(u"Spin;Angle;1;0.00;360.00;0;20;0;1;0;0;");
    scene.SetScript(*o, msClick, QStringLiteral("Hide THIS"));
    scene.SetScript(*o, msProc, QStringLiteral("Show Ball\r\nBeep"));
    scene.SetScript(*o, msAnimationEnd, QStringLiteral("Beep"));
    const QByteArray data = Written(*o);

    TByteReader in(data);
    auto back = ReadRecord(scene, in);
    EXPECT_TRUE(in.Ok()) << in.Error().toStdString();
    // Being at the end shows that Read took exactly the bytes Write produced; one byte more or
    // less would misplace whatever follows a record.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->ID(), 7);
    EXPECT_EQ(back->Style(), 12);
    EXPECT_EQ(back->ObjName(), QStringLiteral("Quả bóng"));
    EXPECT_EQ(back->Info(), QStringLiteral("dòng một\rdòng hai\nba")) << "a value keeps its line breaks";
    // Comparing the two text forms also covers the properties that this test does not check by
    // name.
    EXPECT_EQ(back->PropsToText(), o->PropsToText());
    EXPECT_FALSE(back->DesignVisible) << "as stored";
    // Position plus size: 10.5 + 30 = 40.5 and -4 + 20 = 16.
    EXPECT_EQ(back->LocalRect(), (TRectF{10.5f, -4, 40.5f, 16}));
    EXPECT_EQ(back->Parent(), &scene);
    for (const uint8_t style : {msClick, msProc, msAnimationEnd})
        EXPECT_EQ(back->Macro(style)->Decode(), o->Macro(style)->Decode()) << int(style);
    // A slot without a stored script stays null, so users of Macro have to expect a null pointer.
    EXPECT_EQ(back->Macro(msMove), nullptr);
    ASSERT_EQ(back->AnimationsCount(), 1);
    EXPECT_EQ(back->GetAnimations(0)->AnimationName(), QStringLiteral("Spin"));
}

TEST(ObjRecord, AReadObjectStartsFromTheDefaultsOfANewOne)
{
    TFakeScene scene;
    const QByteArray data = Body({}, "Name:Ball\r");
    TByteReader in(data);
    // Built blank, without the defaults of a new object. The text gives nothing but a name, so the
    // values checked below must have been set by Read itself.
    auto o = std::make_unique<TRecordingObject>(BlankObject);
    ASSERT_TRUE(o->Read(scene, nullptr, in, 0));
    EXPECT_TRUE(o->EnableClickEvent) << "the event gates are not in the text";
    EXPECT_EQ(o->HotOpacity(), 10);
    EXPECT_EQ(o->HotDelta(), 5);
    EXPECT_EQ(o->DibStyle(), 1);
    EXPECT_EQ(o->Style(), 0) << "the factory sets the kind code";
}

TEST(ObjRecord, ScriptsAreStoredInTheirOrderAfterTheHead)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("A"));
    // -1 and 255 test the types of the head's fields: the id must come back signed and the kind
    // unsigned.
    o->SetID(-1);
    o->SetStyle(255);
    // The scripts are set in a scrambled order, so the tag order expected below cannot simply be
    // the order of assignment.
    for (const uint8_t style : {msMouseOver, msBeforeDraw, msClick, msProc, msShow})
        scene.SetScript(*o, style, QStringLiteral("x"));
    const QByteArray data = Written(*o);
    TByteReader in(data);
    EXPECT_EQ(in.I16(), -1);
    EXPECT_EQ(in.U8(), 255);
    ASSERT_EQ(in.U16(), 5);
    std::vector<int> tags;
    for (int i = 0; i < 5; ++i) {
        tags.push_back(in.U8());
        // Steps over the script by its stored length, closing zero included, which puts the reader
        // on the next tag.
        in.Skip(in.U16());
    }
    EXPECT_EQ(tags, (std::vector<int>{msProc, msClick, msShow, msBeforeDraw, msMouseOver}));
}

TEST(ObjRecord, AnObjectWithoutScriptsWritesACountOfNoneAndTheText)
{
    TDGObjBase o;
    const QByteArray data = Written(o);
    TByteReader in(data);
    // Skips the 2-byte id and the kind byte.
    in.Skip(3);
    EXPECT_EQ(in.U16(), 0);
    const uint16_t m = in.U16();
    EXPECT_EQ(m, o.PropsToText().size() + 1);
    // The text block is the last thing the base writes, so its length must equal all that is left.
    EXPECT_EQ(in.Remaining(), m);
    EXPECT_EQ(data.back(), '\0');
}

TEST(ObjRecord, ScriptEntriesAsStoredRecordsHoldThem)
{
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, QByteArray>> scripts;
        // The text expected in each slot. An empty string fits both a null macro and one that
        // decodes to nothing, since the loop below turns null into an empty QString.
        std::vector<std::pair<uint8_t, QString>> held;
    };
    const Case cases[] = {
        {"a repeated tag replaces the earlier script",
         {{msClick, "First"}, {msClick, "Second"}},
         {{msClick, "Second"}}},
        {"an empty block leaves no script", {{msMove, "Go"}, {msMove, ""}}, {{msMove, {}}}},
        {"unknown tags are read over",
         {{15, "odd"}, {105, "custom"}, {200, "far"}, {msDrop, "Drop"}},
         {{msDrop, "Drop"}, {15, {}}}},
        {"escapes decode", {{msUser, "Say &#7871#"}}, {{msUser, QStringLiteral("Say ế")}}},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        const QByteArray data = Body(c.scripts, "Name:Ball\r");
        TByteReader in(data);
        TRecordingObject o(BlankObject);
        // AtEnd matters as much as the result: if the length of a skipped entry were misread, the
        // reader would no longer stand on the property text that follows.
        EXPECT_TRUE(o.Read(scene, nullptr, in, 0) && in.AtEnd()) << c.name;
        EXPECT_EQ(o.ObjName(), QStringLiteral("Ball")) << c.name << ": the record stays aligned";
        for (const auto& [style, text] : c.held) {
            TMacroList* macro = o.Macro(style);
            EXPECT_EQ(macro ? macro->Decode() : QString(), text) << c.name;
        }
    }
}

TEST(ObjRecord, BrokenRecordsFailWithTheReason)
{
    // 23 bytes: the script count at offset 0, the tag at 2, the script length at 3, "Hide" and its
    // zero from 5, the text length at 10 and the text from 12.
    const QByteArray good = Body({{msClick, "Hide"}}, "Name:Ball\r");
    QByteArray manyScripts = good;
    // Numbers are stored low byte first, so B8 0B is 0x0BB8, a claim of 3000 scripts in 23 bytes.
    manyScripts[0] = char(0xB8);
    manyScripts[1] = char(0x0B);
    QByteArray longScript = good;
    // Overwrites the low byte of the script length, turning 5 into 60.
    longScript[3] = 60;
    QByteArray longText = Body({}, "Name:Ball\r");
    // Without scripts the text length sits at offset 2; F4 01 is 0x01F4, or 500.
    longText[2] = char(0xF4);
    longText[3] = 0x01;
    struct Case {
        const char* name;
        QByteArray data;
        QString reason;
    };
    const Case cases[] = {
        {"no bytes", {}, "2 bytes wanted, 0 left"},
        {"more scripts than the data holds", manyScripts, "3000 scripts do not fit in the data"},
        {"a script past the data", longScript, "script block of 60 bytes runs past the data"},
        {"property text past the data", longText, "property text of 500 bytes runs past the data"},
        {"cut inside the text's length", good.left(good.size() - 12), {}},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        TByteReader in(c.data);
        TRecordingObject o(BlankObject);
        EXPECT_FALSE(o.Read(scene, nullptr, in, 0)) << c.name;
        // Whatever length the data claims, a failed read must not leave the position beyond the
        // end.
        EXPECT_LE(in.Pos(), in.Size()) << c.name;
        // The cut record keeps 23 - 12 = 11 bytes and so ends after the first byte of the text
        // length. Its reason is left empty in the table, and just the failure is checked.
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(in.FailReason().contains(c.reason)) << c.name << ": " << in.FailReason().toStdString();
        }
    }
}

TEST(ObjRecord, AFailureNamesTheObjectAndTheByte)
{
    TFakeScene scene;
    const QByteArray data = Body({}, "Name:Ball\r");
    TByteReader in(data);
    TRecordingObject o(BlankObject);
    ASSERT_TRUE(o.Read(scene, nullptr, in, 0));
    // Read has used up all 15 bytes, so this read fails at byte 15, the position the message must
    // give. The message can name the object because the property text was read before the failure.
    in.U32();  // the kind's own data, missing
    EXPECT_EQ(o.ReadFailure(in), QStringLiteral("object 'Ball': byte 15: ") + in.FailReason());
}

// A kind with two events of its own.
class TCustomKind : public TRecordingObject {
public:
    using TRecordingObject::TRecordingObject;
    // The position in the list decides the stored tag, 100 plus the place counted from 1: OnSecond
    // is 102. Reordering these calls would attach stored scripts to the wrong event.
    void CustomScripts(TCustomScriptSlots& list) override
    {
        list.Add(u"OnFirst", u"OnFirst", Custom[0]);
        list.Add(u"OnSecond", u"OnSecond", Custom[1]);
    }
    std::array<std::unique_ptr<TMacroList>, 2> Custom;
};

TEST(ObjRecord, AKindsOwnScriptsFollowTheBasesWithTheirTags)
{
    TFakeScene scene;
    auto* o = scene.Add<TCustomKind>(QStringLiteral("Button"));
    // The first slot stays empty. It is not written, yet it still uses up its tag, so the entry
    // for the second slot must carry 102 and not 101.
    o->Custom[1] = scene.Macros.ParseMacroText(QStringLiteral("Changed"));
    scene.SetScript(*o, msClick, QStringLiteral("Clicked"));
    QByteArray data = Written(*o);
    qint64 customTagAt = 0;
    {
        TByteReader in(data);
        in.Skip(3);
        // The click script and the one filled custom slot.
        ASSERT_EQ(in.U16(), 2);
        EXPECT_EQ(in.U8(), msClick);
        in.Skip(in.U16());
        // Pos counts from the start of the data, head included, so it can index `data` directly
        // when the tag is patched below.
        customTagAt = in.Pos();
        EXPECT_EQ(in.U8(), 102);
    }
    // A third custom tag, which this kind does not have, is read over.
    data[customTagAt] = char(103);
    TByteReader in(data);
    in.Skip(3);
    TCustomKind back(BlankObject);
    ASSERT_TRUE(back.Read(scene, nullptr, in, 0));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.ObjName(), QStringLiteral("Button"));
    // The entry with tag 103 was dropped rather than put into a neighbouring slot, while the name
    // and the click script around it were still read.
    EXPECT_EQ(back.Custom[1], nullptr);
    EXPECT_EQ(back.Macro(msClick)->Decode(), QStringLiteral("Clicked"));

    // CopyFrom reaches the kind's own slots too: the clone gets a separate macro list with the
    // same text, and an empty slot stays null.
    TCustomKind clone(BlankObject);
    clone.CopyFrom(*o);
    ASSERT_NE(clone.Custom[1], nullptr);
    EXPECT_NE(clone.Custom[1].get(), o->Custom[1].get());
    EXPECT_EQ(clone.Custom[1]->Decode(), QStringLiteral("Changed"));
    EXPECT_EQ(clone.Custom[0], nullptr);
}

TEST(ObjRecord, ATooLongTextIsCutAtAWholeLineAndSaysSo)
{
    TDGObjBase o;
    // 10000 letters of 7 bytes make 70000 bytes, more than the 65535 a 16-bit text length can
    // state.
    o.SetObjName(QStringLiteral("Ball"));
    // Each "ế" is stored as the 7 bytes of its escape.
    o.ChangeInfo(QString(10000, u'ế'));
    QByteArray data;
    TByteWriter out(data);
    // False reports the cut, but the record is still well formed, so a kind can go on writing its
    // own data after it.
    EXPECT_FALSE(o.Write(out));
    out.U32(0xC0FFEE);  // a kind's own data after the base

    TFakeScene scene;
    TByteReader in(data);
    auto back = ReadRecord(scene, in);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.U32(), 0xC0FFEEu) << "the record stays aligned";
    EXPECT_EQ(back->ObjName(), QStringLiteral("Ball"));
    EXPECT_EQ(back->Info(), QString()) << "the line that did not fit is left out whole";
}

TEST(ObjRecord, ACloneStartsBlankAndTakesWhatItCopies)
{
    TFakeScene scene;
    auto* src = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    auto* other = scene.Add<TRecordingObject>(QStringLiteral("Wall"));
    auto picture = test::Picture(4, 4, {{1, 1}});
    src->SetStyle(12);
    src->SetID(3);
    src->ChangeDibObject(picture.get());
    // 5.125 here and 0.123456 below need more than two decimals, so a copy made by way of rounded
    // text would be noticed.
    src->SetPosition(5.125f, 6);
    // The source is hidden while the clone is expected to be visible, so this state must not be
    // copied.
    src->ChangeVisible(false);
    src->ChangeInfo(QStringLiteral("note"));
    src->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    src->SetValue(pnTag, 4, {}, other);
    src->SetValue(pnTagFloat, 0.123456, {}, nullptr);
    src->SetValue(pnStore1, 2, {}, other);
    src->SetValue(pnTagString, 0, QStringLiteral("kept back"), nullptr);
    src->SetValue(pnContainerName, 0, QStringLiteral("Box"), nullptr);
    src->SetValue(pnFloatID, 9, {}, nullptr);
    src->SetInternalData(5);
    src->SetOrgPos({1, 2});
    src->SetParentDistance({3, 4});
    src->EnableClickEvent = false;
    src->macroUserName = QStringLiteral("OnBorn");
    src->ChangeParentObjName(QStringLiteral("Wall"));
    src->AddAnimationFromText(u"Spin;Angle;1;0.00;360.00;0;20;0;1;0;0;");
    scene.SetScript(*src, msClick, QStringLiteral("Hide THIS"));

    // Built blank, so a value that CopyFrom leaves alone reads as zero or empty below.
    TRecordingObject clone(BlankObject);
    clone.CopyFrom(*src);
    EXPECT_EQ(clone.ObjName(), QStringLiteral("Ball_copy"));
    EXPECT_TRUE(clone.Visible());
    EXPECT_TRUE(clone.DesignVisible);
    EXPECT_EQ(clone.Parent(), &scene);
    EXPECT_EQ(clone.Style(), 12);
    // The picture is shared by pointer, unlike the macro lists, which the clone gets as objects of
    // its own.
    EXPECT_EQ(clone.DibObject(), picture.get());
    EXPECT_EQ(clone.XPos(), 5.125f) << "exactly, not through two decimals";
    EXPECT_EQ(clone.Info(), QStringLiteral("note"));
    // The source was given the name "Wall" and a null object; the clone must still lead to the
    // object of that name.
    EXPECT_EQ(clone.CollideObj(), other);
    TDGObjBase* tagged = nullptr;
    double value = 0;
    QString text;
    clone.GetValue(pnTag, value, text, tagged);
    EXPECT_EQ(tagged, other);
    clone.GetValue(pnTagFloat, value, text, tagged);
    EXPECT_EQ(value, 0.123456);
    EXPECT_EQ(clone.FloatID(), 9);
    EXPECT_FALSE(clone.EnableClickEvent);
    EXPECT_EQ(clone.macroUserName, QStringLiteral("OnBorn"));
    EXPECT_EQ(clone.ParentObjName(), QStringLiteral("Wall"));
    // The single child is the source. The clone has the parent's name but is not entered in its
    // list.
    EXPECT_EQ(other->Children().size(), 1u) << "the clone does not join the parent's children";
    ASSERT_NE(clone.Macro(msClick), nullptr);
    EXPECT_NE(clone.Macro(msClick), src->Macro(msClick));
    EXPECT_EQ(clone.Macro(msClick)->Decode(), QStringLiteral("Hide THIS"));
    EXPECT_EQ(clone.AnimationsCount(), 1);

    // Left blank: not the defaults of a new object either.
    clone.GetValue(pnStore1, value, text, tagged);
    EXPECT_EQ(value, 0);
    clone.GetValue(pnTagString, value, text, tagged);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(clone.DragDropName(), QString());
    EXPECT_EQ(clone.InternalData(), 0);
    EXPECT_EQ(clone.OrgPos(), (TPointF{}));
    EXPECT_EQ(clone.ParentDistance(), (TPointF{}));
    EXPECT_TRUE(clone.Children().empty());
    // The size is that of the 4 by 4 picture: 5.125 + 4 = 9.125 and 6 + 4 = 10.
    EXPECT_EQ(clone.LocalRect(), (TRectF{5.125f, 6, 9.125f, 10}));
}

TEST(ObjRecord, ACloneOfAnObjectWithoutAPictureIdHasNoPicture)
{
    auto picture = test::Picture(2, 2, {});
    TDGObjBase src;
    // This sets a picture without giving the object an id. The id stays -1, and CopyFrom then
    // leaves the clone without a picture, whereas the source in the test above had id 3 and its
    // picture was copied.
    src.SetExternalDib(picture.get());
    TDGObjBase clone(BlankObject);
    clone.CopyFrom(src);
    EXPECT_EQ(clone.DibObject(), nullptr);
    EXPECT_EQ(clone.ID(), -1);
}

TEST(ObjRecord, DeletingTwiceQueuesOnceAndTheNameIsGoneAtOnce)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    o->SetFocus();
    ASSERT_EQ(scene.FocusedObj(), o);
    scene.DeleteThis(o);
    // The first call queues the object without freeing it, so the pointer is still valid here and
    // in the checks below.
    scene.DeleteThis(o);
    EXPECT_EQ(scene.DeleteQueue.size(), 1u);
    EXPECT_TRUE(o->WillDeleted());
    EXPECT_EQ(scene.GetObjectName(u"Ball"), nullptr);
    EXPECT_EQ(scene.FocusedObj(), nullptr);
    EXPECT_EQ(scene.Objects.size(), 1u) << "still in its list until the next pass";
}

TEST(ObjRecord, BeforeFreeLeavesTheParentAndClearsTheSlots)
{
    TFakeScene scene;
    TDGObjBase* parent = scene.Add(QStringLiteral("Frame"));
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    o->ChangeParentObjName(QStringLiteral("Frame"));
    // The parent is now linked twice, as parent and as a stored object, and BeforeFree has to undo
    // both links.
    o->SetValue(pnStore2, 1, {}, parent);
    ASSERT_EQ(parent->Children().size(), 1u);
    TDGObjBase* told = nullptr;
    o->OnDeleted = [&told](TDGObjBase* sender) { told = sender; };
    o->BeforeFree();
    EXPECT_TRUE(parent->Children().empty());
    TDGObjBase* slot = nullptr;
    double value = 0;
    QString text;
    o->GetValue(pnStore2, value, text, slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(told, o);
}

TEST(ObjRecord, DyingHidesAndLetsThePictureGo)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    auto picture = test::Picture(2, 2, {});
    o->SetID(2);
    o->ChangeDibObject(picture.get());
    // Gives hiding a visible trace: one entry in Runs shows that Die sets off the hide event once.
    scene.SetScript(*o, msHide, QStringLiteral("Beep"));
    o->Die();
    EXPECT_FALSE(o->Visible());
    EXPECT_EQ(scene.Runs.size(), 1u);
    EXPECT_FALSE(scene.Released.empty());
}

}  // namespace
}  // namespace kv
