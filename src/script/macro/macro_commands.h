#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// Script commands by keyword. A command's code is the 1-based place of its
// keyword in the table; compiled lines keep the code, so the table never
// changes order. Code 0 is a comment line.
constexpr int MacroCommandCount = 119;

enum TMacroCommand : uint16_t {
    mcComment = 0,
    mcShow = 1, mcHide, mcSwapVisible, mcActive, mcDeactive, mcSwapActive, mcDie, mcShowAndActive,
    mcSetXPos, mcSetYPos, mcSetDib, mcPlayFrames, mcMakeFloat, mcSwapFloat, mcEnableEndEvent,
    mcPlaySound, mcStopSound, mcEnableOnClick, mcEnableCollide, mcSwapCollide, mcRaiseEvent,
    mcIf = 22, mcEndIf, mcFor, mcEndFor, mcWhile, mcEndWhile, mcBreak, mcSet, mcBury, mcNewFrom,
    mcSetCurrent, mcCallProc, mcCallOnClick, mcCallOnAction, mcCallMouseDown, mcCallMouseUp,
    mcCallDrop, mcCallOnMove, mcCallOnEnd, mcCallOnCollide, mcCallOnSoundEnd, mcCallOnUser,
    mcScroll = 44, mcElse, mcFadeIn, mcFadeOut, mcScrollTo, mcRandom, mcCallMainProc, mcMoveTo,
    mcLineTo, mcSetGraph, mcSetGraphOpacity, mcSmoothLineTo, mcSelect, mcCase, mcEndSelect,
    mcCaseElse, mcVar, mcGlobal, mcDrawDib, mcFreeDib, mcFreeData, mcPlaySoundData, mcSetFocus,
    mcPlayMSSound, mcLoopSound, mcStopMSSound, mcPlayFile, mcPlayFileLoop, mcStopFile, mcBarTo,
    mcMoveFront = 74, mcMoveBack, mcMoveAbove, mcMoveBelow, mcReplaceDib, mcDrawDibItem, mcClear,
    mcDeleteItem, mcAddItem, mcFloat, mcDo, mcShowCursor, mcHideCursor, mcAppVar, mcLoadScene,
    mcLoadSubScene, mcClearSubScene, mcRepeat, mcUntil, mcSetArray, mcFreeArray, mcScenePause,
    mcSceneResume, mcSetData, mcSetSubData, mcOdfAppendBlank, mcOdfInsertBlank, mcOdfFlush,
    mcExecute = 102, mcSoundVolume, mcSort, mcRaiseError, mcEnableItem, mcInvalidate, mcLog,
    mcProcessLoop, mcDrawObject, mcPathTo, mcPathFrom, mcRaiseString, mcSetDataString,
    mcSetSubDataString, mcMoveSubSceneBelow, mcDoThread, mcTurnAnimation, mcPlayFramesEx = 119,
};

// The code of the first keyword that equals word, ASCII case ignored; 0 when none.
uint16_t GetCommandIndex(QStringView word);
// The keyword of a code as the table spells it; "" outside 1..MacroCommandCount.
QString MacroCommandName(uint16_t code);

}  // namespace kv
