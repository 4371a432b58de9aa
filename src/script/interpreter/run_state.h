#pragma once

#include "script/interpreter/call_locals.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace kv {

struct TNestedRun;

// What the runs of one scene share: whether the scene still lives, how deep
// runs are nested, and the time budget of the event being handled. Held by
// every run, so it outlives a scene freed under a running script.
struct TScriptRunState {
    // Runs nested in one another (event scripts, bodies, calls); each costs
    // stack, so a script that calls itself stops here.
    static constexpr int MaxDepth = 60;
    // An event's scripts that run longer than this without a frame step are
    // stopped, so a loop that never ends does not freeze the program.
    static constexpr int64_t MaxEventMs = 3000;

    // The outermost event under way: when it started, its object and style
    // (or, for a script a kind runs for an event of its own and for a
    // DoThread run, the name it goes by), the loop passes and calls counted
    // so far.
    struct TEvent {
        int64_t Start = 0;
        QString Object;
        uint8_t Style = 0;
        QString Name;
        uint32_t Passes = 0;
        // Set when the event was stopped (its budget ran out, its calls
        // nested too deep): every enclosing run of the event ends.
        bool Stopped = false;
    };

    TScriptRunState();
    ~TScriptRunState();
    TScriptRunState(const TScriptRunState&) = delete;
    TScriptRunState& operator=(const TScriptRunState&) = delete;

    bool SceneAlive = true;
    int Depth = 0;
    int32_t CurrentMacroLine = -1;
    TEvent Event;
    // Kept here rather than in the scene: a call whose scene goes under it
    // still holds its locals until it returns.
    TCallLocals CallLocals;
    // The run nested at each depth, made by the first run as deep and kept
    // here for the next one.
    std::array<std::unique_ptr<TNestedRun>, MaxDepth> Runs;
};

}  // namespace kv
