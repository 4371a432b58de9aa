#pragma once

#include "objects/interactive/sound_player/sound_pos_item.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TCustomScriptSlots;
class TAudioStream;
class TPropTextIo;

// The sound player: one sound played as a stream of its own on the scene's
// mixer, apart from the scene's sound queue: a file of the scene's folder, a
// sound of the scene's table (by name) or the bytes of a table's memo. A
// script can play a window of it (PlayFrom to PlayTo, in milliseconds),
// seek, pause and resume, play a segment given as text ("label:1500-4200"),
// and hang scripts on positions. Its own events tell the start, the stop
// and, every tenth tick while it plays, the position. It draws nothing and
// takes no input.
//
// The stream holds its own copy of the bytes it plays, so the sound entry or
// memo they came from may go at once; the entry lets go of its bytes as soon
// as the stream has them.
class TDGObjSoundPlayer : public TDGObjBase, public TObjMediaLoad {
public:
    static constexpr uint8_t Kind = 45;

    TDGObjSoundPlayer();
    explicit TDGObjSoundPlayer(TBlankObject blank);
    ~TDGObjSoundPlayer() override;

    void Create() override;
    // The base copy, the source names and the position scripts (compiled for
    // the clone at once in a playing scene); closed and inactive.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, then the positions in order.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void BeforePlay() override;

    // The position scripts follow the kind's lines, one "Record" line each.
    // Written here rather than declared: an item owns its compiled script
    // and is not copied whole; a clone copies each one's position and
    // script text and compiles it anew when playing (CopyFrom).
    QString PropsToText() override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // On opens the source when nothing is open and plays; off stops.
    void ChangeActive(bool value) override;
    // The position check, every tenth tick.
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }
    // The scene pauses and resumes: a playing stream holds and goes on.
    void Pause() override;
    void Resume() override;
    // The script command Clear.
    void ClearContents() override { Close(); }

    TObjMediaLoad* AsMediaLoad() override { return this; }
    bool OpenFromFile(const QString& path) override;
    bool LoadFromODFMemo(TODFFile& table, const QString& field) override;
    // The script command StopSound.
    void StopMedia() override { Stop(); }

    bool OpenFromMemory(QByteArrayView bytes);
    // The sound entry of SoundName, else the file Filename of the scene's folder.
    void OpenSound();
    void Play();
    void Stop();
    // The stream and its source go; OnStopped first when it was playing.
    void Close();
    void ClearPositions() { PosItems.clear(); }
    void AddPosition(std::unique_ptr<TDGSoundPosItem> item) { PosItems.push_back(std::move(item)); }

    bool Ready() const { return FReady; }
    bool MediaPlaying() const { return FMediaPlaying; }
    bool MediaPausing() const { return FMediaPausing; }
    // The stream plays or is paused.
    bool Playing() const;
    uint32_t StartPos() const { return FStartPos; }
    uint32_t EndPos() const { return FEndPos; }
    uint32_t Length() const { return FLength; }
    // Milliseconds; 0 when nothing is open.
    int64_t Position() const;
    const QString& Filename() const { return FFilename; }
    const QString& SoundName() const { return FSoundName; }
    int32_t PositionCount() const { return int32_t(PosItems.size()); }
    const TDGSoundPosItem* PositionItem(int32_t index) const { return PosItems[size_t(index)].get(); }

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Not ready, no stream, nothing under way.
    void Closed();
    bool Opened(std::unique_ptr<TAudioStream> stream);
    void Seek(int64_t ms);
    void SetStartPos(uint32_t ms);
    void SetEndPos(uint32_t ms);
    uint32_t Clamped(uint32_t ms) const;
    void PlaySegment(const QString& text);
    void RunEvent(int index);
    void RunPosChanged(int64_t ms);

    QString FFilename;
    QString FSoundName;
    bool FReady = false;
    std::unique_ptr<TAudioStream> sndStream;
    uint32_t FStartPos = 0;
    uint32_t FEndPos = 0;
    uint32_t FLength = 0;
    int64_t FBytesLength = 0;
    bool FMediaPlaying = false;
    bool FMediaPausing = false;
    int32_t FCount = 0;
    QString FCurrentText;
    int32_t FCurrentPos = -1;
    std::unique_ptr<TMacroList> macroOnPlay;
    std::unique_ptr<TMacroList> macroOnStop;
    std::unique_ptr<TMacroList> macroOnPosition;
    std::vector<std::unique_ptr<TDGSoundPosItem>> PosItems;
};

}  // namespace kv
