#pragma once

#include "platform/audio_sounds.h"
#include "scene/media/bass_sound_item.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/fake_entry_scene.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kv::test {

// A sound of `ms` milliseconds at 44.1 kHz, every sample at `level` (so the
// mix shows the volume it plays at).
inline QByteArray Sound(int ms, int16_t level = 8192)
{
    return EncodeSound(std::vector<int16_t>(size_t(44100 * ms / 1000), level), 44100, 1, WavFormat);
}

// The manager's events as lines: "play a:5", "stopped -:3", "force b:0",
// objects named by their place among the keys ("-" for none).
class TSoundEvents {
public:
    TSoundEvents(TBassSoundManager& manager, TObjectKeys& keys) : keys_(keys)
    {
        manager.OnPlay = [this](TBassSoundManager*, TDGObjBase* o, int32_t id) { Add(u"play", o, id); };
        manager.OnStopped = [this](TBassSoundManager*, TDGObjBase* o, int32_t id) { Add(u"stopped", o, id); };
        manager.OnForceStop = [this](TBassSoundManager*, TDGObjBase* o, int32_t id) { Add(u"force", o, id); };
    }

    QString Name(TDGObjBase* obj)
    {
        for (size_t i = 0; i < keys_.places.size(); ++i)
            if (obj && obj == keys_[i])
                return QString(QChar(u'a' + int(i)));
        return obj ? QStringLiteral("?") : QStringLiteral("-");
    }

    void Add(QStringView what, TDGObjBase* obj, int32_t id)
    {
        lines.append(QStringLiteral("%1 %2:%3").arg(what).arg(Name(obj)).arg(id));
    }

    // The lines so far, which are then forgotten.
    QStringList Take() { return std::exchange(lines, {}); }

    QStringList lines;

private:
    TObjectKeys& keys_;
};

// The pairs the manager holds, in start order: "a:5", "-:3".
inline QStringList Pairs(const TBassSoundManager& manager, TSoundEvents& events)
{
    QStringList out;
    for (qsizetype i = 0; i < manager.Count(); ++i)
        out.append(QStringLiteral("%1:%2")
                       .arg(events.Name(manager.Item(i)->ObjectID.Get()))
                       .arg(manager.Item(i)->EventID));
    return out;
}

}  // namespace kv::test
