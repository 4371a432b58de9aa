#pragma once

#include "scene/object/dg_obj_base.h"
#include "scene/scene/scene_procedure.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class TDibEntry;
class TMacroList;
class TSoundEntry;

// What the body of a scene file holds, read aside so that an import that
// fails half way changes nothing, and merged when the whole file was read.
struct TSceneContent {
    TSceneContent();
    ~TSceneContent();

    std::vector<std::unique_ptr<TDibEntry>> Pictures;
    std::vector<std::unique_ptr<TSoundEntry>> Sounds;
    // Scene scripts by record id, in file order.
    std::vector<std::pair<uint8_t, std::unique_ptr<TMacroList>>> Scripts;
    TSceneProcedureList Procs;
    TDGObjectList Objects;
};

}  // namespace kv
