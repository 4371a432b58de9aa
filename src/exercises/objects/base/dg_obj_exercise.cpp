/*
 * Ties an exercise model to a scene object: the object holds the font, colour, turn and scroll bar
 * settings, and the model does the layout. NewModel makes the model and connects its events, which
 * come back here as repaints, scroll bar updates and swipe stops. Create and CopyFrom each start
 * with a new model, so nothing may keep a reference to the old one across them. Setters pass a
 * change on to the model or canvas, then lay out or repaint as far as that change needs.
 */
#include "exercises/objects/base/dg_obj_exercise.h"

#include "canvas/dib_canvas.h"
#include "canvas/object_font.h"
#include "exercises/models/base/exercise_model.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {

namespace {
constexpr float MaxSkew = 89;
}  // namespace

// Makes no model, because CreateModel is virtual and a derived override cannot be reached from
// here. Create or CopyFrom must run before FModel is used.
TDGObjExercise::TDGObjExercise(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjExercise::~TDGObjExercise()
{
    FDib = nullptr;
    if (FModel) {
        // The model's events point here; none may come while it goes.
        FModel->OnRefreshEvent = nullptr;
        FModel->OnScrollbarUpdate = nullptr;
        FModel->OnStopSwiping = nullptr;
        FModel->OnOriginChanged = nullptr;
        FModel->OnChanged = nullptr;
    }
}

TDGScene* TDGObjExercise::OwnScene() const
{
    return FParent ? FParent->DGScene() : nullptr;
}

// Replaces the model and its canvas, so events and settings made on the former one are lost; what
// must survive is set again here or by the caller.
void TDGObjExercise::NewModel()
{
    FModel = CreateModel();
    FModel->OnRefreshEvent = [this](TExerciseModel&) {
        // Refreshes are ignored until the object is initialized, so a model still being set up
        // does not cause repaints.
        if (FInitialized)
            RefreshContent();
    };
    FModel->OnScrollbarUpdate = [this](TExerciseModel&, int32_t max, int32_t pos, bool) {
        ModelScrollbarUpdate(max, pos);
    };
    FModel->OnStopSwiping = [this](TExerciseModel&) { StopSwipe(); };
    FModel->OnOriginChanged = [this](TExerciseModel&) { ModelOriginChanged(); };
    FModel->OnChanged = [this](TExerciseModel&) { ModelChanged(); };
    FModel->DibCanvas().SetScaleFactor(1);
    FModel->TextColor = FTextColor;
    FModel->SetUseDibFont(FUseDibFont);
}

void TDGObjExercise::Create()
{
    TDGObjBase::Create();
    FSensitive = true;
    FIgnoreClick = false;
    FID = -1;
    FDib = nullptr;
    FContentDib.reset();
    macroOnChanged.Clear();
    FScrollbar = nullptr;
    FInitialized = false;
    FUseDibFont = false;
    FMaxScrolling = 0;
    FAngle = 0;
    FSkew = false;
    FSkewOrient = 0;
    FSkewDistance = 0;
    FFontName = QStringLiteral("Arial");
    FFontSize = 12;
    FFontBold = false;
    FFontItalic = false;
    FTextColor = 0;
    FScrollbarName.clear();
    FEnablePanning = true;
    FMouseX = FMouseY = 0;
    FSwipeDistance = 0;
    FSwipeDirection = 1;
    FSwipeOrientation = 1;
    FSwiping = false;
    FResultMark = 0;
    // Comes after the defaults, because NewModel hands the text colour and the bitmap font flag to
    // the model.
    NewModel();
    AfterResize();
}

// --- the property text ---

void TDGObjExercise::KindProps(TPropTextIo& io)
{
    // The fields are bound directly and no setter runs, which is why SetPropFromText and CopyFrom
    // pass the colour and font flag to the model afterwards.
    io.Text({u"Fontname", pnFontName}, FFontName);
    io.Int({u"Size", pnSize}, FFontSize, 10);
    io.Bool({u"Bold", pnBold}, FFontBold);
    io.Bool({u"Italic", pnItalic}, FFontItalic);
    io.Color({u"FontColor", pnFontColor}, FTextColor);
    io.Bool({u"UseDibFont", pnUseDibFont}, FUseDibFont);
    io.Text({u"Scrollbar", pnScrollbar}, FScrollbarName);
    // A script's turn and shear take effect without a new local rectangle,
    // as stored lessons expect.
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Byte({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance);
}

void TDGObjExercise::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjBase::SetPropFromText(key, value);
    // Whatever the key, the model keeps to the object's text settings.
    FModel->SetUseDibFont(FUseDibFont);
    FModel->TextColor = FTextColor;
}

void TDGObjExercise::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // The identity, scroll bar link, swipe and result belong to the running source and start
    // afresh in the copy.
    FID = -1;
    FDib = nullptr;
    FContentDib.reset();
    FScrollbar = nullptr;
    FEnablePanning = true;
    FMouseX = FMouseY = 0;
    FSwiping = false;
    FMaxScrolling = 0;
    FResultMark = 0;
    NewModel();
    // The new model takes the copied size before its settings arrive, so the layout that follows
    // them uses the right area.
    FModel->Resize(QRectF(0, 0, FWidth, FHeight));
    // The model lays itself out once, after all its settings, not after each.
    FModel->SetEnableUpdate(false);
    CopyKindProps(source);
    FModel->SetEnableUpdate(true);
    // NewModel passed these on before CopyKindProps ran, so they are passed again with the copied
    // values.
    FModel->SetUseDibFont(FUseDibFont);
    FModel->TextColor = FTextColor;
    UpdateLocalRect();
    FInitialized = true;
}

// --- settings ---

void TDGObjExercise::ResolveNamedDibFont()
{
    FFontObj = nullptr;
    if (!FUseDibFont || FFontName.isEmpty() || !FParent)
        return;
    FFontObj = UseFontObject(*FParent, FFontName);
}

TDibFont* TDGObjExercise::SceneDibFont()
{
    // The font object is looked up on first need and kept until a font setting changes; a lookup
    // that found nothing is tried again on the next call. If it has no font to give, the scene's
    // font is used, and without a scene the result is null.
    if (!FFontObj)
        ResolveNamedDibFont();
    if (TDibFont* font = FFontObj ? FFontObj->Font() : nullptr)
        return font;
    const TDGScene* scene = OwnScene();
    return scene ? scene->Font : nullptr;
}

void TDGObjExercise::DibFontChanged()
{
    FontSettingChanged();
}

void TDGObjExercise::FontSettingChanged()
{
    // The kept font object may belong to the old name, so it is dropped and ApplyFont looks it up
    // anew.
    FFontObj = nullptr;
    ApplyFont();
    // While updates are held back the layout is skipped; whoever turned them off has to bring it
    // about later.
    if (FModel->EnableUpdate())
        FModel->UpdateControl();
}

void TDGObjExercise::SetFontName(const QString& value)
{
    if (value == FFontName)
        return;
    FFontName = value;
    FontSettingChanged();
}

void TDGObjExercise::SetFontSize(int32_t value)
{
    if (value == FFontSize)
        return;
    FFontSize = value;
    FontSettingChanged();
}

void TDGObjExercise::SetFontBold(bool value)
{
    if (value == FFontBold)
        return;
    FFontBold = value;
    FontSettingChanged();
}

void TDGObjExercise::SetFontItalic(bool value)
{
    if (value == FFontItalic)
        return;
    FFontItalic = value;
    FontSettingChanged();
}

void TDGObjExercise::SetFontColor(TColor value)
{
    if (value == FTextColor)
        return;
    FTextColor = value;
    // A colour does not change the layout, so a repaint is enough.
    FModel->TextColor = value;
    RefreshContent();
}

void TDGObjExercise::SetUseDibFont(bool value)
{
    // Unlike the other setters this has no test for an equal value, so each call lays out again.
    FUseDibFont = value;
    FModel->SetUseDibFont(value);
    AfterResize();
}

void TDGObjExercise::SetAngle(float value)
{
    if (value == FAngle)
        return;
    FAngle = value;
    UpdateLocalRect();
}

void TDGObjExercise::SetSkew(bool value)
{
    if (value == FSkew)
        return;
    FSkew = value;
    UpdateLocalRect();
}

void TDGObjExercise::SetSkewOrientation(uint8_t value)
{
    if (value == FSkewOrient)
        return;
    FSkewOrient = value;
    UpdateLocalRect();
}

void TDGObjExercise::SetSkewDistance(float value)
{
    // Clamped before the comparison: a first 120 is stored as 89, and a second 120 then counts as
    // no change.
    value = std::clamp(value, -MaxSkew, MaxSkew);
    if (value == FSkewDistance)
        return;
    FSkewDistance = value;
    UpdateLocalRect();
}

// A bitmap font of the scene where the kind takes one, else the platform
// font of the settings (bitmap fonts then come from the canvas's own
// setting). The canvas keeps the scale its model chose.
void TDGObjExercise::ApplyFont()
{
    TDibCanvas& canvas = FModel->DibCanvas();
    // Kinds that set FUseExternalDibFont, such as the put-in-order object, never take the scene's
    // bitmap font here.
    TDibFont* sceneFont = FUseDibFont && !FUseExternalDibFont ? SceneDibFont() : nullptr;
    const TCanvasFont font{FFontName, float(FFontSize), FontStyleOf(FFontBold, FFontItalic)};
    ApplyObjectFont(canvas,
                    {.Font = font,
                     .UseDibFont = FUseDibFont,
                     .FromScene = sceneFont != nullptr,
                     .SceneFont = sceneFont,
                     .PlatformScale = canvas.ScaleFactor(),
                     .SceneFontScale = canvas.ScaleFactor(),
                     .Color = FTextColor});
    // The model is given the platform font only when no scene font was chosen for the canvas.
    if (!sceneFont)
        FModel->SetFont(font);
}

// --- the scroll bar ---

TDGObjScrollbar* TDGObjExercise::Scrollbar() const
{
    return FScrollbar.Get();
}

void TDGObjExercise::LinkScrollbar()
{
    FScrollbar = BindScrollbarNamed(*this, FScrollbarName);
    PlaceScrollbar();
}

void TDGObjExercise::SetScrollbarName(const QString& value)
{
    // The same name is still looked up again when no bar is linked, so a bar added to the scene
    // later can be found by setting the name once more.
    if (value == FScrollbarName && FScrollbar.Get())
        return;
    FScrollbarName = value;
    LinkScrollbar();
}

void TDGObjExercise::PlaceScrollbar()
{
    TDGObjScrollbar* bar = FScrollbar.Get();
    // A bar with a picture of its own keeps its place and size.
    if (!bar || bar->DibObject())
        return;
    // Orientation 1 is a vertical bar: it keeps its width, takes the object's height and stands at
    // the right edge. Otherwise it lies along the bottom edge.
    if (bar->Orientation() == 1) {
        bar->SetSize(bar->Width(), FHeight);
        bar->SetPosition(Fx + float(FWidth), Fy);
    } else {
        bar->SetSize(FWidth, bar->Height());
        bar->SetPosition(Fx, Fy + float(FHeight));
    }
}

void TDGObjExercise::TurnScrollbar(bool horizontal)
{
    TDGObjScrollbar* bar = FScrollbar.Get();
    if (!bar || bar->DibObject())
        return;
    // The thickness is read before the orientation changes, since that decides which side it is. A
    // vertical bar 20 by 300 under an object 400 wide becomes 400 by 20.
    const int32_t thickness = bar->Orientation() == 1 ? bar->Width() : bar->Height();
    if (horizontal)
        bar->SetSize(FWidth, thickness);
    else
        bar->SetSize(thickness, FHeight);
    bar->SetOrientation(horizontal ? 0 : 1);
    PlaceScrollbar();
}

void TDGObjExercise::ModelScrollbarUpdate(int32_t max, int32_t pos)
{
    // Kept even when no bar is linked, so the scroll range is known without one.
    FMaxScrolling = max;
    if (TDGObjScrollbar* bar = FScrollbar.Get()) {
        bar->SetMax(max);
        // With one argument SetPosition sets the scroll value; the form with two, used in
        // PlaceScrollbar, moves the bar. The maximum is set first so that the value meets the new
        // range.
        bar->SetPosition(float(pos));
        bar->ChangeVisible(max > 0);
    }
}

void TDGObjExercise::ModelOriginChanged()
{
    // The bar takes whole steps and follows the vertical offset only; halves go to the even
    // number, so 12.5 gives 12 and 13.5 gives 14.
    if (TDGObjScrollbar* bar = FScrollbar.Get())
        bar->SetPosition(float(RoundHalfEven(FModel->Origin().y())));
}

void TDGObjExercise::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    TDGObjBase::PositionChanged(oldX, oldY, newX, newY);
    // Placed after the base has handled the move, so the bar stays against the object's edge.
    PlaceScrollbar();
}

}  // namespace kv
