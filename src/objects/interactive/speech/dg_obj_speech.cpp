/*
 * Turns activation into one spoken utterance and its end into one sound-end event. ChangeActive
 * starts or stops the voice, and StartSpeaking notes the utterance number in FCurrent and
 * FUnreported. The end can be seen by the voice's callback (SpeechFinished) or by the tick test
 * (Action); whichever comes first takes the number out of FUnreported, so the other finds nothing
 * left to report. Both finish in EndReport.
 */
#include "objects/interactive/speech/dg_obj_speech.h"

#include "platform/rounding.h"
#include "platform/speech/speech_voice.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// Spaces and every control character, as a blank text is told.
bool IsBlank(QChar c)
{
    // Tab and line breaks count; a no-break space (U+00A0) does not.
    return c.unicode() <= 0x20;
}

// A text of blanks alone moves from up to to and comes out empty.
QString TrimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// U+2019 is both a closing quote and an apostrophe; it is cut as a quote only at the ends of the
// text.
bool IsQuote(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case u'"':
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x201C:
    case 0x201D: return true;
    default: return false;
    }
}

}  // namespace

// For example, "Ms. Hill's cat?" in double quotes loses both quotes and the stop, giving Ms Hill's
// cat? The titles match with their capital and a following space, so "Mr." as the last word keeps
// its stop.
QString CleanSpeechText(const QString& text)
{
    QString clean = TrimBlanks(text);
    qsizetype from = 0;
    while (from < clean.size() && (clean[from] == u' ' || IsQuote(clean[from])))
        ++from;
    qsizetype to = clean.size();
    while (to > from && IsQuote(clean[to - 1]))
        --to;
    clean = clean.sliced(from, to - from);
    clean.replace(QStringLiteral("Mr. "), QStringLiteral("Mr "));
    clean.replace(QStringLiteral("Mrs. "), QStringLiteral("Mrs "));
    clean.replace(QStringLiteral("Ms. "), QStringLiteral("Ms "));
    clean.replace(QChar(0x2019), u'\'');
    return clean;
}

TDGObjSpeech::TDGObjSpeech() : TDGObjBase(BlankObject)
{
    TDGObjSpeech::Create();
}

// Create does not run here, so FLanguage stays empty until a copy or record fills it.
TDGObjSpeech::TDGObjSpeech(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjSpeech::~TDGObjSpeech() = default;

void TDGObjSpeech::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FActive = false;
    FSoundID = 0;
    FLanguage = QStringLiteral("en-US");
}

void TDGObjSpeech::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    FActive = false;
    // The identifier is not among KindProps, so it is carried over by hand; a source of another
    // kind leaves it alone.
    if (const auto* speech = dynamic_cast<const TDGObjSpeech*>(&source))
        FSoundID = speech->FSoundID;
}

bool TDGObjSpeech::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    FID = -1;
    FActive = false;
    return ok;
}

// --- the property text and scripts ---

void TDGObjSpeech::KindProps(TPropTextIo& io)
{
    io.Text({u"Lang", pnLanguage}, FLanguage);
}

void TDGObjSpeech::KindPropChanged(uint16_t number)
{
    // What is said in the old language stops.
    if (number == pnLanguage)
        StopSpeaking();
}

void TDGObjSpeech::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnIdentifier: FSoundID = RoundHalfEven<int32_t>(value); break;
    case pnText:
        // Setting the same text again lets the running speech go on.
        if (text != FTextID) {
            StopSpeaking();
            FTextID = text;
        }
        break;
    // Read-only: a write is swallowed here and does not reach the base.
    case pnReady: break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjSpeech::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnIdentifier: value = FSoundID; return 2;
    case pnText: text = FTextID; return 3;
    case pnReady: {
        // Asking for readiness already makes the voice if there is none yet.
        const TSpeechVoice* voice = Voice();
        value = voice && voice->Available() ? 1 : 0;
        return 2;
    }
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjSpeech::OfferKindProps(TDataStringList& list)
{
    for (const int number : {pnIdentifier, pnLanguage, pnText, pnReady})
        AddPropertyName(list, number);
}

// --- speaking ---

TSpeechVoice* TDGObjSpeech::Voice()
{
    // A failed creation leaves FSpeech null, so the next call tries again.
    if (!FSpeech && FParent) {
        FSpeech = FParent->CreateSpeechVoice();
        if (FSpeech)
            FSpeech->OnSpeechFinished = [this](uint64_t utterance) { SpeechFinished(utterance); };
    }
    return FSpeech.get();
}

void TDGObjSpeech::ChangeActive(bool value)
{
    if (value == FActive)
        return;
    // Set before speaking starts, because StartSpeaking may switch it off again at once.
    FActive = value;
    if (value)
        StartSpeaking();
    else
        StopSpeaking();
}

void TDGObjSpeech::StartSpeaking()
{
    // A blank text goes inactive without running the end event, unlike a missing voice below.
    if (TrimBlanks(FTextID).isEmpty()) {
        FActive = false;
        return;
    }
    TSpeechVoice* voice = Voice();
    if (!voice || !voice->Available()) {
        FCurrent = 0;
        EndReport(true);
        return;
    }
    // The voice stops what it says first; that utterance is still told.
    voice->SetLanguage(FLanguage);
    FCurrent = voice->Speak(CleanSpeechText(FTextID));
    FUnreported.push_back(FCurrent);
}

// Only the voice is told; the bookkeeping waits for the end report. After deactivation Action no
// longer looks, so that report comes from the callback.
void TDGObjSpeech::StopSpeaking()
{
    if (FSpeech && FSpeech->Speaking())
        FSpeech->Stop();
}

void TDGObjSpeech::Action(TDGDibContext&)
{
    if (!FActive || (FSpeech && FSpeech->Speaking()))
        return;
    // Forgotten before the report, so that a later callback for the same utterance runs no second
    // event.
    std::erase(FUnreported, FCurrent);
    FCurrent = 0;
    EndReport(true);
}

// If 8 has replaced 7, FUnreported holds both and FCurrent is 8: the end of 7 runs the event but
// leaves Active on for 8.
void TDGObjSpeech::SpeechFinished(uint64_t utterance)
{
    if (std::erase(FUnreported, utterance) == 0)
        return;  // the tick test reported it
    // An utterance that a newer one replaced leaves Active to the newer one.
    const bool current = utterance == FCurrent;
    // Cleared before the report, whose script may start a new utterance and set FCurrent again.
    if (current)
        FCurrent = 0;
    EndReport(current);
}

// The event comes last: a script that sets Active on again would be ignored by ChangeActive if
// FActive were still on.
void TDGObjSpeech::EndReport(bool endsActive)
{
    if (endsActive)
        FActive = false;
    SetSounding(false);
    DoSoundEndEvent(FSoundID);
}

}  // namespace kv
