#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TPropTextIo;
class TSpeechVoice;

// The speech object: draws nothing and takes no input; activated, it speaks
// its Info text through a voice of its scene, in its language ("Lang"), and
// reports the end of speaking as the end of a sound: Active goes off and
// OnSoundEnd runs with its Identifier as the sound id. Every utterance ends
// once, whether it was heard to its end, stopped by deactivating or by a new
// text or language, or replaced: OnSoundEnd runs once for each. The voice
// is made on first use; a scene without one makes every utterance end at once.
class TDGObjSpeech : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 62;

    TDGObjSpeech();
    explicit TDGObjSpeech(TBlankObject blank);
    ~TDGObjSpeech() override;

    void Create() override;
    // The base copy; inactive, with the source's identifier and language.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, inactive.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // On starts speaking, off stops it; the base's handling does not run.
    void ChangeActive(bool value) override;
    // Each tick while active: speech that is over gives the end report.
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    int32_t SoundID() const { return FSoundID; }
    const QString& Language() const { return FLanguage; }

protected:
    void KindProps(TPropTextIo& io) override;
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Null without a scene or where the scene has no voice.
    TSpeechVoice* Voice();
    void StartSpeaking();
    void StopSpeaking();
    void SpeechFinished(uint64_t utterance);
    // The sounding flag off and OnSoundEnd with the identifier; Active off
    // for the utterance that Active stands for.
    void EndReport(bool endsActive);

    std::unique_ptr<TSpeechVoice> FSpeech;
    int32_t FSoundID = 0;
    QString FLanguage;
    // The utterance that Active stands for, 0 for none; and every utterance
    // whose end is not reported yet, that one among them.
    uint64_t FCurrent = 0;
    std::vector<uint64_t> FUnreported;
};

// The text as the voice is to speak it: spaces and control characters cut
// at both ends, then quotation marks (and spaces) at its start and quotation
// marks at its end, the full stops of "Mr. ", "Mrs. " and "Ms. ", and every
// typographic apostrophe made plain.
QString CleanSpeechText(const QString& text);

}  // namespace kv
