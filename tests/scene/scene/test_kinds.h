#pragma once

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/dg_obj_base.h"
#include "scene/scene/object_registry.h"

#include <memory>

namespace kv::test {

// Kind codes that no kind of the product holds, so that the tests' kinds
// never stand in for real ones.
inline constexpr uint8_t CounterKind = 200;
inline constexpr uint8_t PictureKind = 201;
// A container registered under the group's and the scroll box's codes, for
// what the factory does with members.
inline constexpr uint8_t GroupKind = 36;
inline constexpr uint8_t ScrollboxKind = 57;

// A kind with data of its own after the base's record, a 32-bit number, so
// that a reader that loses its place in a record is caught; it counts the
// scene's calls that settle an object.
class TCounterObject : public TDGObjBase {
public:
    explicit TCounterObject(TBlankObject blank) : TDGObjBase(blank) {}
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TCounterObject>(BlankObject); }

    void Create() override
    {
        TDGObjBase::Create();
        Count = 5;
    }
    bool ReadFromStream(TByteReader& in, int32_t version) override
    {
        if (!TDGObjBase::ReadFromStream(in, version))
            return false;
        Count = in.I32();
        return in.Ok();
    }
    bool Write(TByteWriter& out) override
    {
        const bool whole = TDGObjBase::Write(out);
        out.I32(Count);
        return whole && out.Ok();
    }
    void CopyFrom(const TDGObjBase& source) override
    {
        TDGObjBase::CopyFrom(source);
        Count = static_cast<const TCounterObject&>(source).Count;
    }
    void Initialize() override { ++Initialized; }
    void DibFontChanged() override { ++FontChanges; }
    void Update() override { ++Updates; }

    int32_t Count = 0;
    int Initialized = 0;
    int FontChanges = 0;
    int Updates = 0;
};

// Members of its own, which the factory's clones join; its record is the
// base's alone.
class TGroupObject : public TDGObjBase {
public:
    explicit TGroupObject(TBlankObject blank) : TDGObjBase(blank) {}
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TGroupObject>(BlankObject); }

    TDGObjectList* ProvideObjectList() override { return &Members; }

    TDGObjectList Members;
};

inline void RegisterTestKinds(TObjectRegistry& registry)
{
    registry.Add(CounterKind, &TCounterObject::CreateBlank, false, false);
    registry.Add(PictureKind, &TCounterObject::CreateBlank, true, true);
    registry.Add(GroupKind, &TGroupObject::CreateBlank, false, false);
    registry.Add(ScrollboxKind, &TGroupObject::CreateBlank, false, false);
}

// A new object of a test kind as an editor makes one: the defaults, a
// name, the kind code and a picture id.
template <typename Kind = TCounterObject>
std::unique_ptr<Kind> NewObject(const QString& name, uint8_t kind = CounterKind, int16_t id = -1)
{
    auto obj = std::make_unique<Kind>(BlankObject);
    obj->Create();
    obj->SetObjName(name);
    obj->SetStyle(kind);
    obj->SetID(id);
    return obj;
}

}  // namespace kv::test
