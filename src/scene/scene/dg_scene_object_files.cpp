// Objects outside a scene file: the objects-only stream and single object
// records, read and written through the scene's factory and object writer.
#include "scene/scene/dg_scene.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/scene/scene_file_head.h"

#include <QFile>

namespace kv {

namespace {

// The count of the objects-only stream is stored in 16 bits.
constexpr size_t MaxStreamObjects = 0xFFFF;

}  // namespace

bool TDGScene::SaveObjectsTo(QIODevice& f)
{
    auto refuse = [this](const QString& why) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("the objects are not saved: %1").arg(why));
        return false;
    };
    // Checked before the first byte is written: 65536 objects would be stored as a count of 0.
    if (FObjList.size() > MaxStreamObjects)
        return refuse(QStringLiteral("%1 objects, at most %2").arg(FObjList.size()).arg(MaxStreamObjects));
    TByteWriter out(f);
    out.U16(uint16_t(FObjList.size()));
    FFailedObject.clear();
    if (!WriteObjects(out))
        return refuse(WriteFailure(QStringLiteral("the stream")));
    return true;
}

bool TDGScene::LoadObjectsFrom(QIODevice& f)
{
    // The old objects are gone even if the stream then fails. Queued insertions, moves and
    // deletions go with them, as they were meant for the old list.
    FreeObjects();
    AddedObjects.clear();
    MoveObjects.clear();
    FDeleteds.clear();
    ClearObjectReferences();
    if (!f.seek(0)) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("objects: the stream cannot go to its start"));
        return false;
    }
    TByteReader in(f);
    const uint16_t count = in.U16();
    // A failed read can give a count of 0 as well; testing Ok first keeps the reader's own reason.
    if (in.Ok() && count == 0)
        in.Fail(QStringLiteral("the stream holds no objects"));
    // Read aside: a stream that breaks half way leaves no objects rather
    // than some of them.
    TDGObjectList read;
    // ObjectFailText puts this name in front of its message, so one left from an earlier failure
    // must not remain.
    FFailedObject.clear();
    // The stream stores no version of its own, so its records are read as Version9.
    if (!in.Ok() || !ReadObjects(in, count, TSceneFileHead::Version9, read)) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("objects: %1").arg(ObjectFailText(in, 0)));
        return false;
    }
    for (auto& obj : read)
        FObjList.push_back(std::move(obj));
    return true;
}

TDGObjBase* TDGScene::ImportObject(const QString& fileName)
{
    QFile file(QString(fileName).replace(u'\\', u'/'));
    if (!file.open(QIODevice::ReadOnly)) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("no object is read: %1 cannot be opened").arg(file.fileName()));
        return nullptr;
    }
    return AppendObjectFrom(file, file.fileName());
}

TDGObjBase* TDGScene::ImportObjectFromStream(QIODevice* f)
{
    TDGObjBase* obj = f ? AppendObjectFrom(*f, QStringLiteral("the stream")) : nullptr;
    if (obj)
        obj->UpdateParent();
    return obj;
}

TDGObjBase* TDGScene::AppendObjectFrom(QIODevice& f, const QString& source)
{
    // The reader counts from where it starts. A record at byte 500 that breaks at its byte 12 is
    // thus reported as byte 512 of the device.
    const qint64 base = f.pos();
    TByteReader in(f);
    FFailedObject.clear();
    std::unique_ptr<TDGObjBase> obj = ReadAnObject(in, TSceneFileHead::Version9);
    if (!obj) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("no object is read from %1: %2").arg(source, ObjectFailText(in, base)));
        return nullptr;
    }
    // While playing, AddObject only queues the object, but the pointer holds in both cases:
    // ownership moves, the object does not.
    TDGObjBase* raw = obj.get();
    AddObject(std::move(obj));
    return raw;
}

}  // namespace kv
