// Picture and sound records as a scene file holds them, one kind after the
// other, read as a scene being played (data on first use, read back from the
// open file) or being edited (everything at once), then written again.

#include "platform/audio/audio_mixer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "qt_fuzz_app.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/dib_entry.h"
#include "scene/media/entry_scene.h"
#include "scene/media/sound_entry.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class TFuzzScene : public kv::TEntryScene {
public:
    TFuzzScene(QIODevice& file, bool designing, kv::TBassSoundManager& manager)
        : file_(file), designing_(designing), manager_(manager)
    {
    }
    QIODevice* FileHandle() override { return &file_; }
    bool Designing() const override { return designing_; }
    bool AlwaysLoadDibIntoMemory() const override { return false; }
    bool AlwaysLoadSoundIntoMemory() const override { return false; }
    // External names lead into an empty folder of its own, or out of it.
    QString ScenePath() const override { return folder_.path(); }
    kv::TBassSoundManager& SoundManager() override { return manager_; }
    void Log(const QString&) override {}

private:
    QIODevice& file_;
    bool designing_;
    kv::TBassSoundManager& manager_;
    QTemporaryDir folder_;
};

template <typename Entry>
void ReadSome(kv::TByteReader& in, TFuzzScene& scene, size_t most, std::vector<std::unique_ptr<Entry>>& out)
{
    while (out.size() < most) {
        auto e = std::make_unique<Entry>(scene);
        if (!e->LoadFromStream(in))
            return;
        e->Reload();
        out.push_back(std::move(e));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static kv::TBassSoundManager manager(mixer);
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    TFuzzScene scene(file, (data[0] & 1) != 0, manager);
    kv::TByteReader in(bytes);
    in.Skip(1);
    std::vector<std::unique_ptr<kv::TDibEntry>> pictures;
    std::vector<std::unique_ptr<kv::TSoundEntry>> sounds;
    // The first byte: edited or played, and how many picture records lead.
    ReadSome(in, scene, data[0] >> 1, pictures);
    ReadSome(in, scene, 64, sounds);

    QByteArray out;
    kv::TByteWriter w(out);
    for (const auto& p : pictures)
        p->SaveToStream(w);
    for (const auto& s : sounds)
        s->SaveToStream(w);
    return 0;
}
