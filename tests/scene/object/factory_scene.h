/*
 * Chooses an object's class by its kind in one place, Blank, and uses that choice both to read
 * objects and to clone them. Reading takes a 16-bit id and a kind byte, then lets the blank object
 * read the rest from the same reader. Cloning makes a blank of the source's style and copies the
 * source into it. A kind without a class gives null either way.
 */
#pragma once

#include "fake_scene.h"
#include "platform/byte_reader.h"
#include "recording_object.h"
#include "scene/object/dg_obj_group.h"
#include "scene/scene/object_registry.h"

namespace kv::test {

// A fake scene with an object factory: groups for kind 36, recording
// objects for kinds 1 to 30, nothing for the others; and the hot object.
class TFactoryScene : public TFakeScene {
public:
    static std::unique_ptr<TDGObjBase> Blank(uint8_t kind)
    {
        if (kind == TDGObjGroup::Kind)
            return CreateBlankObject<TDGObjGroup>();
        if (kind >= 1 && kind <= 30) {
            auto obj = std::make_unique<TRecordingObject>(BlankObject);
            obj->SetStyle(kind);
            return obj;
        }
        return nullptr;
    }

    std::unique_ptr<TDGObjBase> ReadAnObject(TByteReader& in, int32_t version) override
    {
        const int16_t id = in.I16();
        const uint8_t kind = in.U8();
        if (!in.Ok())
            return nullptr;
        std::unique_ptr<TDGObjBase> obj = Blank(kind);
        if (!obj) {
            // Failing the reader with the kind in its message tells the caller why no object came
            // back.
            in.Fail(QStringLiteral("object of unknown kind %1").arg(kind));
            return nullptr;
        }
        if (!obj->Read(*this, nullptr, in, version))
            return nullptr;
        obj->SetID(id);
        // Set again after Read, so that a recording object ends with the kind byte from the data
        // whatever its own Read did.
        if (auto* recording = dynamic_cast<TRecordingObject*>(obj.get()))
            recording->SetStyle(kind);
        return obj;
    }
    std::unique_ptr<TDGObjBase> CreateNewFrom(const TDGObjBase& obj) override
    {
        std::unique_ptr<TDGObjBase> clone = Blank(obj.Style());
        if (clone)
            clone->CopyFrom(obj);
        return clone;
    }
    void SetHotObject(TDGObjBase* obj) override { HotObject = obj; }

    TDGObjRef HotObject;
};

}  // namespace kv::test
