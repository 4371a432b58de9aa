#pragma once

#include "app/data_module.h"
#include "app/display/display_sleep.h"
#include "app/main_window.h"
#include "platform/audio/audio_mixer.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace kv {

// The grade the program teaches.
inline constexpr int AppGrade = 5;

// Every object kind and every equation element the program plays, under
// its stored code.
void RegisterProgramKinds(TObjectRegistry& registry);

// The identity query of the installer's settings: "DataIdentity/QueryId"
// and "DataIdentity/Grade<grade>", both integers; nothing unless both are set.
std::optional<TMainFrm::TDataIdentity> ReadDataIdentity(const QSettings& settings, int grade);

// What the program holds for its whole run, made in the order the parts
// need each other: the data folder, the sound output, the script engine,
// the kinds, then the window.
class TKavotiProgram {
public:
    // An empty `courseFolder` plays the "Data" folder beside the program.
    explicit TKavotiProgram(const QString& courseFolder);
    ~TKavotiProgram();
    TKavotiProgram(const TKavotiProgram&) = delete;
    TKavotiProgram& operator=(const TKavotiProgram&) = delete;

    // Shows the window full screen and starts its splash once the event
    // loop runs; the splash's chain starts the player.
    void Start();
    TMainFrm& Window() { return *FWindow; }

private:
    TMainDataObj FData;
    TAudioMixer FMixer;
    TScriptMacroEngine FEngine;
    TObjectRegistry FRegistry;
    TDisplaySleep FDisplaySleep;
    std::unique_ptr<TMainFrm> FWindow;
};

}  // namespace kv
