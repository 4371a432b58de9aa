/*
 * Exercises how scene objects travel outside a full scene file: as a counted stream of records
 * that replaces a scene's objects, and as single records added to the objects already there.
 * Objects are written by their own writer or by a source scene, read into the fixture's scene,
 * then compared by name, count, kind, picture and parent. The failure tables cut or alter such
 * bytes at computed offsets and expect a single log line naming the place. Because the scene and
 * its log live through a whole test, the loops clear the log before each attempt.
 */
#include "platform/byte_writer.h"
#include "scene/media/dib_entry.h"
#include "scene/scene/scene_fixture.h"
#include "scene/scene/test_kinds.h"

#include <QBuffer>
#include <functional>
#include <vector>

namespace kv::test {
namespace {

// A scene whose registry knows the test kinds, with one picture.
struct ObjectFiles : TSceneFixture {
    ObjectFiles()
    {
        RegisterTestKinds(registry);
        scene.AddDib(Picture(4, 3, 0xFF112233), QString());
    }

    TCounterObject* Add(TDGScene& s, const QString& name, int32_t count, uint8_t kind = CounterKind,
                        int16_t id = -1)
    {
        auto obj = NewObject(name, kind, id);
        obj->Count = count;
        // The pointer is taken before the move, since the scene owns the object afterwards; it is
        // good only while the scene keeps the object.
        TCounterObject* raw = obj.get();
        s.AddObject(std::move(obj));
        return raw;
    }

    // The records of objects as their own writer stores them.
    static QByteArray Records(const std::vector<TDGObjBase*>& objects)
    {
        // The records stand back to back with no count in front, so the result serves as an import
        // file, as part of a longer stream, or to measure a record's length.
        QByteArray bytes;
        TByteWriter out(bytes);
        for (TDGObjBase* obj : objects)
            obj->Write(out);
        return bytes;
    }
};

int32_t CountOf(const std::unique_ptr<TDGObjBase>& obj)
{
    // The cast is unchecked, so the object must really be a TCounterObject.
    return static_cast<const TCounterObject&>(*obj).Count;
}

TEST_F(ObjectFiles, TheObjectsOnlyStreamComesBackInOrderAndReplacesTheObjects)
{
    TDGScene source(mixer, engine, registry, TCanvasQuality::HighQuality);
    // The source scene has no pictures. Id 0 gets its meaning from the table of the scene that
    // loads the stream.
    Add(source, QStringLiteral("Quả bóng"), -7, PictureKind, 0);
    Add(source, QStringLiteral("Plain"), 1 << 30);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source.SaveObjectsTo(stream)) << log.join(u'\n').toStdString();
    // The stream opens with the object count as 16 bits, low byte first: two objects give 02 00.
    EXPECT_EQ(stream.data().left(2), QByteArray("\x02\x00", 2));

    // This object must be gone after the load, which replaces the list instead of adding to it.
    Add(scene, QStringLiteral("Old"), 0);
    // The test does not rewind the buffer after the save, so saving and loading have to settle the
    // position between them.
    ASSERT_TRUE(scene.LoadObjectsFrom(stream)) << log.join(u'\n').toStdString();
    const TDGObjectList& list = scene.ObjectList();
    ASSERT_EQ(Names(list), (std::vector<QString>{QStringLiteral("Quả bóng"), QStringLiteral("Plain")}));
    EXPECT_EQ(CountOf(list[0]), -7);
    EXPECT_EQ(CountOf(list[1]), 1 << 30);
    EXPECT_EQ(list[0]->Style(), PictureKind);
    EXPECT_EQ(list[0]->DibObject(), scene.GetDibEntry(0)->Dib()) << "the table's picture, as a load gives it";
    EXPECT_EQ(list[1]->Parent(), &scene);
}

TEST_F(ObjectFiles, ABrokenObjectsOnlyStreamLeavesNoObjectsAndSaysWhere)
{
    TDGScene source(mixer, engine, registry, TCanvasQuality::HighQuality);
    Add(source, QStringLiteral("First"), 1);
    Add(source, QStringLiteral("Second"), 2);
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source.SaveObjectsTo(saved));
    const QByteArray good = saved.data();
    const qsizetype n = good.size();
    // Offset of the second record: the 2 bytes of the count plus the length of the first record.
    const qsizetype second = 2 + Records({source.ObjectList()[0].get()}).size();
    QByteArray unknown = good;
    // The kind code is the third byte of a record, after a 16-bit field.
    unknown[second + 2] = char(99);
    QByteArray huge = good;
    huge.replace(0, 2, QByteArray("\xff\xff", 2));

    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    // A record ends with its 4-byte count, which for the last one starts at n - 4. Cutting 2 bytes
    // therefore leaves 2 of the 4 wanted. A count of zero is an error too, found at byte 2, just
    // after the count is read.
    const Case cases[] = {
        {"empty", QByteArray(), QStringLiteral("byte 0: 2 bytes wanted, 0 left")},
        {"no objects", QByteArray(2, '\0'), QStringLiteral("byte 2: the stream holds no objects")},
        {"cut in the last record", good.left(n - 2),
         QStringLiteral("object 'Second': byte %1: 4 bytes wanted, 2 left").arg(n - 4)},
        {"a kind code no kind has", unknown, QStringLiteral("byte %1: object of unknown kind 99").arg(second + 2)},
        {"a count far past the data", huge, QStringLiteral("65535 objects cannot fit")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round puts an object in first, so that the empty list checked below proves the
        // failed load removed it.
        Add(scene, QStringLiteral("Old"), 0);
        log.clear();
        QBuffer stream;
        stream.setData(c.bytes);
        stream.open(QIODevice::ReadOnly);
        EXPECT_FALSE(scene.LoadObjectsFrom(stream));
        EXPECT_TRUE(scene.ObjectList().empty());
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith(QLatin1String("objects: "))) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains(c.reason)) << log[0].toStdString();
    }
}

TEST_F(ObjectFiles, TheObjectsOnlyStreamRefusesWhatItCannotStoreWhole)
{
    struct Case {
        const char* name;
        std::function<void(TDGScene&)> make;
        QIODevice::OpenMode mode;
        const char* reason;
    };
    // 70000 characters exceed 65535, the most a 16-bit length can hold, so the save has to fail
    // instead of cutting the text. In the second case the object is fine and the read-only buffer
    // refuses the write.
    const Case cases[] = {
        {"an object too long for its record",
         [this](TDGScene& s) { Add(s, QStringLiteral("Long"), 0)->ChangeInfo(QString(70000, u'a')); },
         QIODevice::ReadWrite, "object 'Long' cannot be stored whole"},
        {"a stream that takes no bytes", [this](TDGScene& s) { Add(s, QStringLiteral("Any"), 0); },
         QIODevice::ReadOnly, "the stream cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene that logs into it, so it is destroyed after the scene.
        QStringList lines;
        const std::unique_ptr<TDGScene> s = LoggedScene(lines);
        c.make(*s);
        QBuffer stream;
        stream.open(c.mode);
        EXPECT_FALSE(s->SaveObjectsTo(stream));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.reason))) << lines[0].toStdString();
    }
}

TEST_F(ObjectFiles, OneRecordIsImportedFromAFile)
{
    Add(scene, QStringLiteral("Own"), 0);
    auto obj = NewObject(QStringLiteral("Ball"), PictureKind, 0);
    obj->Count = 33;
    const QString file = Path(QStringLiteral("ball.obj"));
    WriteAll(file, Records({obj.get()}));

    // The path is passed with backslashes, and the import has to find the file all the same.
    TDGObjBase* imported = scene.ImportObject(QString(file).replace(u'/', u'\\'));
    ASSERT_NE(imported, nullptr) << log.join(u'\n').toStdString();
    ASSERT_EQ(Names(scene.ObjectList()), (std::vector<QString>{QStringLiteral("Own"), QStringLiteral("Ball")}));
    EXPECT_EQ(imported, scene.ObjectList()[1].get());
    EXPECT_EQ(CountOf(scene.ObjectList()[1]), 33);
    // A lone record brings no pictures along, so its id 0 points into the scene's own table.
    EXPECT_EQ(imported->DibObject(), scene.GetDibEntry(0)->Dib());

    struct Case {
        const char* name;
        QString file;
        QByteArray bytes;
        QString reason;
    };
    const QByteArray record = Records({obj.get()});
    // The null byte array marks the file that must not exist; QByteArray("") is empty but not
    // null, so that file is written with no bytes. The cut record loses 1 byte of its closing
    // 4-byte count, which leaves 3.
    const Case cases[] = {
        {"a missing file", Path(QStringLiteral("none.obj")), {}, QStringLiteral("none.obj cannot be opened")},
        {"a cut record", Path(QStringLiteral("cut.obj")), record.left(record.size() - 1),
         QStringLiteral("object 'Ball': byte %1: 4 bytes wanted, 3 left").arg(record.size() - 4)},
        {"an empty file", Path(QStringLiteral("empty.obj")), QByteArray(""),
         QStringLiteral("byte 0: 2 bytes wanted")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isNull())
            WriteAll(c.file, c.bytes);
        log.clear();
        EXPECT_EQ(scene.ImportObject(c.file), nullptr);
        // Still the two objects from the successful import above: a failed one adds nothing.
        EXPECT_EQ(scene.ObjectList().size(), 2u);
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(c.reason)) << log[0].toStdString();
    }
}

TEST_F(ObjectFiles, RecordsImportedFromAStreamFollowEachOtherAndJoinTheirParents)
{
    TCounterObject* host = Add(scene, QStringLiteral("Host"), 0);
    auto first = NewObject(QStringLiteral("First"));
    auto child = NewObject(QStringLiteral("Child"));
    // The parent is stored by name in the property text, so the import has to look it up among the
    // objects of the scene.
    child->SetPropsFromText(u"Parent:Host\r");
    child->Count = 2;
    QBuffer stream;
    // The 4 bytes in front show that reading starts at the current position. The 3 at the end are
    // the head of a record whose kind code, 3, has no class.
    stream.setData(QByteArray("head") + Records({first.get(), child.get()}) + QByteArray("\xff\xff\x03", 3));
    stream.open(QIODevice::ReadOnly);
    stream.seek(4);

    TDGObjBase* a = scene.ImportObjectFromStream(&stream);
    TDGObjBase* b = scene.ImportObjectFromStream(&stream);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->ObjName(), QStringLiteral("First"));
    EXPECT_EQ(b->ObjName(), QStringLiteral("Child"));
    EXPECT_EQ(static_cast<TCounterObject*>(b)->Count, 2);
    EXPECT_EQ(host->Children(), std::vector<TDGObjBase*>{b}) << "the child joins the object it names";

    log.clear();
    // Each import leaves the stream just behind its record, here at the broken one. Offsets in
    // messages count from the start of the stream, not of the record, hence last + 2.
    const qint64 last = stream.pos();
    EXPECT_EQ(scene.ImportObjectFromStream(&stream), nullptr);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("byte %1: object of unknown kind 3").arg(last + 2)))
        << log[0].toStdString();
    EXPECT_EQ(scene.ImportObjectFromStream(nullptr), nullptr);
    // Host, First and Child; neither the broken record nor the null stream added one.
    EXPECT_EQ(scene.ObjectList().size(), 3u);
}

}  // namespace
}  // namespace kv::test
