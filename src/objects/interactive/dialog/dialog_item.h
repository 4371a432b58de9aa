#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TDGObjBase;
class TMacroList;

// One item of a dialogue: a sound of the scene's sound table (negative for
// none) and the scripts run when the item starts and when it has finished.
// The tag is for scripts only and is not saved.
class TDialogItem {
public:
    TDialogItem();
    ~TDialogItem();

    // From the value of a "Record:" line: the sound number, TAB, the start
    // script, TAB, the finish script (ESC for each line break). A sound
    // number of 0 or more has offset added; an unreadable one is 0; missing
    // pieces give empty scripts.
    static std::unique_ptr<TDialogItem> FromLine(QStringView line, int32_t offset);
    // The value of its "Record:" line.
    QString ToLine() const;
    // A copy of the sound and both script texts; the tag starts at 0 and
    // nothing is compiled.
    std::unique_ptr<TDialogItem> Copy() const;

    // Compiles both scripts for the dialogue that holds the item.
    void Prepare(TDGObjBase& owner);
    void ExecutePlay(TDGObjBase& owner);
    void ExecuteFinish(TDGObjBase& owner);

    int16_t SoundID = -1;
    int32_t Tag = 0;
    QString OnPlay;
    QString OnFinish;

private:
    std::unique_ptr<TMacroList> macroPlay;
    std::unique_ptr<TMacroList> macroFinish;
};

}  // namespace kv
