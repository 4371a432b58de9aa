#pragma once

// A scene for one input of a harness: on a mixer that follows a clock
// nobody drives, with the raw script stand-in, and the test kinds registered
// so that object records are read through the factory.
#include "../tests/scene/scene/test_kinds.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

inline std::unique_ptr<kv::TDGScene> NewFuzzScene()
{
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static kv::TRawMacroEngine engine;
    static const kv::TObjectRegistry registry = [] {
        kv::TObjectRegistry r;
        kv::test::RegisterTestKinds(r);
        return r;
    }();
    return std::make_unique<kv::TDGScene>(mixer, engine, registry, kv::TCanvasQuality::HighQuality);
}

// The input as a read-only device at its start.
inline void OpenInput(QBuffer& device, const uint8_t* data, size_t size)
{
    device.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    device.open(QIODevice::ReadOnly);
}
