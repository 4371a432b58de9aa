// The scene objects that a picture with items puts over itself: a text
// field over the answer field being typed into, and the floating line of
// an embedded put-in-order exercise.
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/fields/exercise_edit.h"
#include "exercises/objects/arranger/drag_picture.h"
#include "exercises/objects/complex/dg_obj_custom_complex.h"
#include "exercises/objects/complex/field_text_control.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/scene/dg_scene.h"

#include <QTransform>

namespace kv {

namespace {

enum : uint8_t { OneLineField = 1, MultiLineField = 2 };

bool TakesTyping(const TExerciseCommonEdit& field)
{
    return field.Style() == OneLineField || field.Style() == MultiLineField;
}

// The text field's alignment codes: 0 left, 1 centre, 2 right.
int16_t TextfieldAlign(TTextAlign align)
{
    switch (align) {
    case TTextAlign::Center: return 1;
    case TTextAlign::Trailing: return 2;
    case TTextAlign::Leading: break;
    }
    return 0;
}

}  // namespace

TFieldTextControl::TFieldTextControl(TDGObjTextfield& field) : FField(&field) {}

QString TFieldTextControl::GetText() const
{
    const TDGObjTextfield* field = FField.Get();
    return field ? field->Text() : QString();
}

void TFieldTextControl::SetText(const QString& text)
{
    if (TDGObjTextfield* field = FField.Get())
        field->SetText(text);
}

// --- text fields over answer fields ---

void TDGObjCustomComplex::CreateControlHandler(TExerciseCommonEdit& field)
{
    if (TakesTyping(field))
        CreateTextField(field);
    RefreshContent();
}

void TDGObjCustomComplex::DeleteControlHandler(TExerciseCommonEdit& field)
{
    if (!field.Control())
        return;
    if (TDGObjTextfield* text = FTextField.Get()) {
        text->OnKeyPressed = nullptr;
        if (FParent)
            FParent->DeleteThis(text);
    }
    FTextField = nullptr;
    field.SetControl(nullptr);
    FFieldControl.reset();
    RefreshContent();
}

QPointF TDGObjCustomComplex::ScenePoint(QPointF objectPoint) const
{
    // AbsolutePoint undoes the turn and shear the object is drawn with; its
    // inverse places a point where it shows, so a text field covers the
    // answer field it is typed into wherever the pupil sees it.
    const QPointF o = AbsolutePoint(0, 0), ex = AbsolutePoint(1, 0) - o, ey = AbsolutePoint(0, 1) - o;
    const QTransform toObject(ex.x(), ex.y(), ey.x(), ey.y(), o.x(), o.y());
    return toObject.inverted().map(objectPoint);
}

void TDGObjCustomComplex::CreateTextField(TExerciseCommonEdit& field)
{
    TDGScene* scene = OwnScene();
    if (!scene)
        return;
    const TExerComplexModel& m = Complex();
    auto made = std::make_unique<TDGObjTextfield>();
    TDGObjTextfield& text = *made;
    made->ChangeParent(scene);

    QString fontName = m.Font().Family;
    int16_t size = RoundHalfEven<int16_t>(m.Font().Size);
    bool bold = m.Font().Style.testFlag(fsBold), italic = m.Font().Style.testFlag(fsItalic);
    bool useDibFont = m.UseDibFont(), fill = false, enterKey = false;
    bool oneChar = field.Style() == OneLineField && static_cast<const TExerciseEdit&>(field).OneChar;
    int16_t align = TextfieldAlign(field.Alignment()), border = 0;
    TColor color = field.Color();
    float angle = Angle(), skewDistance = SkewDistance();
    bool skew = Skew();
    int32_t orient = SkewOrientation();
    text.SetPropsFromText(PropLines([&](TPropTextIo& io) {
        io.Text(u"FontName", fontName);
        io.Int16(u"Size", size, 10);
        io.Bool(u"Bold", bold);
        io.Bool(u"Italic", italic);
        io.Color(u"Color", color);
        io.Bool(u"UseDibFont", useDibFont);
        io.Int16(u"BorderSize", border, 0);
        io.Bool(u"Fill", fill);
        io.Int16(u"Align", align, 0);
        io.Bool(u"OneChar", oneChar);
        io.Bool(u"EnableEnterKey", enterKey);
        io.Float(u"Angle", angle);
        io.Bool(u"Skew", skew);
        io.Int(u"Orient", orient, 0);
        io.Float(u"SkewDis", skewDistance);
    }));

    // One unit lower than the field is drawn, as the lessons were made.
    const QRectF r = field.Region();
    const QPointF middle =
        ScenePoint(QPointF(r.left() + r.width() / 2, r.top() - m.Origin().y() + 1 + r.height() / 2));
    text.SetPosition(float(middle.x() - r.width() / 2), float(middle.y() - r.height() / 2));
    text.SetSize(RoundHalfEven(r.width()), RoundHalfEven(r.height()));
    text.SetTag(field.Tag);
    text.OnKeyPressed = [this](TDGObjTextfield& sender, QChar& key) { TextFieldKeyPressed(sender, key); };
    text.BeforePlay();

    FFieldControl = std::make_unique<TFieldTextControl>(text);
    field.SetControl(FFieldControl.get());
    FTextField = &text;
    scene->InsertObjectAbove(this, std::move(made));
    scene->SetFocus(&text);
}

void TDGObjCustomComplex::TextFieldKeyPressed(TDGObjTextfield& sender, QChar& key)
{
    if (key != u'\r')
        return;
    TExerComplexModel& m = Complex();
    const int count = m.ItemCount();
    // The next item with a field to type into, from the last one round to
    // the first; tick boxes and lists take no typing, so Enter passes them.
    for (int step = 1; step <= count; ++step) {
        TExerComplexItem* item = m.GetItem((sender.Tag() + step) % count);
        if (!item || !item->Editor || !TakesTyping(*item->Editor))
            continue;
        key = QChar();
        m.ScrollInView(item->Region.toRect());
        m.Children().SetCurrent(item->Editor);
        return;
    }
}

void TDGObjCustomComplex::CommitTyping()
{
    if (TExerciseCommonEdit* field = Complex().Children().ActiveItem())
        field->DestroyControl();
}

// --- the dragger ---

void TDGObjCustomComplex::CreateDragger(float dx, float dy, const QImage& picture)
{
    if (TDGScene* scene = OwnScene())
        TDragPicture::ShowFor(FDragger, *this, *scene, QPointF(Fx + dx, Fy + dy), picture,
                              [this, scene](std::unique_ptr<TDragPicture> made) {
                                  scene->InsertObjectAbove(this, std::move(made));
                              });
}

}  // namespace kv
