#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TDGObjBase;
class TMacroList;

// A script a sound player runs once its sound has played to a position.
class TDGSoundPosItem {
public:
    TDGSoundPosItem();
    ~TDGSoundPosItem();

    // From the value of a "Record:" line: the position (an integer text, 0
    // when unreadable), TAB, the script with ESC for each line break; text
    // after a second TAB is dropped.
    static std::unique_ptr<TDGSoundPosItem> FromLine(QStringView line);
    QString ToLine() const;
    // The position and the script text; nothing compiled.
    std::unique_ptr<TDGSoundPosItem> Copy() const;

    void PrepareMacro(TDGObjBase& owner);
    void Execute(TDGObjBase& owner);

    // Milliseconds.
    int64_t Position = 0;
    QString OnPosition;

private:
    std::unique_ptr<TMacroList> macroPosition;
};

// The order of the position list: earlier positions first. Compared, never
// subtracted, so that positions far apart cannot overflow into the wrong order.
inline bool SoundPosBefore(const std::unique_ptr<TDGSoundPosItem>& a, const std::unique_ptr<TDGSoundPosItem>& b)
{
    return a->Position < b->Position;
}

}  // namespace kv
