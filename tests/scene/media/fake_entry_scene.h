#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/entry_scene.h"
#include "scene/object/dg_obj_base.h"

#include <QBuffer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kv::test {

// A scene file in memory that counts the bytes read from it, so a test sees
// when an entry goes back to it.
class TCountingFile : public QBuffer {
public:
    qint64 BytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        BytesRead += n > 0 ? n : 0;
        return n;
    }
};

// The scene side of the entries: its file, its flags, its folder, a sound
// manager on a mixer that follows a clock the test drives, and a log.
class TFakeEntryScene : public TEntryScene {
public:
    TFakeEntryScene() : manager(mixer) {}

    // The bytes become the open scene file.
    void Open(const QByteArray& bytes)
    {
        file.close();
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        file.BytesRead = 0;
    }

    QIODevice* FileHandle() override { return hasFile && file.isOpen() ? &file : nullptr; }
    bool Designing() const override { return designing; }
    bool AlwaysLoadDibIntoMemory() const override { return alwaysLoadDib; }
    bool AlwaysLoadSoundIntoMemory() const override { return alwaysLoadSound; }
    QString ScenePath() const override { return scenePath; }
    TBassSoundManager& SoundManager() override { return manager; }
    void Log(const QString& msg) override { log.append(msg); }

    TCountingFile file;
    bool hasFile = true;
    bool designing = false;
    bool alwaysLoadDib = false;
    bool alwaysLoadSound = false;
    QString scenePath;
    QStringList log;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TBassSoundManager manager;
};

// Plain scene objects that stand for the owners of sounds; Free(i) frees
// one, as the scene frees a deleted object, and leaves nullptr in its place.
struct TObjectKeys {
    TObjectKeys()
    {
        for (auto& place : places)
            place = std::make_unique<TDGObjBase>();
    }
    TDGObjBase* operator[](size_t i) { return places[i].get(); }
    void Free(size_t i) { places[i].reset(); }

    std::array<std::unique_ptr<TDGObjBase>, 8> places;
};

// A scene file: `lead` zero bytes, then the entries' records, each written
// as the scene writer writes it.
template <typename Entry> QByteArray WriteRecords(std::initializer_list<Entry*> entries, qint64 lead)
{
    QByteArray out;
    TByteWriter w(out);
    w.Zeros(lead);
    for (Entry* e : entries)
        EXPECT_TRUE(e->SaveToStream(w));
    return out;
}

// Opens the file as the scene's and reads `count` records from `from` on;
// the reader must end each record where its data does.
template <typename Entry>
std::vector<std::unique_ptr<Entry>> ReadRecords(TFakeEntryScene& scene, const QByteArray& file, int count,
                                                qint64 from)
{
    scene.Open(file);
    TByteReader in(file);
    in.Seek(from);
    std::vector<std::unique_ptr<Entry>> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(std::make_unique<Entry>(scene));
        EXPECT_TRUE(out.back()->LoadFromStream(in)) << in.Error().toStdString();
        EXPECT_EQ(in.Pos(), out.back()->Position() + out.back()->Size()) << "record " << i;
    }
    return out;
}

}  // namespace kv::test
