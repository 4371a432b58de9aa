/*
 * Follows objects through whole scene files and through the scene's own operations on them. The
 * first tests save a scene, load or import the file into another one, and compare order, data,
 * parents and picture ids; broken or oversized records must fail without leaving half a result.
 * The later tests work in memory: cloning at the right place in a list or container, queueing
 * deletions, and finding the container under a dragged object. Scenes built inside the tests share
 * the fixture's registry, so the kinds registered in its constructor are known to them too.
 */
#include "scene/media/dib_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/scene_fixture.h"
#include "scene/scene/test_kinds.h"

#include <QFile>
#include <functional>

namespace kv::test {
namespace {

// A scene whose registry knows the test kinds.
struct SceneObjects : TSceneFixture {
    // The kinds must be registered before a scene reads records, because an unknown kind code
    // fails the load.
    SceneObjects() { RegisterTestKinds(registry); }

    // The returned pointer stays owned by the scene. The id is an index into the picture table,
    // and -1 stands for no picture.
    TCounterObject* Add(const QString& name, uint8_t kind = CounterKind, int16_t id = -1)
    {
        auto obj = NewObject(name, kind, id);
        TCounterObject* raw = obj.get();
        scene.AddObject(std::move(obj));
        return raw;
    }
};

TCounterObject* Counter(const std::unique_ptr<TDGObjBase>& obj)
{
    // Gives null for an object of another class. The tests use the result without a check, so call
    // it only where the kind is known.
    return dynamic_cast<TCounterObject*>(obj.get());
}

TEST_F(SceneObjects, ObjectsComeBackInOrderWithTheirKindsPicturesAndData)
{
    scene.AddDib(Picture(4, 3, 0xFF112233), QStringLiteral("in memory"));
    scene.AddDib(Picture(6, 2, 0xFF445566), QStringLiteral("on use"));
    // Makes the second picture one that is read on first use, so that the load can be checked for
    // leaving it unread.
    scene.GetDibEntry(1)->SetLoadWhenUsed(true);
    TCounterObject* ball = Add(QStringLiteral("Quả bóng"), PictureKind, 0);
    ball->Count = -77;
    // 12.5 has an exact float value, so the position can be compared with plain equality after the
    // round trip.
    ball->SetPosition(12.5f, 30);
    ball->SetMacro(msClick, engine.ParseMacroText(QStringLiteral("Hide THIS")));
    Add(QStringLiteral("Later"), PictureKind, 1)->Count = 1 << 30;
    Add(QStringLiteral("Plain"), CounterKind, 0)->Count = 0;
    const QString file = Path(QStringLiteral("objects.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file)) << log.join(u'\n').toStdString();

    TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(back.LoadFromFile(file)) << back.LastLoadError().toStdString();
    const TDGObjectList& list = back.ObjectList();
    ASSERT_EQ(
        Names(list),
        (std::vector<QString>{QStringLiteral("Quả bóng"), QStringLiteral("Later"), QStringLiteral("Plain")}));
    EXPECT_EQ(Counter(list[0])->Count, -77);
    EXPECT_EQ(Counter(list[1])->Count, 1 << 30);
    EXPECT_EQ(Counter(list[2])->Count, 0);
    EXPECT_EQ(list[0]->Style(), PictureKind);
    EXPECT_EQ(list[2]->Style(), CounterKind);
    EXPECT_EQ(list[1]->ID(), 1);
    EXPECT_EQ(list[0]->XPos(), 12.5f);
    EXPECT_EQ(list[0]->Macro(msClick)->Decode(), QStringLiteral("Hide THIS"));
    for (const auto& obj : list)
        EXPECT_EQ(obj->Parent(), &back);
    // A picture in memory is handed to a kind that takes one; one that loads
    // on use is not read for it, and a kind that takes none gets none.
    EXPECT_EQ(list[0]->DibObject(), back.GetDibEntry(0)->Dib());
    // Without this check the comparison above would also pass if both pointers were null.
    EXPECT_NE(list[0]->DibObject(), nullptr);
    EXPECT_EQ(list[1]->DibObject(), nullptr);
    EXPECT_EQ(back.GetDibEntry(1)->Dib(), nullptr);
    // This object has id 0, whose picture is in memory, so the null comes from its kind and not
    // from a missing picture.
    EXPECT_EQ(list[2]->DibObject(), nullptr);
    EXPECT_TRUE(errors.isEmpty());
}

// A record cut at its 16-bit length would lose what follows the cut on the
// next read (the kind's data, the lines of the text after it).
TEST_F(SceneObjects, AnObjectThatCannotBeStoredWholeRefusesTheSave)
{
    struct Case {
        const char* name;
        std::function<void(TCounterObject&)> lengthen;
    };
    // Both texts pass the 65535 limit of a 16-bit length. The script has two lines of 40000
    // characters, each short enough alone, but with the line break they make 80002, so it is the
    // whole text that counts.
    const Case cases[] = {
        {"property text", [](TCounterObject& o) { o.ChangeInfo(QString(70000, u'a')); }},
        {"script",
         [this](TCounterObject& o) {
             o.SetMacro(
                 msClick,
                 engine.ParseMacroText(QString(40000, u'x') + QStringLiteral("\r\n") + QString(40000, u'y')));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        const std::unique_ptr<TDGScene> s = LoggedScene(lines);
        // A healthy object goes first, so the message has to pick out the one at fault by name.
        s->AddObject(NewObject(QStringLiteral("Short")));
        auto obj = NewObject(QStringLiteral("Long"));
        TCounterObject* raw = obj.get();
        s->AddObject(std::move(obj));
        const QString file = Path(QStringLiteral("kept.gmf"));
        // The first save succeeds while the object is still short. It leaves a good file and a
        // remembered file name, which the refused saves below must not disturb.
        ASSERT_TRUE(s->SaveToFile(file));
        const QByteArray before = ReadAll(file);

        c.lengthen(*raw);
        EXPECT_FALSE(s->SaveToFile(file));
        // A refused save to a new path must not leave a file there, not even an empty one.
        EXPECT_FALSE(s->SaveToFile(Path(QStringLiteral("new.gmf"))));
        EXPECT_EQ(ReadAll(file), before) << "the old file stays as it was";
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.gmf"))));
        EXPECT_EQ(s->SceneFilename, file);
        // Two refused saves, one message each.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].contains(QLatin1String("object 'Long'"))) << lines[0].toStdString();
    }
}

TEST_F(SceneObjects, BrokenObjectRecordsLeaveTheSceneEmptyAndSayWhere)
{
    Add(QStringLiteral("First"))->Count = 1;
    Add(QStringLiteral("Second"))->Count = 2;
    const QString file = Path(QStringLiteral("good.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file));
    const QByteArray good = ReadAll(file);
    const qsizetype n = good.size();
    // The second record begins where the first's kind data ends.
    const qsizetype second = good.indexOf(QByteArray("\x01\x00\x00\x00", 4), good.indexOf("Name:First")) + 4;
    QByteArray unknown = good;
    // As the third byte of the record, the kind code can be changed without shifting what follows.
    unknown[second + 2] = char(99);

    struct Case {
        const char* name;
        QByteArray bytes;
        bool sub;
        QString reason;
    };
    // The second record ends the file, so cuts are measured back from n. Leaving off 2 bytes hits
    // its closing 4-byte count, and 10 bytes reach past the count into the text. That cut is
    // reported at byte 7 of the record, not where the data ends. Keeping second + 1 bytes leaves 1
    // byte of the record's leading 16-bit field.
    const Case cases[] = {
        {"cut in the kind's own data", good.left(n - 2), false,
         QStringLiteral("object 'Second': byte %1: 4 bytes wanted, 2 left").arg(n - 4)},
        // The name lies in the text that was cut: the record has the default name.
        {"cut in the property text, sub scene", good.left(n - 10), true,
         QStringLiteral("object 'Noname': byte %1: property text of").arg(second + 7)},
        {"cut in the head", good.left(second + 1), false,
         QStringLiteral("byte %1: 2 bytes wanted, 1 left").arg(second)},
        {"a kind code no kind has", unknown, false,
         QStringLiteral("byte %1: object of unknown kind 99").arg(second + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDGScene s(mixer, engine, registry, TCanvasQuality::HighQuality);
        QStringList lines;
        // Puts the code in front of the message, so that one string comparison below checks both.
        s.OnError = [&](QObject*, int code, const QString& msg) {
            lines.append(QStringLiteral("%1 %2").arg(code).arg(msg));
        };
        // A sub scene reports its load errors with code 2, a scene of its own with code 1.
        s.ThisIsSubScene = c.sub;
        const QString broken = Path(QStringLiteral("broken.gmf"));
        WriteAll(broken, c.bytes);
        EXPECT_FALSE(s.LoadFromFile(broken));
        // The object First was whole in each of these files, yet it is not kept either.
        EXPECT_TRUE(s.ObjectList().empty()) << "nothing after a bad record can be found";
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("%1 %2: ").arg(c.sub ? 2 : 1).arg(broken)))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(c.reason)) << lines[0].toStdString();
    }
}

TEST_F(SceneObjects, ImportsShiftPictureIdsAndDropObjectsOfNamesTaken)
{
    TDGScene other(mixer, engine, registry, TCanvasQuality::HighQuality);
    other.AddDib(Picture(3, 3, 0xFF0000FF), QString());
    other.AddDib(Picture(5, 5, 0xFF00FF00), QString());
    auto add = [&](const QString& name, int16_t id, int32_t count) {
        auto obj = NewObject(name, PictureKind, id);
        obj->Count = count;
        other.AddObject(std::move(obj));
    };
    // Five objects test two rules. Ids of 0 and up move by the number of pictures the scene
    // already has, while -1 stays. Names are compared without regard to case, so BALL meets the
    // scene's Ball, and twin meets Twin from the same file.
    add(QStringLiteral("Imported"), 1, 10);
    add(QStringLiteral("NoPicture"), -1, 11);
    add(QStringLiteral("BALL"), 0, 12);
    add(QStringLiteral("Twin"), 0, 13);
    add(QStringLiteral("twin"), 1, 14);
    const QString part = Path(QStringLiteral("part.gmf"));
    ASSERT_TRUE(other.SaveToFile(part));

    // With ten pictures in the scene, the imported ids 0 and 1 become 10 and 11.
    for (int k = 0; k < 10; ++k)
        scene.AddDib(Picture(1, 1, 0xFF000000), QString());
    Add(QStringLiteral("Ball"), PictureKind, 2)->Count = 1;
    ASSERT_TRUE(scene.ImportFromFile(part)) << log.join(u'\n').toStdString();
    const TDGObjectList& list = scene.ObjectList();
    ASSERT_EQ(Names(list),
              (std::vector<QString>{QStringLiteral("Ball"), QStringLiteral("Imported"),
                                    QStringLiteral("NoPicture"), QStringLiteral("Twin")}));
    EXPECT_EQ(Counter(list[0])->Count, 1) << "the scene's own object stays";
    EXPECT_EQ(list[1]->ID(), 11);
    EXPECT_EQ(list[2]->ID(), -1);
    // The count tells which twin was kept: 13 belongs to Twin, 14 to the dropped twin.
    EXPECT_EQ(Counter(list[3])->Count, 13) << "the first of two alike";
    EXPECT_EQ(list[3]->ID(), 10);
    EXPECT_EQ(list[1]->Parent(), &scene);
    // The ten pictures of the scene and the two of the import. Dropping objects does not drop
    // pictures.
    ASSERT_EQ(scene.DibCount(), 12);
    // Width 5 marks the import's second picture, so the shifted id leads to the same image as it
    // did in the source scene.
    EXPECT_EQ(scene.GetDib(list[1]->ID())->Width(), 5);
    EXPECT_EQ(list[1]->DibObject(), scene.GetDibEntry(11)->Dib()) << "the import's own picture";
    EXPECT_EQ(list[3]->DibObject(), scene.GetDibEntry(10)->Dib());
    // The shift applies during the import alone and is back at zero afterwards.
    EXPECT_EQ(scene.OffsetDibID(), 0);
}

// Objects merged through the import list settle with the file's own: each
// is told of the font and updated once, and holds its table picture from
// the load on, as the host's objects do.
TEST_F(SceneObjects, ListedImportsSettleAndHoldTheirPicturesAsTheHostsOwn)
{
    TDGScene other(mixer, engine, registry, TCanvasQuality::HighQuality);
    other.AddDib(Picture(5, 5, 0xFF00FF00), QString());
    other.AddObject(NewObject(QStringLiteral("Imported"), PictureKind, 0));
    // The part has to be on disk before the host is loaded below, since that load is what merges
    // it.
    ASSERT_TRUE(other.SaveToFile(Path(QStringLiteral("part.gmf"))));

    scene.AddDib(Picture(3, 3, 0xFF0000FF), QString());
    Add(QStringLiteral("Own"), PictureKind, 0);
    // Given without folder or extension; the load of the host has to find part.gmf from it.
    scene.SceneToImport = QStringLiteral("part");
    const QString host = Path(QStringLiteral("host.gmf"));
    ASSERT_TRUE(scene.SaveToFile(host));

    TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(back.LoadFromFile(host)) << back.LastLoadError().toStdString();
    const TDGObjectList& list = back.ObjectList();
    ASSERT_EQ(Names(list), (std::vector<QString>{QStringLiteral("Own"), QStringLiteral("Imported")}));
    for (const auto& obj : list) {
        SCOPED_TRACE(obj->ObjName().toStdString());
        // Exactly one: a count of 0 would mean the merged object was left out, 2 that it was
        // settled once by the import and again with the host's objects.
        EXPECT_EQ(Counter(obj)->FontChanges, 1);
        EXPECT_EQ(Counter(obj)->Updates, 1);
    }
    // The host has one picture of its own, so the imported id 0 becomes 1.
    EXPECT_EQ(list[1]->ID(), 1);
    // Needed before the comparison, which two null pointers would satisfy as well.
    ASSERT_NE(back.GetDibEntry(1)->Dib(), nullptr);
    EXPECT_EQ(list[1]->DibObject(), back.GetDibEntry(1)->Dib());
    EXPECT_EQ(list[0]->DibObject(), back.GetDibEntry(0)->Dib());
}

TEST_F(SceneObjects, AnImportWithABrokenObjectChangesNothing)
{
    TDGScene other(mixer, engine, registry, TCanvasQuality::HighQuality);
    other.AddDib(Picture(3, 3, 0xFF0000FF), QString());
    other.AddObject(NewObject(QStringLiteral("Cut")));
    const QString part = Path(QStringLiteral("part.gmf"));
    ASSERT_TRUE(other.SaveToFile(part));
    const QByteArray bytes = ReadAll(part);
    // Removes the last byte of the file, which leaves 3 of the 4 bytes of the object's count.
    WriteAll(part, bytes.left(bytes.size() - 1));

    Add(QStringLiteral("Own"));
    EXPECT_FALSE(scene.ImportFromFile(part));
    EXPECT_EQ(Names(scene.ObjectList()), std::vector<QString>{QStringLiteral("Own")});
    // The picture in the part is whole, but it must not stay in the scene when a later object
    // record fails.
    EXPECT_EQ(scene.DibCount(), 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(
        log[0].contains(QStringLiteral("object 'Cut': byte %1: 4 bytes wanted, 3 left").arg(bytes.size() - 4)))
        << log[0].toStdString();
}

TEST_F(SceneObjects, NewFromPlacesTheCloneNextToItsSource)
{
    struct Case {
        const char* name;
        int source;
        std::vector<QString> after;
    };
    // The clone goes to the index after its source: a source at 1 puts B_copy at 2 and moves C, D
    // and E up by one. For the last object that is the same as appending.
    const Case cases[] = {
        {"the last appends", 4, {"A", "B", "C", "D", "E", "E_copy"}},
        {"the second of five", 1, {"A", "B", "B_copy", "C", "D", "E"}},
        {"the first", 0, {"A", "A_copy", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDGScene s(mixer, engine, registry, TCanvasQuality::HighQuality);
        for (const char* name : {"A", "B", "C", "D", "E"})
            s.AddObject(NewObject(QString::fromLatin1(name)));
        // The list holds owning pointers, so inserting the clone moves those and not the objects;
        // this raw pointer stays good across NewFrom.
        TCounterObject* source = static_cast<TCounterObject*>(s.ObjectList()[size_t(c.source)].get());
        source->Count = 42;
        // While the scene plays, the clone must still enter the list during the call, not at some
        // later step.
        s.SetPlaying(true);
        TDGObjBase* clone = s.NewFrom(source);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(Names(s.ObjectList()), c.after) << "at once, also while playing";
        EXPECT_EQ(s.CurrentObj(), clone);
        EXPECT_EQ(clone->Parent(), &s);
        EXPECT_EQ(clone->Style(), CounterKind);
        EXPECT_EQ(static_cast<TCounterObject*>(clone)->Count, 42) << "the kind copies its own data";
        EXPECT_EQ(static_cast<TCounterObject*>(clone)->Initialized, 1) << "initialised in its place";
        // Adding an object does not initialise it, and neither does cloning it, so the 1 above
        // comes from NewFrom acting on the clone alone.
        EXPECT_EQ(source->Initialized, 0);
    }
}

TEST_F(SceneObjects, NewFromOfAMemberStaysInItsContainer)
{
    struct Case {
        const char* name;
        uint8_t kind;
        std::vector<QString> after;
    };
    // M1, the first of two members, is cloned, since cloning the last one would give the same
    // order for inserting and appending.
    const Case cases[] = {
        {"a group inserts after the member", GroupKind, {"M1", "M1_copy", "M2"}},
        {"a scroll box appends", ScrollboxKind, {"M1", "M2", "M1_copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDGScene s(mixer, engine, registry, TCanvasQuality::HighQuality);
        auto group = NewObject<TGroupObject>(QStringLiteral("Box"), c.kind);
        // Taken before the group is moved into the scene. The members refer to it and the checks
        // below read it.
        TGroupObject* box = group.get();
        for (const char* name : {"M1", "M2"}) {
            auto member = NewObject(QString::fromLatin1(name));
            // Members live in the container's own list and do not pass through AddObject, so their
            // group and parent are set by hand.
            member->FGroup = box;
            member->ChangeParent(&s);
            box->Members.push_back(std::move(member));
        }
        s.AddObject(std::move(group));
        TDGObjBase* clone = s.NewFrom(box->Members[0].get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(Names(box->Members), c.after);
        EXPECT_EQ(clone->FGroup, box);
        // The clone went into the container; the scene's own list still holds just the box.
        EXPECT_EQ(s.ObjectList().size(), 1u);
    }
}

TEST_F(SceneObjects, AKindWithoutAClassGivesNoClone)
{
    // An object can carry kind code 3 and sit in a scene, but the registry has no class to build
    // another one from.
    TCounterObject* odd = Add(QStringLiteral("Odd"), 3);
    TCounterObject* fine = Add(QStringLiteral("Fine"));
    // A clone that succeeds becomes the current object. This gives the failing call below
    // something to clear.
    ASSERT_NE(scene.NewFrom(fine), nullptr);
    EXPECT_EQ(scene.CreateNewFrom(*odd), nullptr);
    EXPECT_EQ(scene.NewFrom(odd), nullptr);
    EXPECT_EQ(scene.CurrentObj(), nullptr) << "cleared";
    // Odd, Fine and the one clone of Fine.
    EXPECT_EQ(scene.ObjectList().size(), 3u);
}

TEST_F(SceneObjects, ADeletedObjectIsQueuedOnceAndHasNoNameAnyMore)
{
    TCounterObject* ball = Add(QStringLiteral("Ball"));
    // Focus is set so that the end of the test can show that deletion takes it away.
    scene.SetFocus(ball);
    ASSERT_EQ(scene.FocusedObj(), ball);
    scene.DeleteThis(ball);
    // The second call must not queue the object again, or it would stand in the list of deletions
    // twice.
    scene.DeleteThis(ball);
    // Deleting only marks and queues the object, which is why the pointer can still be used here.
    EXPECT_TRUE(ball->WillDeleted());
    EXPECT_EQ(scene.Deleteds().size(), 1u);
    // The lookup fails although the object still exists, so an object awaiting deletion can no
    // longer be reached by name.
    EXPECT_EQ(scene.GetObjectName(u"ball"), nullptr);
    EXPECT_EQ(scene.FocusedObj(), nullptr);
}

// Objects solid everywhere (the external kind's code), containers unless
// said otherwise.
TEST_F(SceneObjects, TheObjectBelowIsTheContainerItOverlapsMost)
{
    struct Box {
        const char* name;
        TRectF rect;
        bool container;
    };
    struct Case {
        const char* name;
        std::vector<Box> below;
        TRectF dragged;
        const char* found;
    };
    // Boxes are listed from the bottom up. Dragged over 5 to 15, the object shares 5 x 10 = 50
    // with both far and near, and the later one, near, wins. Over 4 to 14 it shares 6 x 10 = 60
    // with far and 40 with near, so the area counts before the order. Boxes that meet at x = 10
    // share no area.
    const Case cases[] = {
        {"the first of a list has none below", {}, {0, 0, 10, 10}, nullptr},
        {"a tie goes to the nearer",
         {{"far", {0, 0, 10, 10}, true}, {"near", {10, 0, 20, 10}, true}},
         {5, 0, 15, 10},
         "near"},
        {"the larger overlap wins",
         {{"far", {0, 0, 10, 10}, true}, {"near", {10, 0, 20, 10}, true}},
         {4, 0, 14, 10},
         "far"},
        {"touching is no overlap", {{"beside", {0, 0, 10, 10}, true}}, {10, 0, 20, 10}, nullptr},
        {"only containers take drops", {{"plain", {0, 0, 10, 10}, false}}, {0, 0, 10, 10}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDGScene s(mixer, engine, registry, TCanvasQuality::HighQuality);
        auto place = [&](const QString& name, const TRectF& r, bool container) {
            auto obj = NewObject(name, 255);
            obj->ChangeParent(&s);
            obj->SetPosition(r.Left, r.Top);
            // Sizes are whole numbers, so the rectangles in the table need whole widths and
            // heights, or the overlaps would differ from those written there.
            obj->SetSize(int32_t(r.Width()), int32_t(r.Height()));
            obj->SetContainer(container);
            TDGObjBase* raw = obj.get();
            s.AddObject(std::move(obj));
            return raw;
        };
        for (const Box& b : c.below)
            place(QString::fromLatin1(b.name), b.rect, b.container);
        // Added last, so that the boxes all lie below it; the search looks only at what is under
        // the dragged object.
        TDGObjBase* dragged = place(QStringLiteral("dragged"), c.dragged, false);
        TDGObjBase* found = s.SearchObjBelow(dragged);
        // Finding nothing becomes an empty name on both sides, so one comparison covers hits and
        // misses and a failure prints the names.
        EXPECT_EQ(found ? found->ObjName() : QString(), QString::fromLatin1(c.found ? c.found : ""));
    }
}

}  // namespace
}  // namespace kv::test
