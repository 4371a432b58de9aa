#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteWriter;
class TMacroList;

// The ids of the scene's own scripts: the record ids of the scene file's
// script section. Ids 1 .. 10 are the key-down scripts of virtual keys 1 ..
// 10, ids 11 .. 20 their key-up scripts.
enum TSceneMacroID : uint8_t {
    smKeyDown = 1,
    smKeyUp = 11,
    smProc = 30,
    smOnScroll = 31,
    smOnInit = 32,
    smOnFadeOut = 33,
    smOnApp = 34,
    smOnMouseDown = 35,
    smOnMouseMove = 36,
    smOnMouseUp = 37,
    smOnClose = 38,
    smOnResize = 39,
    smOnKeyPressed = 61,
    smOnGoBack = 62,
    smOnKeyboardShown = 63,
    smOnKeyboardHidden = 64,
};

// The virtual keys, 1 .. 10.
constexpr int VirtualKeyCount = 10;

// The scene's scripts by id; the scene owns them.
class TSceneScripts {
public:
    TSceneScripts();
    ~TSceneScripts();

    // The ids a scene keeps a script under, in the order they are written
    // and bound: key-down 1 .. 10, key-up 1 .. 10, then the named scripts.
    static const std::vector<uint8_t>& Ids();
    static bool IsSceneScript(uint8_t id);
    static uint8_t KeyDown(int key) { return uint8_t(smKeyDown + key - 1); }
    static uint8_t KeyUp(int key) { return uint8_t(smKeyUp + key - 1); }

    // Null for no script, also for an id that is no scene script.
    TMacroList* Get(uint8_t id) const { return FSlots[id].get(); }
    // Ignored for an id that is no scene script.
    void Set(uint8_t id, std::unique_ptr<TMacroList> macro);
    // The scripts present.
    int Count() const;
    void Clear();
    // Each script present as an event script block under its id; false as
    // soon as one does not fit its block (it is never stored cut short).
    bool Write(TByteWriter& out) const;

private:
    std::array<std::unique_ptr<TMacroList>, 256> FSlots;
};

}  // namespace kv
