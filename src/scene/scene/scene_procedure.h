#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TMacroEngine;
class TMacroList;

// One procedure of a scene's library as the scene file stores it: a name,
// parameters with their kinds, a return kind and a compiled body. The scene
// owns its library and carries it through reading, writing and importing;
// calling a procedure is the interpreter's business.
//
// The stored block after its tag byte 254 (little-endian): the name as a
// string field, u16 the parameter count, per parameter its name (a string
// field, "$" in front) and its kind byte (2 number, 3 text), the return kind
// byte (0 none, 2 number, 3 text), and the body's text as a string field
// (" " for no body). A string field is u16 n, then n bytes: the text with
// the narrow-text escape, one byte a character, and a 0 byte; n = 0 is the
// empty text.
struct TSceneProcedure {
    struct TParam {
        QString Name;
        uint8_t Kind = 0;
    };

    static constexpr uint8_t BlockTag = 254;

    TSceneProcedure();
    ~TSceneProcedure();

    // The block after its tag; false, with the reader failed, when it runs
    // past the input. A blank body, or one that does not compile, leaves none.
    bool Read(TByteReader& in, TMacroEngine& engine);
    // The block with its tag; false, writing nothing, when a text or the
    // parameter count does not fit its field.
    bool Write(TByteWriter& out) const;

    QString Name;
    std::vector<TParam> Params;
    uint8_t ReturnKind = 0;
    std::unique_ptr<TMacroList> Body;
};

using TSceneProcedureList = std::vector<std::unique_ptr<TSceneProcedure>>;

// The procedure of that name, letters compared without regard to case; null
// when none.
TSceneProcedure* FindProcedure(const TSceneProcedureList& list, const QString& name);

}  // namespace kv
