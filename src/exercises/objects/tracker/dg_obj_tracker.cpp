/*
 * Holds a picture with regions in two forms: the model's decoded pictures and FContent, the bytes
 * they can be read from again. Records and clones bring their bytes in through SetDataBuffer,
 * which refills the model, the read-along spans and the object's size, while LoadFromFile stops at
 * ReadContent and leaves spans and size alone. GetDataBuffer supplies the bytes for record, clone
 * and file alike. FContent is filled only when the model got a picture, and ReleaseImages frees
 * nothing while it is empty.
 */
#include "exercises/objects/tracker/dg_obj_tracker.h"

#include "exercises/models/base/data_file.h"
#include "exercises/models/sentences/sentence_list.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <limits>

namespace kv {

namespace {
// A record's data count is 32 bits, and the whole buffer is kept.
constexpr qint64 MaxStoredData = std::numeric_limits<uint32_t>::max();

QString LogNameOf(const QString& name)
{
    return QStringLiteral("hot-region picture %1").arg(name);
}

}  // namespace

TDGObjTracker::TDGObjTracker() : TDGObjExercise(BlankObject)
{
    TDGObjTracker::Create();
}

TDGObjTracker::TDGObjTracker(TBlankObject blank) : TDGObjExercise(blank) {}

// Defined here because the header only forward-declares TSentenceList, and FSents needs the
// complete type to delete it.
TDGObjTracker::~TDGObjTracker() = default;

TTrackerModel& TDGObjTracker::Tracker() const
{
    // The cast is unchecked and holds because CreateModel makes a TTrackerModel.
    return static_cast<TTrackerModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjTracker::CreateModel()
{
    return std::make_unique<TTrackerModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjTracker::KindDefaults()
{
    FStyle = Kind;
    FContent.clear();
    ResetSentences();
    // The object's own script is the one a tapped region runs.
    macroUserName = QStringLiteral("OnHotrack");
    FUseExternalDibFont = false;
    AutoReleaseImage = true;
    // The hot shape follows the frame setting, whatever a new model starts with.
    Tracker().HotType = FFrameRegion ? TTrackerRegionType::hrFrame : TTrackerRegionType::hrBar;
}

void TDGObjTracker::Create()
{
    // Set before KindDefaults, which derives the model's hot shape from it.
    FFrameRegion = false;
    TDGObjExercise::Create();
    KindDefaults();
    // Not part of KindDefaults, which CopyFrom runs too.
    Tracker().ShowHotRegion = true;
}

void TDGObjTracker::CopyFrom(const TDGObjBase& source)
{
    TDGObjExercise::CopyFrom(source);
    Tracker().HotColor = TTrackerModel::DefaultHotColor;
    // Must come before the content is set, as it clears FContent and the spans.
    KindDefaults();
    if (const auto* other = dynamic_cast<const TDGObjTracker*>(&source)) {
        const QByteArray buffer = other->GetDataBuffer();
        if (!buffer.isEmpty())
            SetDataBuffer(buffer);
    }
    AfterResize();
}

// --- the record ---

bool TDGObjTracker::ReadFromStream(TByteReader& in, int32_t version)
{
    if (!TDGObjExercise::ReadFromStream(in, version))
        return false;
    FStyle = Kind;
    const uint32_t size = in.U32();
    // A forged count must not make room for what the record cannot hold.
    if (in.Ok() && !in.CanTake(size))
        return in.Fail(QStringLiteral("hot-region picture data of %1 bytes runs past the data").arg(size));
    // The result is dropped: bytes the model refuses do not fail the record, since they have been
    // consumed and only the reader's state counts.
    if (size != 0)
        SetDataBuffer(in.Bytes(size));
    return in.Ok();
}

bool TDGObjTracker::Write(TByteWriter& out)
{
    const bool common = TDGObjExercise::Write(out);
    QByteArray buffer = GetDataBuffer();
    // Without this check the cast below would wrap: 4294967296 bytes would be written as a count
    // of 0 with the bytes still following. An emptied buffer reads back as no content.
    if (buffer.size() > MaxStoredData) {
        if (FParent)
            FParent->Log(QStringLiteral("%1: %2 bytes of content do not fit in its record")
                             .arg(LogNameOf(FName))
                             .arg(buffer.size()));
        buffer.clear();
    }
    out.U32(uint32_t(buffer.size()));
    out.Bytes(buffer);
    return common && out.Ok();
}

void TDGObjTracker::KindProps(TPropTextIo& io)
{
    TDGObjExercise::KindProps(io);
    io.Color({u"Color", pnColor}, Tracker().HotColor);
    // Scripts' only: the record has no line for it.
    io.Bool({nullptr, pnShowHighlight}, Tracker().ShowHotRegion);
    // Goes through the setter so that the model's HotType changes along with the flag.
    io.Accessed(
        {u"FrameRegion", pnFrameRegion}, [this] { return FFrameRegion; },
        [this](bool value) { SetUseFrameRegion(value); }, &TPropTextIo::Bool);
}

// --- content ---

bool TDGObjTracker::ReadContent(const QByteArray& buffer)
{
    TTrackerModel& m = Tracker();
    m.LogName = LogNameOf(FName);
    const bool read = m.SetDataBuffer(buffer);
    // A failed read also drops the earlier buffer, so FContent never describes content other than
    // the model's last read.
    FContent = read && m.Dib() ? buffer : QByteArray();
    ArrangeScrollbar();
    return read;
}

bool TDGObjTracker::SetDataBuffer(const QByteArray& buffer)
{
    const bool read = ReadContent(buffer);
    TTrackerModel& m = Tracker();
    // Clears FCurrSent before the list it points into is replaced.
    ResetSentences();
    FSents = m.GetSentences();
    // Only the side across the scroll axis follows the picture: a 400 by 300 object with
    // horizontal content of DataHeight 250 becomes 400 by 250. Without a picture the size stays.
    if (m.Dib()) {
        if (m.Horizontal())
            SetSize(FWidth, m.DataHeight());
        else
            SetSize(m.DataWidth(), FHeight);
    }
    if (!FEnabled)
        ReleaseImages();
    AfterResize();
    RefreshContent();
    return read;
}

QByteArray TDGObjTracker::GetDataBuffer() const
{
    // While pictures are loaded the model writes its content anew, so the bytes may differ from
    // those read in.
    return Tracker().Dib() ? Tracker().GetDataBuffer(100) : FContent;
}

void TDGObjTracker::ResetSentences()
{
    FCurrSent = nullptr;
    FSents.reset();
}

void TDGObjTracker::ReleaseImages()
{
    // ChangeVisible reloads from FContent alone, so pictures freed without it could not come back.
    if (FParent && !FParent->Designing() && AutoReleaseImage && !FContent.isEmpty())
        Tracker().ReleaseImages();
}

bool TDGObjTracker::SaveToFile(const QString& name)
{
    TDGScene* scene = OwnScene();
    const QString path = scene ? scene->ObjectManager().Resolve(name) : QString();
    const QByteArray buffer = GetDataBuffer();
    return !path.isEmpty() && !buffer.isEmpty() && WriteDataFile(path, buffer, LogNameOf(FName));
}

bool TDGObjTracker::LoadFromFile(const QString& name)
{
    TDGScene* scene = OwnScene();
    const QString path = scene ? scene->ObjectManager().Resolve(name) : QString();
    QByteArray bytes;
    if (path.isEmpty() || !ReadDataFile(path, bytes))
        return false;
    // Bytes that are no buffer still count as loaded: the model says why.
    ReadContent(bytes);
    return true;
}

void TDGObjTracker::SetImage(const TDibObject& picture)
{
    // A picture has no buffer to be read again from: it stays while hidden.
    FContent.clear();
    Tracker().SetImage(picture);
    ArrangeScrollbar();
}

void TDGObjTracker::EnableItem(const QString& name, bool enabled)
{
    Tracker().EnableItem(name, enabled);
}

TTrackerItem* TDGObjTracker::GetItem(int index) const
{
    return Tracker().GetItem(index);
}

void TDGObjTracker::SetUseFrameRegion(bool value)
{
    if (value == FFrameRegion)
        return;
    FFrameRegion = value;
    Tracker().HotType = value ? TTrackerRegionType::hrFrame : TTrackerRegionType::hrBar;
}

void TDGObjTracker::TakeHolderLook(const TExerciseHolderLook& look)
{
    AutoReleaseImage = false;
    // The callback is copied into the lambda, which outlives the look passed in.
    OnHottrack = [tracked = look.HotTracked](TDGObjTracker&, const QRect&, const QString& name) {
        if (tracked)
            tracked(name);
    };
    TTrackerModel& m = Tracker();
    m.ShowHotRegion = look.OptionBit(hoHighlight);
    SetUseFrameRegion(!look.OptionBit(hoNoFrames));
    // An option colour that tests false leaves the model's hot colour as it is.
    if (const TColor color = look.OptionColor())
        m.HotColor = color;
}

void TDGObjTracker::SetSoundPos(double time)
{
    // Rounding comes before the sign test: -0.5 becomes 0 and still looks for a span, -0.6 becomes
    // -1 and clears the selection.
    const int32_t t = RoundHalfEven(time);
    if (t < 0) {
        FCurrSent = nullptr;
        Tracker().SetSelText(QString());
        return;
    }
    const TWaveSentence* span = FSents ? FSents->ItemInTime(uint32_t(t)) : nullptr;
    // With spans at 0 to 900 and 1200 to 2000, position 1000 finds none and the first text stays
    // selected. Repeated positions within one span do not select it again; after a negative
    // position it can be, as FCurrSent is null.
    if (!span || span == FCurrSent)
        return;
    FCurrSent = span;
    Tracker().SetSelText(span->Content);
}

// --- the scroll bar ---

void TDGObjTracker::ArrangeScrollbar()
{
    TurnScrollbar(Tracker().Horizontal());
}

void TDGObjTracker::ModelOriginChanged()
{
    // The bar shows the origin along the scroll axis only; with no bar linked there is nothing to
    // move.
    if (TDGObjScrollbar* bar = Scrollbar()) {
        const QPoint origin = Tracker().LocalOrigin();
        bar->SetPosition(float(Tracker().Horizontal() ? origin.x() : origin.y()));
    }
}

}  // namespace kv
