#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TByteReader;
class TByteWriter;
class TDGObjBase;
class TDGSceneServices;

// The event style of an object script: the byte it is run with, which picks
// the built-in variables of the run, and the tag it is stored under.
enum TMacroStyle : uint8_t {
    msClick = 1,
    msMove = 2,
    msEnd = 3,
    msMouseDown = 4,
    msMouseUp = 5,
    msCollide = 6,
    msAction = 7,
    msDrop = 8,
    msSoundEnd = 9,
    msUser = 10,
    msProc = 11,
    msShow = 12,
    msHide = 13,
    msDraw = 14,
    msMouseOver = 19,
    msMouseLeave = 20,
    msMouseWheel = 21,
    msBeforeDraw = 23,
    msDblClk = 24,
    msSwipe = 25,
    msTransform = 26,
    msAnimationEnd = 27,
    // A kind's own script runs with this style, which brings no built-in
    // variables, and its i-th one (from 1) is stored under tag msCustom + i.
    msCustom = 100,
};

// A compiled event script. The scene layer runs and stores scripts only
// through this; the interpreter implements it, and until it exists the raw
// stand-in (raw_macro_list.h) keeps the text.
class TMacroList {
public:
    virtual ~TMacroList() = default;

    // Runs the script for obj with event style `style`, its built-in
    // variables made from the scene's event values; nothing while the scene
    // is designing. For style msSwipe the script's handled flag is copied
    // back into the event's Value1.
    virtual void Execute(TDGObjBase* obj, uint8_t style) = 0;
    // Binds the script to the scene and resolves its object names and
    // property numbers for obj.
    virtual void Attach(TDGSceneServices& scene, TDGObjBase* obj) = 0;
    // The source text, lines joined by CR LF, numbering the lines from startLine.
    virtual QString Decode(int startLine = 0) = 0;
    // A new script holding a copy of every line (compiled parts are not
    // shared: the copy is attached again before it runs).
    virtual std::unique_ptr<TMacroList> Copy() const = 0;

    // The stored block: the tag byte, then the decoded text as a stored
    // script text (WriteMacroString), false when it had to be cut.
    bool Write(TByteWriter& out, uint8_t tag);
};

// The compiler half of the interpreter.
class TMacroEngine {
public:
    virtual ~TMacroEngine() = default;
    // A new script from source text; nullptr for a text without a command
    // or when a line fails, and MacroErrorLine then tells which.
    virtual std::unique_ptr<TMacroList> ParseMacroText(const QString& text) = 0;
    // The 1-based line of the last failed parse; 0 after a success.
    virtual int MacroErrorLine() const = 0;
};

// A stored script text (an event script block's body, a string field of a
// procedure block): an unsigned 16-bit length n, then n bytes: the text with
// the narrow-text escape, one byte a character, and a 0 byte. A text that
// would need more than 65,534 bytes is cut after its last whole line that
// fits and the answer is false; n still matches what was written.
bool WriteMacroString(TByteWriter& out, const QString& text);
// Reads that field: the text up to its first 0 byte (at the most n bytes),
// widened byte = code and the escapes decoded; n = 0 is the empty text. A
// field that runs past the input fails the reader with "<what> of n bytes
// runs past the data" and answers the empty text.
QString ReadMacroString(TByteReader& in, QStringView what);

// Reads the block body after its tag byte: the length, the text up to its
// first 0 byte (at the most n bytes), widened byte = code and the escapes
// decoded, compiled by the engine. nullptr for length 0, for a text that
// does not compile, and when the block runs past the input, which then fails
// the reader with the reason. The engine compiles every text it reads, so
// its MacroErrorLine then tells a text that does not compile (not 0).
std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine);
// The log line of a script that does not compile, said once where it is
// read: whose it is (MacroOwner, "procedure 'Sum'") and the 1-based line
// the compiler stopped at (MacroErrorLine).
QString MacroCompileFailure(const QString& whose, int line);
// "object 'Ball', event 1", or "the scene, event 32" without an object.
QString MacroOwner(const TDGObjBase* obj, int event);

}  // namespace kv
