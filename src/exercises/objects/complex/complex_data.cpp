// The data of a picture with items as scripts and files see it: data
// handles of the scene and files of the data folder.
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/objects/complex/dg_obj_custom_complex.h"
#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/scene/dg_scene.h"

namespace kv {

QByteArray TDGObjCustomComplex::GetDataBuffer()
{
    CommitTyping();
    return Complex().GetDataBuffer(100);
}

bool TDGObjCustomComplex::SetDataBuffer(QByteArrayView bytes)
{
    return Complex().SetDataBuffer(bytes);
}

void TDGObjCustomComplex::ClearAll()
{
    Complex().ClearAll();
}

int32_t TDGObjCustomComplex::DataHandle()
{
    TDGScene* scene = OwnScene();
    if (!scene)
        return 0;
    TDGObjectManager& manager = scene->ObjectManager();
    QByteArray bytes = GetDataBuffer();
    // A script that reads the data again and again gets the handle it
    // has, not a copy of the whole exercise each time: the handle is kept
    // while it lives and holds the same bytes.
    if (const TDGData* held = manager.GetObjects<TDGData>(FDataHandle); held && held->Bytes() == bytes)
        return FDataHandle;
    FDataHandle = manager.Add(std::make_unique<TDGData>(std::move(bytes)));
    return FDataHandle;
}

void TDGObjCustomComplex::LoadDataHandle(int32_t handle)
{
    TDGScene* scene = OwnScene();
    if (!scene)
        return;
    const TDGData* held = scene->ObjectManager().GetObjects<TDGData>(handle);
    if (held && held->Size() > 0)
        SetDataBuffer(held->Bytes());
}

bool TDGObjCustomComplex::SaveToFile(const QString& name)
{
    TDGScene* scene = OwnScene();
    const QString path = scene ? scene->ObjectManager().Resolve(name) : QString();
    CommitTyping();
    return !path.isEmpty() && Complex().SaveToFile(path);
}

bool TDGObjCustomComplex::LoadFromFile(const QString& name)
{
    TDGScene* scene = OwnScene();
    const QString path = scene ? scene->ObjectManager().Resolve(name) : QString();
    return !path.isEmpty() && Complex().LoadFromFile(path);
}

}  // namespace kv
