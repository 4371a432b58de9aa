// The bright object: its record with the set of values, its clone, its
// script properties and its plain play.
#include "objects/motion/bright/dg_obj_bright.h"

#include "platform/field_io.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

namespace kv {
namespace {

// The tail holds no text.
constexpr TTextLayout NoText{nullptr, nullptr};

}  // namespace

TDGObjBright::TDGObjBright() : TDGObjBase(BlankObject)
{
    // Named with its class because a constructor's virtual call goes no further than this class
    // anyway. The constructor taking a TBlankObject skips this, leaving the numbers zero and the
    // set empty.
    TDGObjBright::Create();
}

void TDGObjBright::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FMin = 0;
    FMax = 255;
    FReturn = true;
    FIncreasement = 5;
    FCurrent = 0;
    // Every bit set: a new object's set holds all 256 values.
    FColors.fill(char(0xFF));
}

void TDGObjBright::SetColor(uint8_t value, bool in)
{
    // Value 10 is bit 2 of byte 1, so the mask is 4. A uint8_t divided by 8 is at most 31, so the
    // index stays within the 32 bytes.
    const auto bit = uint8_t(1u << (value % 8));
    uint8_t& byte = reinterpret_cast<uint8_t&>(FColors[value / 8]);
    byte = in ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// The set of values is not among these properties; Tail stores it and CopyFrom clones it.
void TDGObjBright::KindProps(TPropTextIo& io)
{
    io.Int16({u"Min", pnMinIndex}, FMin, 0);
    io.Int16({u"Max", pnMaxIndex}, FMax, 0);
    io.Int16({u"Current", pnCurrentIndex}, FCurrent, 0);
    io.Int16({u"Increasement", pnIncreasement}, FIncreasement, 0);
    io.Bool({u"Return", pnReturn}, FReturn);
}

void TDGObjBright::Tail(TFieldIo& io)
{
    io.Bytes(FColors.data(), qsizetype(FColors.size()));
}

bool TDGObjBright::ReadFromStream(TByteReader& in, int32_t version)
{
    if (!TDGObjBase::ReadFromStream(in, version))
        return false;
    // Checked before the reader touches FColors, so a record cut short fails with a message and
    // leaves the set as it was.
    if (!in.CanTake(FColors.size()))
        return in.Fail(QStringLiteral("the set of values of %1 bytes runs past the data").arg(FColors.size()));
    TFieldReader reader(in, NoText);
    Tail(reader);
    return in.Ok();
}

bool TDGObjBright::Write(TByteWriter& out)
{
    // The tail is written even when the base reports failure; that failure still reaches the
    // caller through the result.
    const bool whole = TDGObjBase::Write(out);
    TFieldWriter writer(out, NoText);
    Tail(writer);
    return whole && out.Ok();
}

void TDGObjBright::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // A source of another kind gives null here, and the object keeps its own set.
    if (auto* bright = dynamic_cast<const TDGObjBright*>(&source))
        FColors = bright->FColors;
}

// --- play ---

void TDGObjBright::Action(TDGDibContext& /*context*/)
{
    // FetchPicture comes before the FActive test, so an enabled but inactive object still asks for
    // its picture. Leaving here also leaves FParentSetPos unchanged.
    if (!FEnabled || !FetchPicture() || !FActive)
        return;
    if (FPathMoving)
        StepPathMoving();
    FParentSetPos = false;
}

void TDGObjBright::Draw(TDGDibContext& context)
{
    // FActive is not asked: an inactive object stands still but is still drawn.
    if (FEnabled && FetchPicture())
        DrawDibImage(context);
}

}  // namespace kv
