#pragma once

#include "scene/object/dg_obj_base.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

// A new object of one kind with every field blank, ready to read its record
// or to take a copy: reading and cloning fill in all that the kind keeps.
using TCreateBlankObject = std::unique_ptr<TDGObjBase> (*)();

// The creator of every kind: the kind's blank-object constructor.
template <class TKind> std::unique_ptr<TDGObjBase> CreateBlankObject()
{
    return std::make_unique<TKind>(BlankObject);
}

// What the factory knows of one kind code.
struct TObjectKind {
    TCreateBlankObject CreateBlank = nullptr;
    // The factory hands a new object of the kind its picture-table picture.
    bool TakesPicture = false;
    // The kind draws a picture of the table and follows changes of it.
    bool TablePicture = false;
};

// The kinds a scene can create, by the one-byte kind code that every object
// record carries. Each object layer fills it through one explicit
// registration call (the static libraries would drop registrations made by
// static initialisers); the tests register small kinds of their own.
class TObjectRegistry {
public:
    // False, changing nothing, for a code that is taken or a null creator.
    bool Add(uint8_t code, TCreateBlankObject create, bool takesPicture, bool tablePicture);
    // Null for a code without a kind.
    const TObjectKind* Find(uint8_t code) const;

private:
    std::array<TObjectKind, 256> FKinds{};
};

}  // namespace kv
