#pragma once

#include "exercises/objects/base/on_changed_script.h"
#include "graphics/draw/colors.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_ref.h"

#include <QPointF>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TDGObjDibFont;
class TDGObjScrollbar;
class TDibFont;
class TDGScene;
class TExerciseModel;
class TMacroList;
struct TExerciseHolderLook;

// The base of the scene objects that show an exercise: it owns one model,
// made by the kind (CreateModel) over the object's size, and puts it into
// the scene. The model is drawn into the model's canvas and copied into the
// object's own picture on the UI thread only when the model asks for a
// repaint, the size or the text colour changes, or play starts; the draw
// pass hands that picture, turned and sheared about the object's middle, to
// the drawing context, as labels do. Presses, drags and taps reach the model
// in its own units (turn and shear undone); a drag pans, a flick swipes on
// with the scene's ticks, slowing down. A scroll bar of the scene named by
// ScrollbarName follows the model's scroll range and origin. Scripts write
// the Status property with "Done", "Answer", "Hint" or "Redo"; the
// "OnChanged" script runs when the pupil changes an answer.
class TDGObjExercise : public TDGObjBase {
public:
    ~TDGObjExercise() override;

    TExerciseModel& Model() const { return *FModel; }

    // --- record and cloning (dg_obj_exercise.cpp) ---
    void Create() override;
    // The base copy, a new model, then the settings of KindProps; no
    // exercise data (kinds copy what they need).
    void CopyFrom(const TDGObjBase& source) override;
    void SetPropFromText(QStringView key, QStringView value) override;

    // --- scripts (dg_obj_exercise_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    // Trimmed, without case: "Done" (the score kept as ResultMark), "Answer",
    // "Hint", "Redo"; any other text does nothing. What the pupil typed is
    // taken first.
    void ExecuteCommand(QStringView command);
    // Text the pupil typed into a field of the scene over the exercise and
    // has not committed goes to the model, before a score is made.
    virtual void CommitTyping() {}
    QString StatusText() const;
    float ResultMark() const { return FResultMark; }
    // Raised after the "OnChanged" script, for the exercise holder.
    std::function<void(TDGObjExercise&)> OnChanged;
    // An exercise holder built this object from a record: the kind takes
    // the holder's look that it shows. The model does not lay out meanwhile.
    virtual void TakeHolderLook(const TExerciseHolderLook& /*look*/) {}

    // --- settings ---
    const QString& FontName() const { return FFontName; }
    void SetFontName(const QString& value);
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t value);
    bool FontBold() const { return FFontBold; }
    void SetFontBold(bool value);
    bool FontItalic() const { return FFontItalic; }
    void SetFontItalic(bool value);
    // The bitmap font of the scene in use changed.
    void DibFontChanged() override;
    TColor FontColor() const { return FTextColor; }
    void SetFontColor(TColor value);
    void SetUseDibFont(bool value);
    float Angle() const { return FAngle; }
    void SetAngle(float value);
    bool Skew() const { return FSkew; }
    void SetSkew(bool value);
    uint8_t SkewOrientation() const { return FSkewOrient; }
    void SetSkewOrientation(uint8_t value);
    float SkewDistance() const { return FSkewDistance; }
    // Held to -89 .. 89 degrees.
    void SetSkewDistance(float value);
    bool EnablePanning() const { return FEnablePanning; }
    void SetEnablePanning(bool value) { FEnablePanning = value; }
    int32_t MaxScrolling() const { return FMaxScrolling; }
    const QString& ScrollbarName() const { return FScrollbarName; }
    // Links the scroll bar of that name when the object is in a scene.
    void SetScrollbarName(const QString& value);
    TDGObjScrollbar* Scrollbar() const;
    bool Swiping() const { return FSwiping; }
    const TDibObject* ContentPicture() const { return FContentDib.get(); }

    // --- geometry and drawing (dg_obj_exercise_play.cpp) ---
    // A scene point in object coordinates: from the object's top left, the
    // turn and shear about its middle undone.
    QPointF AbsolutePoint(float x, float y) const;
    void UpdateLocalRect() override;
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return Unbounded; }
    float GetAngle() const override { return FAngle; }
    // The model drawn again into the object's picture.
    virtual void RefreshContent();
    // In place of the model: a faint box over the bounds with the kind's
    // name in a dark blue label at the top left, for an object that has
    // nothing to show yet.
    void DrawPlaceholder(const QString& text);
    void Draw(TDGDibContext& context) override;
    // The content picture is no picture of the scene's table.
    void SetNullImage() override {}

    // --- play and input (dg_obj_exercise_play.cpp) ---
    void BeforePlay() override;
    void Action(TDGDibContext& context) override;
    void AfterResize() override;
    void ChangeVisible(bool value) override;
    bool NeedsControlKeys() const override { return true; }
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t, float, float) override { return false; }
    void VScroll(float dy) override;
    // One tick of a swipe: the origin moves on, the step 0.2 less each tick.
    void SwipeStep();
    void StartHorzSwipe(double velocity) { StartSwipe(velocity, 1); }
    void StartVertSwipe(double velocity) { StartSwipe(velocity, 2); }
    void StopSwipe() { FSwiping = false; }

protected:
    explicit TDGObjExercise(TBlankObject blank);

    // "OnChanged", raised when the model changes; a kind lists its own after.
    void CustomScripts(TCustomScriptSlots& list) override;

    // The font, scroll-bar name, turn and shear; a kind lists its own after.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    // A kind's settings may live in the model, which a clone makes anew.
    bool CopiesKindPropsLate() const override { return true; }

    // A new model of the kind over (0, 0, Width, Height).
    virtual std::unique_ptr<TExerciseModel> CreateModel() = 0;
    // A scroll bar follows the model's origin.
    virtual void ModelOriginChanged();
    // A linked scroll bar without a picture of its own, as thick as it
    // was, turned horizontal below the object or vertical beside it.
    void TurnScrollbar(bool horizontal);
    // A tap at an object point; the base runs the OnClick script.
    virtual void Tapped(QPointF p);
    void PositionChanged(float oldX, float oldY, float newX, float newY) override;
    // The wheel over the object scrolls the model by change; false, and
    // nothing scrolls, away from it. Kinds differ in which way a delta of
    // 0 turns.
    bool WheelScroll(float x, float y, int32_t change);
    // The scene the object plays in, for its shared exercise pictures;
    // nullptr outside one.
    TDGScene* OwnScene() const;

    // On: the text always follows the font settings. Off: with bitmap
    // fonts, the scene's bitmap-font object named by FontName (else the
    // scene's own bitmap font) draws the text.
    bool FUseExternalDibFont = true;

private:
    // The named bitmap-font object of the scene, activated; none without
    // bitmap fonts or a name.
    void ResolveNamedDibFont();
    // The named object's font, else the scene's.
    TDibFont* SceneDibFont();
    void NewModel();
    void ModelScrollbarUpdate(int32_t max, int32_t pos);
    void ModelChanged();
    void ApplyFont();
    void FontSettingChanged();
    void RecreateContentDib();
    void LinkScrollbar();
    void PlaceScrollbar();
    void StartSwipe(double velocity, int orientation);
    bool CanPan() const { return FEnablePanning && FMaxScrolling > 0; }

    std::unique_ptr<TExerciseModel> FModel;
    std::unique_ptr<TDibObject> FContentDib;
    TOnChangedScript macroOnChanged;
    TObjRef<TDGObjScrollbar> FScrollbar;
    TObjRef<TDGObjDibFont> FFontObj;
    bool FInitialized = false;
    bool FUseDibFont = false;
    int32_t FMaxScrolling = 0;
    float FAngle = 0;
    bool FSkew = false;
    uint8_t FSkewOrient = 0;
    float FSkewDistance = 0;
    QString FFontName;
    int32_t FFontSize = 12;
    bool FFontBold = false;
    bool FFontItalic = false;
    TColor FTextColor = 0;
    QString FScrollbarName;
    bool FEnablePanning = true;
    float FMouseX = 0;
    float FMouseY = 0;
    double FSwipeDistance = 0;
    int FSwipeDirection = 1;
    int FSwipeOrientation = 1;  // 1 horizontal, 2 vertical
    bool FSwiping = false;
    float FResultMark = 0;
};

}  // namespace kv
