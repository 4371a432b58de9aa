#pragma once

#include "script/macro/macro_commands.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

namespace kv {

struct TVariableItem;

// If, While and Repeat nest this deep within one range of a run.
constexpr int MaxBlockLevels = 20;

// The line of each open While and Repeat level.
struct TLoopLines {
    std::array<int, MaxBlockLevels + 1> While{}, Repeat{};
};

// The block state of one range. Levels are 1-based; level 0 is never used.
struct TBlockState {
    int Line = 0;
    int IfDepth = 0, WhileDepth = 0, RepeatDepth = 0;
    std::bitset<MaxBlockLevels + 1> IfCondition, IfElse, WhileCondition;
    bool Active = true, IfActive = true, ElseAllowed = false, WhileActive = true;

    // A frame is made for every For pass and every call, and most have no
    // While or Repeat: their lines are made with the frame's first one.
    std::optional<TLoopLines> LoopLines;

    // As a fresh state at line: the next pass of a For runs in the frame of
    // the last one. The lines of open While and Repeat levels stay, as each
    // level's line is written when it opens and read only while it is open.
    void Restart(int line)
    {
        Line = line;
        IfDepth = WhileDepth = RepeatDepth = 0;
        IfCondition.reset();
        IfElse.reset();
        WhileCondition.reset();
        Active = IfActive = WhileActive = true;
        ElseAllowed = false;
    }
    TLoopLines& Lines()
    {
        if (!LoopLines)
            LoopLines.emplace();
        return *LoopLines;
    }
};

// One range under way: its block state and, while a For or Select on its
// current line has a body running in the frame above, where that construct
// stands.
struct TRunFrame {
    // Provided, so that a frame made as a value is not zeroed whole before
    // its fields are set: a For pass makes one.
    TRunFrame() {}

    TBlockState b;
    int Last = 0;
    uint16_t Open = mcComment;  // mcFor or mcSelect while a body runs above
    // For: the loop variable, the value of the pass, the step, the limit and the EndFor.
    TVariableItem* ForVar = nullptr;
    int64_t ForValue = 0, ForStep = 1, ForLimit = 0;
    int ForEnd = 0;
    // Select: the key, the nesting count, the next line to scan, the body
    // waiting to run, whether a body ran, and the closing line once reached.
    QString SelectKey;
    int SelectCount = 0, SelectScan = 0, SelectPending = -1, SelectEnd = -1;
    bool SelectDone = false;
};

}  // namespace kv
