// The character object's record, property text, cloning and file loading.

#include "objects/interactive/character/dg_obj_character.h"

#include "graphics/files/data_file_name.h"
#include "graphics/text/number_text.h"
#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace kv {

namespace {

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

TDGObjCharacter::TDGObjCharacter(TBlankObject blank) : TDGObjBase(blank) {}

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
    LoadCharacter();
    return true;
}

void TDGObjCharacter::HeadPropText(TPropTextIo& io)
{
    io.Float(u"Angle", FAngle);
    io.Float(u"ScaleX", FScaleX);
    io.Float(u"ScaleY", FScaleY);
    io.Bool(u"Proportional", FProportional);
    io.Float(u"CenterX", FCenterPos.X);
    io.Float(u"CenterY", FCenterPos.Y);
    io.Text(u"Path", FPath);
    io.Text(u"Pose", FPose);
    io.Int16(u"Boundary", FBoundary, 0);
    io.Bool(u"Fast", FFast);
    io.Int16(u"Gravity", FGravity, 0);
    io.Bool(u"NotReturn", FNotReturn);
    io.Bool(u"CanIdle", FEnableIdle);
    io.Bool(u"CanGoing", FEnableGoing);
    io.Bool(u"CanGuide", FEnableGuide);
}

void TDGObjCharacter::TailPropText(TPropTextIo& io)
{
    io.Int16(u"IdleInterval", FIdleInterval, 0);
    io.Int16(u"LeftBound", FLeftBound, 0);
    io.Int16(u"RightBound", FRightBound, 0);
    io.Text(u"GoLeft", FGoLeft);
    io.Text(u"GoRight", FGoRight);
    io.Text(u"Speaking", FSpeakingPose);
    io.Int16(u"RepeatTime", FRepeatTime, 0);
    io.Text(u"Guides", FGuides);
    io.Int16(u"GuideInterval", FGuideInterval, 0);
    io.Bool(u"UseHotRegion", FEnableHotRegions);
    io.Text(u"PreloadGestures", FPermanentGestures);
    io.Int(u"MarginLeft", FMarginLeft, 0);
    io.Int(u"MarginTop", FMarginTop, 0);
    io.Int(u"MarginRight", FMarginRight, 0);
    io.Int(u"MarginBottom", FMarginBottom, 0);
}

QString TDGObjCharacter::PropsToText()
{
    QString idle;
    for (const QString& name : FIdleList)
        idle += name + QChar(Esc);
    QString text = TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { HeadPropText(io); });
    text += PropLines([&idle](TPropTextIo& io) { io.Text(u"IdelList", idle); });
    text += PropLines([this](TPropTextIo& io) { TailPropText(io); });
    for (const THotRegionInfo& region : FHotRegions)
        text += region.ToString();
    return text;
}

void TDGObjCharacter::SetPropFromText(QStringView key, QStringView value)
{
    const auto describe = [this](TPropTextIo& io) {
        HeadPropText(io);
        TailPropText(io);
    };
    if (ReadPropLine(key, value, describe)) {
        // Sizes and centres that do not read are the neutral ones, not 0.
        if (key == u"ScaleX")
            FScaleX = float(StrValueToFloatDef(value, 1));
        else if (key == u"ScaleY")
            FScaleY = float(StrValueToFloatDef(value, 1));
        else if (key == u"CenterX")
            FCenterPos.X = float(StrValueToFloatDef(value, 0.5));
        else if (key == u"CenterY")
            FCenterPos.Y = float(StrValueToFloatDef(value, 0.5));
        return;
    }
    if (key == u"IdelList") {
        for (QStringView name : value.tokenize(QChar(Esc), Qt::SkipEmptyParts))
            FIdleList.append(name.toString());
    } else if (key == u"Region") {
        THotRegionInfo region;
        if (region.FromText(value))
            FHotRegions.push_back(region);
    } else {
        TDGObjBase::SetPropFromText(key, value);
    }
}

void TDGObjCharacter::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    if (const auto* character = dynamic_cast<const TDGObjCharacter*>(&source)) {
        TPropTextCopier copier;
        auto* from = const_cast<TDGObjCharacter*>(character);
        from->HeadPropText(copier);
        from->TailPropText(copier);
        copier.Assign();
        HeadPropText(copier);
        TailPropText(copier);
        FIdleList = character->FIdleList;
    }
    // A clone starts its counters afresh and has no hot regions or preloading.
    FForcePlay = true;
    FEnableHotRegions = false;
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
    FDibChar.reset();
    FLastError.clear();
    if (FPath.isEmpty())
        return false;
    QString name = FPath;
    name.replace(u'\\', u'/');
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
    FDibChar->OnLog = [this](const QString& message) { LogFailure(message); };
    FDibChar->LoadFromFile(path);
    FDibChar->SetXPos(float(RoundHalfEven(Fx)));
    FDibChar->SetYPos(float(RoundHalfEven(Fy)));
    FDibChar->SetMinimumSpeed(FFast);
    // A refused file has no size to give: the object keeps its own.
    if (FDibChar->Active()) {
        FWidth = FDibChar->Width();
        FHeight = FDibChar->Height();
    }
    CopyEngineSettings();
    FDibChar->OnNotify = [this](TDibCharacter::TNotifyCode code) { CharacterNotify(code); };
    if (!FPermanentGestures.isEmpty())
        FDibChar->CreatePermanetGestures(FPermanentGestures);
    UpdateCollideRegion();
    UpdateLocalRect();
    return true;
}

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
    return index >= 0 && index < HotRegionCount() ? &FHotRegions[size_t(index)] : nullptr;
}

}  // namespace kv
