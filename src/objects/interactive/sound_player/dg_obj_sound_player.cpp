/*
 * Lets scripts drive a sound through numbered properties: they set the start and end in
 * milliseconds, seek, pause, resume or play a segment given as text, and read back position,
 * length and state. Beside its settings the object holds a list of position scripts, PosItems,
 * which is written as Record lines in the property text, sorted after a stream read and prepared
 * before play. Playback state is kept apart from that list and is reset on creation and on
 * copying, so a copy starts without a stream.
 */
#include "objects/interactive/sound_player/dg_obj_sound_player.h"

#include "platform/audio/audio_stream.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"

#include <QFileInfo>
#include <algorithm>

namespace kv {
namespace {

// Scripts hand over milliseconds as numbers; the player keeps them in 32
// bits without a sign, so a negative one lands far past any sound's end.
uint32_t Milliseconds(double value)
{
    // Rounding goes through 64 bits first, then wraps into 32: -1 becomes 4294967295.
    return uint32_t(RoundHalfEven<int64_t>(value));
}

}  // namespace

TDGObjSoundPlayer::TDGObjSoundPlayer() : TDGObjBase(BlankObject)
{
    TDGObjSoundPlayer::Create();
}

TDGObjSoundPlayer::TDGObjSoundPlayer(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjSoundPlayer::~TDGObjSoundPlayer() = default;

// Puts playback back to its unopened state and drops the stream. The file name, sound name and
// PosItems are left alone, so callers that need an empty list clear it themselves.
void TDGObjSoundPlayer::Closed()
{
    FStyle = Kind;
    FID = -1;
    FActive = false;
    FReady = false;
    sndStream.reset();
    FStartPos = FEndPos = FLength = 0;
    FBytesLength = 0;
    FMediaPlaying = FMediaPausing = false;
    FCount = 0;
    FCurrentText.clear();
    FCurrentPos = -1;
}

void TDGObjSoundPlayer::Create()
{
    TDGObjBase::Create();
    Closed();
    PosItems.clear();
}

void TDGObjSoundPlayer::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // Runs after the base's copy so that these values win over whatever that copy set in the same
    // fields.
    Closed();
    PosItems.clear();
    // A source of another kind leaves the list empty.
    const auto* player = dynamic_cast<const TDGObjSoundPlayer*>(&source);
    if (!player)
        return;
    // In a running scene the copied macros are prepared here, without waiting for BeforePlay.
    const bool playing = FParent && !FParent->Designing();
    for (const auto& item : player->PosItems) {
        PosItems.push_back(item->Copy());
        if (playing)
            PosItems.back()->PrepareMacro(*this);
    }
}

bool TDGObjSoundPlayer::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // SetPropFromText only appends, so order is settled here, even when the read failed. The sort
    // is stable: items that compare equal keep their order.
    std::stable_sort(PosItems.begin(), PosItems.end(), SoundPosBefore);
    return ok;
}

void TDGObjSoundPlayer::BeforePlay()
{
    TDGObjBase::BeforePlay();
    for (const auto& item : PosItems)
        item->PrepareMacro(*this);
}

// --- the property text and scripts ---

void TDGObjSoundPlayer::KindProps(TPropTextIo& io)
{
    io.Text({u"Filename", pnFilename}, FFilename);
    io.Text({u"SoundName", pnSoundName}, FSoundName);
}

QString TDGObjSoundPlayer::PropsToText()
{
    // The position scripts after the settings, one line each.
    TPropTextWriter lines;
    for (const auto& item : PosItems)
        lines.Line(u"Record", item->ToLine());
    return TDGObjBase::PropsToText() + lines.Result();
}

void TDGObjSoundPlayer::SetPropFromText(QStringView key, QStringView value)
{
    // Each Record line adds an item and replaces none, which lets PropsToText write the key once
    // per item.
    if (key == u"Record")
        PosItems.push_back(TDGSoundPosItem::FromLine(value));
    else
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjSoundPlayer::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnPlayFrom: SetStartPos(Milliseconds(value)); break;
    case pnPlayTo: SetEndPos(Milliseconds(value)); break;
    case pnPosition: Seek(Milliseconds(value)); break;
    case pnText: PlaySegment(text); break;
    case pnFilename: {
        // Only the name: the file is looked for in the scene's folder.
        QString name = text;
        // Backslashes are turned first, as QFileInfo splits on them only on Windows: "a\b\c.wav"
        // is stored as "c.wav".
        FFilename = QFileInfo(name.replace(u'\\', u'/')).fileName();
        break;
    }
    case pnPausing:
        if (value != 0)
            Pause();
        else
            Resume();
        break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjSoundPlayer::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnPlayFrom: value = FStartPos; return vkNumber;
    case pnPlayTo: value = FEndPos; return vkNumber;
    case pnPosition: value = double(Position()); return vkNumber;
    case pnPausing: value = FMediaPausing; return vkNumber;
    case pnLength: value = FLength; return vkNumber;
    case pnPlaying: value = Playing() ? 1 : 0; return vkNumber;
    case pnReady: value = FReady; return vkNumber;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

// pnText is offered for writing, which plays a segment; reading it falls through to the base.
void TDGObjSoundPlayer::OfferKindProps(TDataStringList& list)
{
    // The file name is read and written but not offered.
    for (const int number :
         {pnPosition, pnLength, pnPlayFrom, pnPlayTo, pnPlaying, pnReady, pnPausing, pnText, pnSoundName})
        AddPropertyName(list, number);
}

// --- its own events ---

void TDGObjSoundPlayer::CustomScripts(TCustomScriptSlots& list)
{
    list.Add(u"OnPlay", u"OnPlay", macroOnPlay);
    list.Add(u"OnStopped", u"OnStopped", macroOnStop);
    list.Add(u"OnPosChanged", u"OnPosChanged($Position)", macroOnPosition);
}

}  // namespace kv
