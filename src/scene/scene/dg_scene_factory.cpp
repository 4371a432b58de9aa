#include "scene/scene/dg_scene.h"

#include "platform/byte_reader.h"
#include "scene/scene/object_registry.h"

namespace kv {

std::unique_ptr<TDGObjBase> TDGScene::ReadAnObject(TByteReader& in, int32_t /*version*/)
{
    const qint64 start = in.Pos();
    int16_t id = in.I16();
    // An import shifts the ids past the scene's own pictures; the sum is
    // kept as the 16-bit field it is stored in.
    if (id >= 0)
        id = int16_t(uint16_t(id) + uint16_t(FOffsetDibID));
    const uint8_t code = in.U8();
    if (!in.Ok())
        return nullptr;
    in.Seek(start + 2);
    if (!FRegistry.Find(code))
        in.Fail(QStringLiteral("object of unknown kind %1").arg(code));
    else
        in.Fail(QStringLiteral("object of kind %1 with picture %2: the record reader of the object base is not there yet")
                    .arg(code)
                    .arg(id));
    return nullptr;
}

}  // namespace kv
