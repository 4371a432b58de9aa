/*
 * Connects a put-in-order model to the scene. The model holds the lines and order settings, and
 * asks through two events for the picked-up line to be shown or hidden; this object answers with a
 * floating picture that it keeps a reference to. Those events belong to one model instance, so
 * they are installed again after both Create and CopyFrom.
 */
#include "exercises/objects/arranger/dg_obj_arranger.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/objects/arranger/drag_picture.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

namespace kv {

// The blank base constructor leaves the set-up to Create, which runs here once, when this class's
// CreateModel can be reached.
TDGObjArranger::TDGObjArranger() : TDGObjListBox(BlankObject)
{
    TDGObjArranger::Create();
}

TDGObjArranger::TDGObjArranger(TBlankObject blank) : TDGObjListBox(blank) {}

TDGObjArranger::~TDGObjArranger()
{
    // The scene owns the picture, so it is asked to delete it. OnMoved is cleared first, so that
    // no move reaches this object while it is being destroyed.
    if (TDragPicture* dragger = FDragger.Get()) {
        dragger->OnMoved = nullptr;
        if (TDGSceneServices* scene = dragger->Parent())
            scene->DeleteThis(dragger);
    }
}

void TDGObjArranger::BeforePlay()
{
    // Set before the base call, so a shuffle made there already draws from the parent's source.
    // Without a parent the model gets null.
    Arranger().Random = FParent ? &FParent->RandomSource() : nullptr;
    TDGObjListBox::BeforePlay();
}

TExerciseArrangerModel& TDGObjArranger::Arranger() const
{
    // The cast holds because CreateModel below makes the model of this type; a subclass that
    // overrides it must keep to that type.
    return static_cast<TExerciseArrangerModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjArranger::CreateModel()
{
    return std::make_unique<TExerciseArrangerModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjArranger::Create()
{
    FDragger = nullptr;
    TDGObjListBox::Create();
    FStyle = Kind;
    // Unlike the list box, the lines follow the font settings.
    FUseExternalDibFont = true;
    InstallDraggerHandlers();
}

void TDGObjArranger::InstallDraggerHandlers()
{
    TExerciseArrangerModel& m = Arranger();
    m.OnCreateDragger = [this](TExerciseArrangerModel&, float dx, float dy, const QImage& picture) {
        CreateDragger(dx, dy, picture);
    };
    m.OnHideDragger = [this](TExerciseArrangerModel&) {
        if (TDragPicture* dragger = FDragger.Get())
            dragger->ChangeVisible(false);
    };
}

void TDGObjArranger::CopyFrom(const TDGObjBase& source)
{
    TDGObjListBox::CopyFrom(source);
    FStyle = Kind;
    FUseExternalDibFont = true;
    // The source's floating picture is not shared: this object's destructor would otherwise remove
    // it from the scene.
    FDragger = nullptr;
    InstallDraggerHandlers();
}

void TDGObjArranger::KindProps(TPropTextIo& io)
{
    TDGObjListBox::KindProps(io);
    io.Bool({u"AutoShuffle", pnAutoShuffle}, Arranger().AutoShuffle);
    io.Int({u"StartNum", pnStartNumber}, Arranger().StartNumber, 0);
}

QString TDGObjArranger::StoredText() const
{
    return Arranger().DataText();
}

void TDGObjArranger::SetText(const QString& value)
{
    Arranger().SetDataBuffer(value);
}

void TDGObjArranger::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The numbers are the positions the pupil puts the lines in: any write
    // turns them on.
    if (number == pnAutoNumber)
        Arranger().AutoNumbering = true;
    else
        TDGObjListBox::SetValue(number, value, text, obj);
}

void TDGObjArranger::OfferKindProps(TDataStringList& list)
{
    TDGObjListBox::OfferKindProps(list);
    AddPropertyName(list, pnAutoShuffle);
    AddPropertyName(list, pnStartNumber);
}

void TDGObjArranger::CreateDragger(float dx, float dy, const QImage& picture)
{
    TDGScene* scene = OwnScene();
    if (!scene)
        return;
    // dy is the middle of the line, so half the picture's height in units is taken off: 80 pixels
    // at ratio 2 are 40 units, and the top lies 20 above the middle.
    const float y = Fy + dy - float(picture.height() / picture.devicePixelRatio()) / 2;
    TDragPicture::ShowFor(FDragger, *this, *scene, QPointF(Fx + dx, y), picture,
                          [scene](std::unique_ptr<TDragPicture> made) {
                              // The plain pointer is taken before the move empties made, and the
                              // picture can come to the front only once it is in the scene.
                              TDragPicture* dragger = made.get();
                              scene->AddObject(std::move(made));
                              scene->BringToFront(dragger);
                          });
}

void TDGObjArranger::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerciseArrangerModel& m = Arranger();
    m.UseSpecText = true;
    m.SetTextColors(look.NormalColor, look.AnswerColor, look.WrongColor);
    m.AutoLineHeight = true;
    m.SetNumberColor(look.TitleColor);
    m.AutoShuffle = look.AutoShuffle;
}

}  // namespace kv
