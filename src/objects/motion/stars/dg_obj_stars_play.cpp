// The star field at play: the stars built in groups, placed, reborn and
// moved each tick, and drawn.
#include "objects/motion/stars/dg_obj_stars.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

// The gap between the scales of two groups.
constexpr float GroupStep = 0.05f;
constexpr int32_t TimeWrap = 10000;

float Lerp(float p, float q, float t)
{
    return p + (q - p) * t;
}

}  // namespace

QRandomGenerator& TDGObjStars::Random()
{
    // The fallback generator has a fixed seed, so a field without a scene repeats the same
    // sequence.
    return FParent ? FParent->RandomSource() : FOwnRandom;
}

int TDGObjStars::RandomBelow(float n)
{
    const auto whole = SaturateCast<int32_t>(n);
    // For 320 the result is 0 .. 319. An empty or negative extent gives 0 and draws no random
    // number.
    return whole > 0 ? int(Random().bounded(whole)) : 0;
}

std::pair<int32_t, const TDibObject*> TDGObjStars::PickPicture()
{
    if (!FParent || !FUseImages || FImageList.empty())
        return {TStar::BuiltInStar, FStarDib.get()};
    const int32_t id =
        FImageList.size() == 1 ? FImageList.front() : FImageList[size_t(Random().bounded(int(FImageList.size())))];
    // An id whose picture cannot be had falls through to the built-in star, so the caller still
    // gets a matching id and picture.
    if (const TDibObject* picture = FParent->GetDib(id))
        return {id, picture};
    return {TStar::BuiltInStar, FStarDib.get()};
}

const TDibObject* TDGObjStars::PictureOf(const TStar& star) const
{
    if (star.FPicture == TStar::BuiltInStar)
        return FStarDib.get();
    return FParent ? FParent->LoadedDib(star.FPicture) : nullptr;
}

void TDGObjStars::Rebuild()
{
    FNumStar = std::clamp(FNumStar, FewestStars, MostStars);
    // 100 stars make ten groups of 10; 57 make eleven groups of 5 and a last one of 2. The floor
    // of 1 keeps the modulo below from dividing by zero when there are fewer than 10 stars.
    const int group = std::max(FNumStar / 10, 1);
    FStars.clear();
    FStars.reserve(size_t(FNumStar));
    float b = FMinScale;
    for (int i = 1; i <= FNumStar; ++i) {
        TStar star;
        // A group's range runs from half its top scale to the top. From 0.25 with ten groups the
        // tops go 0.25, 0.30 and so on to 0.70, unless FMaxScale stops them sooner.
        star.FMinScale = b / 2;
        star.FMaxScale = b;
        const auto [id, picture] = PickPicture();
        star.SetDib(id, picture);
        // Reborn puts moving stars outside the edge they enter by, so the field starts empty;
        // Place scatters them inside it.
        if (FStartEmpty)
            Reborn(star);
        else
            Place(star);
        // Follows the placing because it replaces the position across the direction of travel,
        // which Reborn leaves unset under perspective.
        if (FPerspective)
            DepthBand(star);
        FStars.push_back(star);
        if (i % group == 0)
            b = std::min(b + GroupStep, FMaxScale);
    }
}

void TDGObjStars::Place(TStar& star)
{
    star.X = Fx + float(RandomBelow(FieldWidth()));
    star.Y = Fy + float(RandomBelow(FieldHeight()));
    star.FScale = star.FMinScale + (star.FMaxScale - star.FMinScale) * float(Random().generateDouble());
    // A tenth of the range per tick, so a pulse takes about ten ticks from one end to the other.
    star.ds = (star.FMaxScale - star.FMinScale) / 10;
    star.FCurrentSpeed = star.FMaxScale * FSpeed;
    // Stars that stand still start at random frames, so their animations do not run in step.
    if (FSpeed == 0)
        star.FFrame = RandomBelow(float(star.FFrameCount));
    star.FTimeCount = 0;
    star.X0 = star.X;
    star.Y0 = star.Y;
    // The opacity lost per tick when fading. Speed 6 and top scale 0.5 move 3 units a tick; over a
    // width of 320 that is 3 / 320, adding up to 1 across the field.
    star.FDeltaTrans = star.FCurrentSpeed / (AlongX() ? FieldWidth() : FieldHeight());
    star.FCurrentOpacity = FVariousOpacity ? star.FScale : 1;
    star.FDied = false;
}

void TDGObjStars::Reborn(TStar& star)
{
    // The star is only marked, with everything else left as it was; Action erases it in the same
    // tick.
    if (FEnding) {
        star.FDied = true;
        return;
    }
    const auto [id, picture] = PickPicture();
    star.SetDib(id, picture);
    const float frameW = picture ? float(picture->FrameWidth()) : 0;
    const float frameH = picture ? float(picture->FrameHeight()) : 0;
    const float w = FieldWidth(), h = FieldHeight();
    if (FSpeed == 0) {
        star.X = Fx + float(RandomBelow(w));
        star.Y = Fy + float(RandomBelow(h));
        star.FFrame = 0;
    } else if (AlongX()) {
        // Outside the near end; with perspective the cross position stays in its band.
        star.X = FSpeed > 0 ? Fx - frameW - float(RandomBelow(w)) : Fx + w + float(RandomBelow(w));
        if (!FPerspective)
            star.Y = Fy + float(RandomBelow(h));
    } else {
        if (!FPerspective)
            star.X = Fx + float(RandomBelow(w));
        // The random extra distance staggers the arrivals. With Fy 0, height 240, frame height 16
        // and a positive speed, Y lies in -255 .. -16.
        star.Y = FSpeed > 0 ? Fy - frameH - float(RandomBelow(h)) : Fy + h + float(RandomBelow(h));
    }
    star.FScale = star.FMaxScale;
    // Reborn stars start at their largest and shrink, while placed ones start somewhere in the
    // range and grow.
    star.ds = -(star.FMaxScale - star.FMinScale) / 10;
    star.FCurrentSpeed = star.FMaxScale * FSpeed;
    star.FTimeCount = 0;
    star.X0 = star.X;
    star.Y0 = star.Y;
    star.FDeltaTrans = star.FCurrentSpeed / (AlongX() ? w : h);
    star.FCurrentOpacity = FVariousOpacity ? star.FScale : 1;
    star.FDied = false;
}

void TDGObjStars::DepthBand(TStar& star)
{
    // A field whose scales are all one has one band, the first.
    const float spread = FMaxScale - FMinScale;
    // With field scales 0.25 .. 1, a group topping at 0.40 gets a = 0.15 / 0.75 = 0.2 and a2 = 0.2
    // / 0.75, about 0.27. Over positions 0 .. 224 its band is about 45 to 60.
    const float a = spread > 0 ? (star.FMaxScale - FMinScale) / spread : 0;
    const float a2 = spread > 0 ? (star.FMaxScale - FMinScale + GroupStep) / spread : 0;
    const bool acrossY = AlongX();
    const float start = acrossY ? Fy : Fx;
    const TDibObject* picture = PictureOf(star);
    const float frame = picture ? float(acrossY ? picture->FrameHeight() : picture->FrameWidth()) : 0;
    const float end = start + (acrossY ? FieldHeight() : FieldWidth()) - frame;
    // FNearEnd puts larger groups nearer the far edge; without it the bands are mirrored.
    const float from = FNearEnd ? Lerp(start, end, a) : Lerp(end, start, a);
    const float to = FNearEnd ? Lerp(start, end, a2) : Lerp(end, start, a2);
    const float p = Lerp(from, to, float(Random().generateDouble()));
    // The birth position moves too, because the sway in DrawStar swings around it.
    if (acrossY)
        star.Y = star.Y0 = p;
    else
        star.X = star.X0 = p;
}

void TDGObjStars::ChangeSpeed(TStar& star)
{
    const int r = int(Random().bounded(100));
    const auto u = float(Random().generateDouble());
    // 15 of the 100 values of r divide by 7, so about one change in seven slows a forward star and
    // the rest speed it up.
    star.FCurrentSpeed += (r % 7 == 0 ? -u : u) * star.FMaxScale;
    if (FSpeed > 0) {
        // With FSpeed 6 and a top scale of 0.5 the limit is 0.5 * 8 = 4. The lower bound is above
        // zero, so a forward star neither stops nor turns back.
        const float limit = star.FMaxScale * (FSpeed + 2);
        if (star.FCurrentSpeed > limit)
            star.FCurrentSpeed = limit;
        else if (star.FCurrentSpeed < star.FMinScale)
            star.FCurrentSpeed = star.FMinScale;
    } else {
        const float limit = star.FMaxScale * (FSpeed - 2);
        if (star.FCurrentSpeed < limit)
            star.FCurrentSpeed = limit;
        else if (star.FCurrentSpeed > star.FMinScale)
            star.FCurrentSpeed = star.FMinScale;
    }
}

void TDGObjStars::Fade(TStar& star)
{
    const float at = AlongX() ? star.X : star.Y;
    const float start = AlongX() ? Fx : Fy;
    const float length = AlongX() ? FieldWidth() : FieldHeight();
    // Stars still waiting outside the entry edge keep their opacity. The floor of 0 matters
    // because DrawStar casts the result to an unsigned type.
    if (FSpeed > 0 ? at >= start : start + length >= at)
        star.FCurrentOpacity = std::max(star.FCurrentOpacity - star.FDeltaTrans, 0.0f);
}

void TDGObjStars::Move(TStar& star)
{
    if (FVariousSpeed) {
        ++star.FTimeCount;
        // One chance in five at every tenth tick, so a change comes about once in 50 ticks.
        if (star.FTimeCount % 10 == 0 && Random().bounded(100) % 5 == 0)
            ChangeSpeed(star);
        if (star.FTimeCount > TimeWrap)
            star.FTimeCount = 0;
    }
    if (FFading)
        Fade(star);
    float& at = AlongX() ? star.X : star.Y;
    at += star.FCurrentSpeed;
    const float start = AlongX() ? Fx : Fy;
    const float length = AlongX() ? FieldWidth() : FieldHeight();
    const TDibObject* picture = PictureOf(star);
    const float size = picture ? float(AlongX() ? picture->Width() : picture->Height()) : 0;
    if (FSpeed > 0 ? at > start + length : start > at + size)
        Reborn(star);
    if (FSparkle) {
        star.FScale += star.ds;
        if (star.FScale < star.FMinScale || star.FScale > star.FMaxScale)
            star.ds = -star.ds;
    }
    if (star.FFrameCount > 0 && ++star.FTickCount >= FFrameDelay) {
        if (++star.FFrame >= star.FFrameCount) {
            // A star at speed 0 never crosses an edge, so with scene pictures the end of its
            // animation is what makes it reappear elsewhere.
            if (FSpeed <= 0 && FUseImages)
                Reborn(star);
            else
                star.FFrame = 0;
        }
        star.FTickCount = 0;
    }
}

void TDGObjStars::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    FParentSetPos = false;
    // Also what makes the end script run once: later ticks find the field empty and stop here.
    if (FStars.empty())
        return;
    // Runs backwards so that an erase shifts only stars already moved.
    for (auto i = FStars.size(); i-- > 0;) {
        Move(FStars[i]);
        if (FEnding && FStars[i].FDied)
            FStars.erase(FStars.begin() + std::ptrdiff_t(i));
    }
    // Kept after the loop, so a script that rebuilds the field does not change FStars while it is
    // being walked.
    if (FEnding && FStars.empty())
        if (TMacroList* macro = Macro(msEnd))
            macro->Execute(this, msEnd);
}

void TDGObjStars::DrawStar(TDGDibContext& context, const TStar& star)
{
    const TDibObject* picture = PictureOf(star);
    if (!picture)
        return;
    float x = star.X, y = star.Y;
    // The sway changes only where the star is drawn. With FAmplifier 10, FFreq 8 and top scale 0.5
    // it swings 5 units to either side, one wave taking about 100 units of travel.
    if (FTurbulent) {
        if (AlongX())
            y = star.Y0 + FAmplifier * star.FMaxScale * std::sin((star.X - star.X0) / FFreq * star.FMaxScale);
        else
            x = star.X0 + FAmplifier * star.FMaxScale * std::sin((star.Y - star.Y0) / FFreq * star.FMaxScale);
    }
    // Shears the path about the field's centre: at 30 degrees a star 100 units right of it is
    // drawn 50 lower.
    if (FAngle != 0) {
        const float s = std::sin(FAngle * std::numbers::pi_v<float> / 180);
        if (FOrient == 1)
            x -= (y - (Fy + FieldHeight() / 2)) * s;
        else
            y += (x - (Fx + FieldWidth() / 2)) * s;
    }
    // Fading wins over the opacity taken from scale, and FTrans applies when both are off. A scale
    // of 0.5 gives 50.
    const auto opacity = uint16_t(FFading               ? RoundHalfEven<int32_t>(star.FCurrentOpacity * 100.0)
                                      : FVariousOpacity ? RoundHalfEven<int32_t>(star.FScale * 100.0)
                                                        : FTrans);
    if (star.FFrameCount > 0)
        context.DrawFrameScaleRotate(picture, star.FFrame, x, y, star.FScale, star.FScale, FAngle,
                                     QPointF(0.5, 0.5), opacity);
    else
        context.DrawScaleRotate(picture, x, y, star.FScale, star.FScale, FAngle, opacity);
}

void TDGObjStars::Draw(TDGDibContext& context)
{
    QPainter* canvas = context.Canvas();
    if (!FEnabled || !canvas)
        return;
    canvas->save();
    // Reset before the clip, which is read in the current transform. The clip hides stars waiting
    // outside the field.
    canvas->setWorldTransform(QTransform());
    canvas->setClipRect(QRectF(Fx, Fy, FWidth, FHeight));
    for (const TStar& star : FStars)
        DrawStar(context, star);
    // Restored first, so the design outline is drawn without the field's clip and transform.
    canvas->restore();
    if (FParent && FParent->Designing())
        context.Rectangle(Fx, Fy, Fx + float(FWidth), Fy + float(FHeight), 1, 0xFFFFFF, 100);
}

}  // namespace kv
