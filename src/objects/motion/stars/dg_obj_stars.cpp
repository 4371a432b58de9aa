// The star field: its settings and their writers, the built-in star
// recoloured, the image list, the record and the clone.
#include "objects/motion/stars/dg_obj_stars.h"

#include "graphics/image/dib_object.h"
#include "scene/images/dex_bitmap.h"
#include "scene/images/dex_image.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/resources/zuvat_resource.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {
namespace {

// Floor for the two scale writers. Create stores 0.1 in FMinScale directly, so a new field starts
// below it.
constexpr float SmallestScale = 0.25f;

}  // namespace

void TStar::SetDib(int32_t id, const TDibObject* picture)
{
    FPicture = id;
    // A null picture changes the id alone; frame count, frame and tick count stay as they were.
    if (picture) {
        FFrameCount = picture->FrameCount();
        FFrame = 0;
        FTickCount = 0;
    }
}

TDGObjStars::TDGObjStars() : TDGObjBase(BlankObject)
{
    TDGObjStars::Create();
}

// Leaves FStarDib null and the field without stars. Something that recolours, such as CopyFrom or
// ReadFromStream, has to run before StarDib(), which dereferences the pointer.
TDGObjStars::TDGObjStars(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjStars::~TDGObjStars() = default;

void TDGObjStars::Create()
{
    TDGObjBase::Create();
    FID = -1;
    FStyle = Kind;
    FDib = nullptr;
    FWidth = 320;
    FHeight = 240;
    FUseImages = false;
    FImagesText.clear();
    FImageList.clear();
    FColor = 0xFFFFFF;
    // Zero differs from the 100 set at the end; if it were equal, SetNumStar would return early
    // and build no stars.
    FNumStar = 0;
    FMinScale = 0.1f;
    FMaxScale = 1.0f;
    FOrient = 0;
    FSpeed = 6;
    FSparkle = true;
    FVariousOpacity = true;
    FVariousSpeed = false;
    FFrameDelay = 1;
    FTurbulent = false;
    FAmplifier = 10;
    FFreq = 8;
    FAngle = 0;
    FFading = false;
    FPerspective = false;
    FNearEnd = true;
    FStartEmpty = false;
    FEnding = false;
    // Comes before SetNumStar because the rebuild takes the stars' frame counts from FStarDib.
    RecolorStar();
    SetNumStar(100);
}

void TDGObjStars::RecolorStar()
{
    // Starts from the resource's picture again, so one colour is not laid over another. Stars hold
    // an id and no pointer, so freeing the old picture leaves none dangling.
    FStarDib = std::make_unique<TDibObject>(true);
    if (const TDibObject* star = GetZuvatResource().dexStar.DEXBitmap().DEX())
        FStarDib->CopyFrom(star);
    QImage image = FStarDib->Image();
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32 ||
        image.format() == QImage::Format_RGBA8888_Premultiplied || image.format() == QImage::Format_RGBA8888) {
        // One layout lets the loop treat a scan line as QRgb. A picture in a format not tested for
        // keeps its own colours.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Red is in the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
        const uint32_t red = FColor & 0xFF, green = (FColor >> 8) & 0xFF, blue = (FColor >> 16) & 0xFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Alpha carries the star's shape and is kept. With red 255 and alpha 128 the
                // stored red is 255 * 128 / 256 = 127; pixels of alpha 0 are left alone.
                const uint32_t a = qAlpha(line[x]);
                // Premultiplied as the picture is, by a / 256 as it always was.
                if (a == 255)
                    line[x] = qRgba(int(red), int(green), int(blue), 255);
                else if (a > 0)
                    line[x] = qRgba(int(red * a / 256), int(green * a / 256), int(blue * a / 256), int(a));
            }
        }
        // The loop painted a separate copy of the image, so it has to be handed back.
        FStarDib->AssignBitmap(image);
        FStarDib->CreateAlphaBuffer();
    }
    // The built-in star of each star is the new one; its frames start again.
    for (TStar& star : FStars)
        if (star.FPicture == TStar::BuiltInStar)
            star.SetDib(TStar::BuiltInStar, FStarDib.get());
}

void TDGObjStars::KindProps(TPropTextIo& io)
{
    io.Int16({u"NumStar", pnMaximum}, FNumStar, 0);
    io.Color({u"Color", pnColor}, FColor);
    // Not held to 0 .. 1 by scripts: any value but 0 travels along Y.
    io.Int16({u"Orient", pnOrientation}, FOrient, 0);
    // The stars keep their speed until they are reborn.
    io.Float({u"Speed", pnSpeed}, FSpeed, 1);
    io.Float({u"MinScale", pnMinScale}, FMinScale, 0.1f);
    io.Float({u"MaxScale", pnMaxScale}, FMaxScale, 1);
    io.Bool({u"Sparkle", pnSparkle}, FSparkle);
    io.Bool({u"VariOpacity", pnVariousOpacity}, FVariousOpacity);
    io.Bool({u"VariSpeed", pnVariousSpeed}, FVariousSpeed);
    io.Bool({u"Fading", pnFaded}, FFading);
    io.Bool({u"Perspective", pnPerspective}, FPerspective);
    io.Bool({u"NearEnd", pnNearEnd}, FNearEnd);
    io.Bool({u"UseImage", pnUseImages}, FUseImages);
    io.Text({u"Images", pnImageList}, FImagesText);
    io.Int({u"Delay", pnFrameDelay}, FFrameDelay, 1);
    io.Bool({u"Turbulent", pnTurbulence}, FTurbulent);
    io.Float({u"Freq", pnFrequency}, FFreq, 2);
    io.Float({u"Amplify", pnAmplify}, FAmplifier, 2);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Bool({u"StartEmpty", pnStartEmpty}, FStartEmpty);
}

void TDGObjStars::SetPropFromText(QStringView key, QStringView value)
{
    if (key == u"Images") {
        // Through the writer, which keeps only the ids of pictures.
        SetImagesText(value.toString());
        // Returns before the base call: were the text stored first, the writer would find it
        // unchanged and skip the id list.
        return;
    }
    TDGObjBase::SetPropFromText(key, value);
    // Through their writers' lower bounds.
    if (key == u"Delay")
        SetFrameDelay(FFrameDelay);
    else if (key == u"Freq")
        SetFrequency(FFreq);
    else if (key == u"Amplify")
        SetAmplify(FAmplifier);
}

bool TDGObjStars::ReadFromStream(TByteReader& in, int32_t version)
{
    if (!TDGObjBase::ReadFromStream(in, version))
        return false;
    FOrient = int16_t(std::clamp<int16_t>(FOrient, 0, 1));
    FStyle = Kind;
    // Recoloured first: the blank constructor leaves FStarDib null, and Rebuild reads the frame
    // count from it.
    RecolorStar();
    Rebuild();
    return true;
}

void TDGObjStars::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FID = -1;
    FStyle = Kind;
    FDib = nullptr;
    if (auto* stars = dynamic_cast<const TDGObjStars*>(&source)) {
        // The pictures are taken again through the writer.
        FImagesText.clear();
        // The clear above gets past the writer's early return for unchanged text. Ids are checked
        // against the scene reached through this object's own FParent.
        SetImagesText(stars->FImagesText);
    }
    // Cleared before Rebuild: with FStartEmpty set, Rebuild calls Reborn, which marks stars dead
    // while FEnding holds.
    FEnding = false;
    RecolorStar();
    Rebuild();
}

void TDGObjStars::SetNumStar(int16_t value)
{
    // 3 becomes 5. The upper bound is applied in Rebuild, so 300 is stored and then cut to 200;
    // writing 300 again differs from 200 and rebuilds again.
    value = std::max(value, FewestStars);
    if (value == FNumStar)
        return;
    FNumStar = value;
    Rebuild();
}

void TDGObjStars::SetMinScale(float value)
{
    value = std::clamp(value, SmallestScale, 1.0f);
    if (value == FMinScale)
        return;
    FMinScale = value;
    Rebuild();
}

void TDGObjStars::SetMaxScale(float value)
{
    value = std::clamp(value, SmallestScale, 1.0f);
    if (value == FMaxScale)
        return;
    FMaxScale = value;
    Rebuild();
}

void TDGObjStars::SetUseImage(bool value)
{
    if (value == FUseImages)
        return;
    FUseImages = value;
    Rebuild();
}

void TDGObjStars::SetSparkle(bool value)
{
    if (value == FSparkle)
        return;
    FSparkle = value;
    Rebuild();
}

void TDGObjStars::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    // No Rebuild here, so the stars keep their places and speeds while the colour changes.
    RecolorStar();
}

void TDGObjStars::SetEnding(bool value)
{
    if (value == FEnding)
        return;
    FEnding = value;
    // Switched on, stars die one by one as they come up for rebirth. Switched off, the field must
    // be refilled, since Action has erased the dead ones.
    if (!value)
        Rebuild();
}

void TDGObjStars::SetFrameDelay(int32_t value)
{
    FFrameDelay = std::max(value, 1);
}

void TDGObjStars::SetFrequency(float value)
{
    // DrawStar divides by FFreq, so the floor keeps the divisor away from zero.
    FFreq = std::max(value, 2.0f);
}

void TDGObjStars::SetAmplify(float value)
{
    FAmplifier = std::max(value, 0.5f);
}

void TDGObjStars::SetImagesText(const QString& value)
{
    if (value == FImagesText)
        return;
    FImageList.clear();
    FImagesText = value;
    // Without a scene the count is 0 and no id passes, though the text is still stored.
    const TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    const int pictures = scene ? scene->DibCount() : 0;
    for (const QStringView part : QStringView(value).split(u',')) {
        bool number = false;
        const int id = part.trimmed().toInt(&number);
        // With 5 pictures, "3, x, -1, 7, 3" gives the list 3, 3; a repeated id stays and weighs
        // more in the random pick.
        if (number && id >= 0 && id < pictures)
            FImageList.push_back(id);
    }
    if (FUseImages)
        Rebuild();
}

void TDGObjStars::AfterResize()
{
    TDGObjBase::AfterResize();
    Rebuild();
}

void TDGObjStars::BeforePlay()
{
    TDGObjBase::BeforePlay();
    Rebuild();
}

void TDGObjStars::Changed()
{
    TDGObjBase::Changed();
    // An empty field, such as one that has run to its end, is not refilled by a change.
    if (!FStars.empty())
        Rebuild();
}

void TDGObjStars::SetNullImage()
{
    TDGObjBase::SetNullImage();
    Rebuild();
}

void TDGObjStars::ValidateID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateID(picture, id);
    // Stars carry a frame count read from the picture they were given, so they are built anew. The
    // built-in star is not in the scene's table and needs none of this.
    if (FUseImages)
        Rebuild();
}

void TDGObjStars::ValidateDibID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateDibID(picture, id);
    if (FUseImages)
        Rebuild();
}

}  // namespace kv
