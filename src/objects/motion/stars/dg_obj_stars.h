#pragma once

#include "graphics/draw/colors.h"
#include "scene/object/dg_obj_base.h"

#include <QRandomGenerator>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class TPropTextIo;

// One star of a field: where it is and was born, its picture (the field's
// star, or a picture of the scene's table held by its id, since the scene
// frees and replaces its pictures without telling the stars), its scale
// within its group's range, its speed, opacity and animation frame.
struct TStar {
    // The id of the star's picture in the scene's table; BuiltInStar for the field's own.
    static constexpr int32_t BuiltInStar = -1;

    float X0 = 0;
    float Y0 = 0;
    int32_t FPicture = BuiltInStar;
    int32_t FFrameCount = 0;
    int32_t FFrame = 0;
    int32_t FTickCount = 0;
    int32_t FTimeCount = 0;
    float FCurrentSpeed = 0;
    float FCurrentOpacity = 0;
    float FDeltaTrans = 0;
    bool FDied = false;
    float X = 0;
    float Y = 0;
    float FScale = 0;
    float FMinScale = 0.1f;
    float FMaxScale = 1.0f;
    float ds = 0;

    // Stores the picture; one with frames starts again at its first frame.
    void SetDib(int32_t id, const TDibObject* picture);
};

// A field of small pictures streaming across its rectangle: snow, rain,
// stars rushing past. The stars come in groups of a tenth of their number,
// each group a little larger and faster than the one before, never larger
// than MaxScale. Options make them pulse (Sparkle), change speed at random,
// fade while crossing, sway on a sine curve (Turbulent), travel along a
// tilted line, keep to depth bands by size (Perspective), show pictures of
// the scene in place of the built-in star and play their frames, and end
// the field: with Ending each star that leaves dies, and the empty field
// runs its OnEnd script once. Random choices come from the scene's source.
//
// The built-in star is recoloured by Color. The record holds nothing of
// the field's own beyond its property text.
class TDGObjStars final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 22;
    static constexpr int16_t FewestStars = 5;
    static constexpr int16_t MostStars = 200;

    TDGObjStars();
    explicit TDGObjStars(TBlankObject blank);
    ~TDGObjStars() override;

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    // Then the orientation held to 0 .. 1, the star recoloured and the stars rebuilt.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    void AfterResize() override;
    void BeforePlay() override;
    void Changed() override;
    void SetNullImage() override;
    void ValidateID(TDibObject* picture, int16_t id) override;
    void ValidateDibID(TDibObject* picture, int16_t id) override;

    // --- play ---
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;

    const std::vector<TStar>& Stars() const { return FStars; }
    const TDibObject& StarDib() const { return *FStarDib; }
    // The star's picture as the scene holds it now; null while the scene has
    // let it go, and the star is then drawn without it until it is reborn.
    const TDibObject* PictureOf(const TStar& star) const;
    int16_t NumStar() const { return FNumStar; }
    float MinScale() const { return FMinScale; }
    float MaxScale() const { return FMaxScale; }
    TColor Color() const { return FColor; }
    bool Ending() const { return FEnding; }
    const std::vector<int32_t>& ImageList() const { return FImageList; }

    // The writers: each stores and, where the stars depend on it, rebuilds.
    // Fewer than FewestStars become FewestStars; the rebuild holds the
    // number to MostStars.
    void SetNumStar(int16_t value);
    // Held to 0.25 .. 1.
    void SetMinScale(float value);
    void SetMaxScale(float value);
    void SetUseImage(bool value);
    void SetSparkle(bool value);
    void SetColor(TColor value);
    // Switched off, the field fills again.
    void SetEnding(bool value);
    void SetFrameDelay(int32_t value);
    void SetFrequency(float value);
    void SetAmplify(float value);
    // Ids separated by ","; those that are no picture of the scene's table are left out.
    void SetImagesText(const QString& value);

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // A copy of the built-in star in the field's colour.
    void RecolorStar();
    void Rebuild();
    QRandomGenerator& Random();
    int RandomBelow(float n);
    // The picture of a new star: its id and the picture, loaded when it is not.
    std::pair<int32_t, const TDibObject*> PickPicture();
    bool AlongX() const { return FOrient == 0; }
    float FieldWidth() const { return float(FWidth); }
    float FieldHeight() const { return float(FHeight); }
    void Place(TStar& star);
    void Reborn(TStar& star);
    void DepthBand(TStar& star);
    void ChangeSpeed(TStar& star);
    void Fade(TStar& star);
    void Move(TStar& star);
    void DrawStar(TDGDibContext& context, const TStar& star);

    std::unique_ptr<TDibObject> FStarDib;
    bool FUseImages = false;
    QString FImagesText;
    std::vector<int32_t> FImageList;
    TColor FColor = 0;
    std::vector<TStar> FStars;
    int16_t FNumStar = 0;
    float FMinScale = 0;
    float FMaxScale = 0;
    int16_t FOrient = 0;
    float FSpeed = 0;
    bool FSparkle = false;
    bool FVariousOpacity = false;
    bool FVariousSpeed = false;
    int32_t FFrameDelay = 1;
    bool FTurbulent = false;
    float FAmplifier = 0;
    float FFreq = 0;
    float FAngle = 0;
    bool FFading = false;
    bool FPerspective = false;
    bool FNearEnd = false;
    bool FStartEmpty = false;
    bool FEnding = false;
    // Random choices of a field without a scene, which are never shown.
    QRandomGenerator FOwnRandom{1};
};

}  // namespace kv
