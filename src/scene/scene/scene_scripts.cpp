/*
 * Keeps a scene's scripts in a table with a slot for each byte value, so an id needs no range
 * check. Ids() is both the gate and the order: Set takes only ids listed there, and Write walks
 * that list. Count() therefore equals the number of records a complete Write stores, as the header
 * count of a saved scene requires.
 */
#include "scene/scene/scene_scripts.h"

#include "platform/byte_writer.h"
#include "scene/object/macro_list.h"

#include <QByteArray>
#include <algorithm>

namespace kv {

TSceneScripts::TSceneScripts() = default;
TSceneScripts::~TSceneScripts() = default;

const std::vector<uint8_t>& TSceneScripts::Ids()
{
    static const std::vector<uint8_t> ids = [] {
        std::vector<uint8_t> out;
        for (int key = 1; key <= VirtualKeyCount; ++key)
            out.push_back(KeyDown(key));
        for (int key = 1; key <= VirtualKeyCount; ++key)
            out.push_back(KeyUp(key));
        // smOnInit (32) goes before smProc (30): the list is in writing order, not numeric order.
        for (uint8_t id :
             {smOnInit, smProc, smOnScroll, smOnFadeOut, smOnApp, smOnClose, smOnMouseDown, smOnMouseMove,
              smOnMouseUp, smOnResize, smOnKeyPressed, smOnGoBack, smOnKeyboardShown, smOnKeyboardHidden})
            out.push_back(id);
        return out;
    }();
    return ids;
}

bool TSceneScripts::IsSceneScript(uint8_t id)
{
    const auto& ids = Ids();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// For a refused id the script passed in is freed on return; a null one empties its slot.
void TSceneScripts::Set(uint8_t id, std::unique_ptr<TMacroList> macro)
{
    if (IsSceneScript(id))
        FSlots[id] = std::move(macro);
}

int TSceneScripts::Count() const
{
    return int(std::count_if(FSlots.begin(), FSlots.end(), [](const auto& m) { return m != nullptr; }));
}

void TSceneScripts::Clear()
{
    for (auto& m : FSlots)
        m.reset();
}

bool TSceneScripts::Write(TByteWriter& out) const
{
    for (const uint8_t id : Ids()) {
        if (!FSlots[id])
            continue;
        // Written aside first, so that a script too long for its block
        // leaves nothing behind in the file.
        QByteArray block;
        TByteWriter w(block);
        if (!FSlots[id]->Write(w, id))
            return false;
        out.Bytes(block);
    }
    return out.Ok();
}

}  // namespace kv
