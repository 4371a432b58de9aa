// The character object's record, property text, cloning and file loading.

#include "objects/interactive/character/dg_obj_character.h"

#include "graphics/files/data_file_name.h"
#include "graphics/text/number_text.h"
#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <functional>

namespace kv {

namespace {

// Gives the character its default record, ties its fields to named properties and turns the stored
// path into an engine. Read and CopyFrom call the base first and end in LoadCharacter, which takes
// the path, position, scale and preload list from the fields, so these have to be set before it.
// The engine answers through two callbacks: its log messages go to LogFailure, which keeps the
// latest for LastError, and its notices go on to the object's scripts.
Q_LOGGING_CATEGORY(lcCharacters, "kv.characters")

constexpr char16_t Esc = u'\x1B';

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

TDGObjCharacter::TDGObjCharacter() : TDGObjBase(BlankObject)
{
    TDGObjCharacter::Create();
}

// Does not run Create: the fields keep the header's initial values, for instance a scale of 0
// where Create sets 1, until something fills them.
TDGObjCharacter::TDGObjCharacter(TBlankObject blank) : TDGObjBase(blank) {}

// Defined here because the header only declares TDibCharacter, and the unique_ptr members need the
// complete type to delete it.
TDGObjCharacter::~TDGObjCharacter() = default;

void TDGObjCharacter::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FWidth = 100;
    FHeight = 100;
    FFlipX = 1;
    FFlipY = 1;
    macroUserName = QStringLiteral("OnStop");
    FPath.clear();
    FPose = TDibCharacter::RestPoseName;
    FDefPose.clear();
    FBoundary = 640;
    FForcePlay = true;
    FFast = false;
    FGravity = 0;
    FNotReturn = false;
    FDibChar.reset();
    FEnableIdle = false;
    FEnableGoing = false;
    FEnableGuide = false;
    FIdleList.clear();
    FIdleInterval = 40;
    FTimeCount = 0;
    FGuides.clear();
    FGuideInterval = 800;
    FGuideCount = 0;
    FLeftBound = 20;
    FRightBound = 440;
    FGoLeft = QStringLiteral("GoLeft");
    FGoRight = QStringLiteral("GoRight");
    FSpeakingPose = QStringLiteral("Speaking");
    FRepeatTime = 3;
    FPlayingTime = 0;
    FIdleActing = false;
    FGuideList.fill(0);
    FGuideMax = 0;
    FSpeaking = false;
    FAngle = 0;
    FScaleX = 1;
    FScaleY = 1;
    FCenterPos = {0.5f, 0.5f};
    FProportional = true;
    FHotRegions.clear();
    FEnableHotRegions = false;
    FMarginLeft = FMarginTop = FMarginRight = FMarginBottom = 0;
    FOnGround = false;
    FPermanentGestures.clear();
}

bool TDGObjCharacter::Read(TDGSceneServices& scene, TDibObject* picture, TByteReader& in, int32_t version)
{
    if (!TDGObjBase::Read(scene, picture, in, version))
        return false;
    FForcePlay = true;
    // The result does not count: a record whose character file is missing still reads as true and
    // leaves an object without an engine.
    LoadCharacter();
    return true;
}

void TDGObjCharacter::KindProps(TPropTextIo& io)
{
    io.Float({u"Angle", pnAngle}, FAngle);
    // Sizes and centres that do not read are the neutral ones, not 0.
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
    io.Text({u"Path", pnPath}, FPath);
    io.Text({u"Pose", pnPose}, FPose);
    io.Int16({u"Boundary", pnBoundary}, FBoundary, 0);
    io.Bool({u"Fast", pnFast}, FFast);
    io.Int16({u"Gravity", pnGravity}, FGravity, 0);
    io.Bool({u"NotReturn", pnNotReturn}, FNotReturn);
    io.Bool({u"CanIdle", pnEnableIdle}, FEnableIdle);
    io.Bool({u"CanGoing", pnEnableGoing}, FEnableGoing);
    io.Bool({u"CanGuide", pnEnableGuide}, FEnableGuide);
    // Each name followed by Esc; a line read adds its names to the list.
    io.Textual(
        u"IdelList", FIdleList,
        [](const QStringList& names) {
            QString text;
            for (const QString& name : names)
                text += name + QChar(Esc);
            return text;
        },
        [](QStringView value, QStringList& names) {
            // The text for two names ends in Esc and so splits into three parts; skipping the
            // empty last one keeps a blank name out of the list.
            for (QStringView name : value.tokenize(QChar(Esc), Qt::SkipEmptyParts))
                names.append(name.toString());
        });
    io.Int16({u"IdleInterval", pnIdleInterval}, FIdleInterval, 0);
    io.Int16({u"LeftBound", pnLeftBound}, FLeftBound, 0);
    io.Int16({u"RightBound", pnRightBound}, FRightBound, 0);
    io.Text({u"GoLeft", pnGoLeftPose}, FGoLeft);
    io.Text({u"GoRight", pnGoRightPose}, FGoRight);
    io.Text({u"Speaking", pnSpeakingPose}, FSpeakingPose);
    io.Int16({u"RepeatTime", pnRepeatTime}, FRepeatTime, 0);
    io.Text({u"Guides", pnGuides}, FGuides);
    io.Int16({u"GuideInterval", pnGuideInterval}, FGuideInterval, 0);
    io.Bool({u"UseHotRegion", pnEnableRegion}, FEnableHotRegions);
    io.Text({u"PreloadGestures", pnPreloadGestures}, FPermanentGestures);
    io.Int({u"MarginLeft", pnMarginLeft}, FMarginLeft, 0);
    io.Int({u"MarginTop", pnMarginTop}, FMarginTop, 0);
    io.Int({u"MarginRight", pnMarginRight}, FMarginRight, 0);
    io.Int({u"MarginBottom", pnMarginBottom}, FMarginBottom, 0);
    io.Lines(u"Region", FHotRegions, std::mem_fn(&THotRegionInfo::ToText),
             [](QStringView value, THotRegionInfo& region) { return region.FromText(value); });
}

void TDGObjCharacter::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // After the base copy, so that the style is this class's whatever the source held.
    FStyle = Kind;
    // A clone starts its counters afresh and has no hot regions or preloading.
    FForcePlay = true;
    FEnableHotRegions = false;
    // Before the load: with no regions, UpdateCollideRegion takes the engine's whole size as the
    // falling body.
    FHotRegions.clear();
    FPermanentGestures.clear();
    FTimeCount = FGuideCount = FPlayingTime = 0;
    FGuideMax = 0;
    FSpeaking = false;
    LoadCharacter();
}

void TDGObjCharacter::LogFailure(const QString& message)
{
    FLastError = message;
    const QString line = QStringLiteral("character \"%1\": %2").arg(FName, message);
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    if (scene && scene->OnLog)
        scene->OnLog(nullptr, line);
    else
        qCWarning(lcCharacters).noquote() << line;
}

bool TDGObjCharacter::LoadCharacter()
{
    // A script run from the engine's own notice may load another file: the
    // engine that is stepping lives until its step is over.
    if (FEngineCalls > 0)
        FRetiredEngine = std::move(FDibChar);
    // Frees the old engine before the path is looked at, so each failing return below leaves none.
    FDibChar.reset();
    FLastError.clear();
    // An empty path is not a failure: nothing is logged and LastError stays empty.
    if (FPath.isEmpty())
        return false;
    QString name = FPath;
    name.replace(u'\\', u'/');
    // "Figures\Bear.dat" has become "Figures/Bear.dat" and gives "Bear.dat". Without a slash
    // lastIndexOf is -1 and the whole name is taken; a name ending in a slash leaves this empty,
    // which skips the first two searches.
    const QString filePart = name.mid(name.lastIndexOf(u'/') + 1);
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    const QString characterFolder = scene ? scene->CharacterPath : QString();
    QString path;
    if (FParent && !filePart.isEmpty())
        path = ResolveDataFileName(FParent->ScenePath(), filePart);
    if (!IsFile(path) && !characterFolder.isEmpty() && !filePart.isEmpty())
        path = ResolveDataFileName(characterFolder, filePart);
    // The stored path is data too: it stays inside the data folder.
    if (!IsFile(path))
        path = ResolveDataFileName(FParent ? FParent->DataFolder() : QString(), name);
    if (!IsFile(path)) {
        LogFailure(QStringLiteral("no character file \"%1\" in the scene's, the character or the data folder")
                       .arg(FPath));
        return false;
    }
    FDibChar = std::make_unique<TDibCharacter>();
    // Set before the load, so that a refusal reported while the file is read reaches LastError.
    FDibChar->OnLog = [this](const QString& message) { LogFailure(message); };
    FDibChar->LoadFromFile(path);
    // Halves go to the even number: 10.5 becomes 10 and 11.5 becomes 12. Later moves hand over the
    // position unrounded.
    FDibChar->SetXPos(float(RoundHalfEven(Fx)));
    FDibChar->SetYPos(float(RoundHalfEven(Fy)));
    FDibChar->SetMinimumSpeed(FFast);
    // A refused file has no size to give: the object keeps its own.
    if (FDibChar->Active()) {
        // Read before CopyEngineSettings hands over the scale: the object keeps the unscaled size,
        // while UpdateCollideRegion reads the same Width() afterwards for the scaled body.
        FWidth = FDibChar->Width();
        FHeight = FDibChar->Height();
    }
    CopyEngineSettings();
    // Attached after the load and the settings, so a notice raised during those steps runs no
    // script.
    FDibChar->OnNotify = [this](TDibCharacter::TNotifyCode code) { CharacterNotify(code); };
    if (!FPermanentGestures.isEmpty())
        FDibChar->CreatePermanetGestures(FPermanentGestures);
    UpdateCollideRegion();
    UpdateLocalRect();
    return true;
}

// The caller must have an engine. Flips and opacity are left out because Draw passes them each
// time it draws.
void TDGObjCharacter::CopyEngineSettings()
{
    FDibChar->SetCenterPos(FCenterPos);
    FDibChar->SetAngle(FAngle);
    FDibChar->SetProportional(FProportional);
    FDibChar->SetScaleX(FScaleX);
    FDibChar->SetScaleY(FScaleY);
}

const THotRegionInfo* TDGObjCharacter::GetHotRegion(int index) const
{
    // The range is tested on the signed index, before the cast would turn -1 into a huge one. The
    // pointer leads into the vector and holds only until the list changes.
    return index >= 0 && index < HotRegionCount() ? &FHotRegions[size_t(index)] : nullptr;
}

}  // namespace kv
