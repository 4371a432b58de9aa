/*
 * Gathers the objects, scripts and sounds of one scene and writes them to a file at the end. The
 * page helpers are built on the general ones for pictures, labels and buttons, which set most of
 * the look through properties given as text. Script text is compiled as it is added; the first
 * error is kept in FError while building goes on, and Save then reports it instead of writing.
 * Callers can therefore chain calls unchecked and test only the result of Save. The free functions
 * at the end just return text for labels and scripts.
 */
#include "scene_builder.h"

#include "canvas/equation/kinds/fraction_form.h"
#include "course_art.h"
#include "course_layout.h"
#include "graphics/draw/hex_color.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "scene/media/sound_entry.h"

#include <QDir>

namespace kv::course {
namespace {

// Alpha is lost here, so 0xFF5D4037 and 0x005D4037 give the same colour.
TColor ToTColor(QRgb rgb)
{
    return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

}  // namespace

TSceneBuilder::TSceneBuilder() : FScene(FMixer, FEngine, FRegistry, TCanvasQuality::HighQuality)
{
    FScene.SetDibAttr(SceneWidth, SceneHeight);
    FScene.SetViewTo(SceneWidth, SceneHeight);
}

// The box takes its size from the image, so a caller gives only the top-left corner.
TDGObjDraw& TSceneBuilder::Picture(const QString& name, const QImage& image, QPoint at)
{
    return Add<TDGObjDraw>(name, QRect(at, image.size()), image);
}

void TSceneBuilder::Label(const QString& name, const QString& text, const QRect& box, const TLabelLook& look)
{
    auto& label = Add<TDGObjLabel>(name, box);
    label.SetPropFromText(u"FontSize", QString::number(look.Size));
    label.SetPropFromText(u"Bold", look.Bold ? u"1" : u"0");
    label.SetPropFromText(u"FontColor", ColorToText(ToTColor(look.Color)));
    label.SetPropFromText(u"Align", QString::number(look.Align));
    label.SetPropFromText(u"WrapText", look.OneLine ? u"0" : u"1");
    // A wrapping label leaves VAlign at whatever the object starts with.
    if (look.OneLine)
        label.SetPropFromText(u"VAlign", u"1");
    // Zero stands for no plate at all. Opaque black, 0xFF000000, is not zero and still gets one.
    if (look.Fill != 0) {
        label.SetPropFromText(u"Fill", u"1");
        label.SetPropFromText(u"FillColor", ColorToText(ToTColor(look.Fill)));
        label.SetPropFromText(u"RoundSize", u"16");
    }
    label.ChangeInfo(text);
}

void TSceneBuilder::Button(const QString& name, const QRect& box, QRgb plate, const QString& caption,
                           const QString& onClick)
{
    auto& button =
        Add<TDGObjButton>(name, box, ButtonStrip(box.width(), box.height(), QColor::fromRgb(plate), caption));
    // The strip holds the plate at rest and then lit. Hot and pressed both start and end on frame
    // 2, so each shows the lit plate without running through frames.
    button.SetFrames(2);
    button.SetHotStart(2);
    button.SetHotEnd(2);
    button.SetPressedStart(2);
    button.SetPressedEnd(2);
    Script(button, msClick, onClick);
}

// The reference returned is the background's, not the title's, so a caller can go on to set up the
// page itself.
TDGObjDraw& TSceneBuilder::LessonPage(QColor paper, QRgb titleFill, const QString& title)
{
    TDGObjDraw& page = Picture(QStringLiteral("Background"),
                               LessonBackground(QSize(SceneWidth, SceneHeight), PageFrameRect, paper), {0, 0});
    Label(QStringLiteral("Title"), title, LessonTitleRect,
          {.Color = 0xFFFFFFFF, .Size = 26, .Align = 1, .Fill = titleFill, .OneLine = true});
    return page;
}

void TSceneBuilder::Table(const QString& name, const char* file)
{
    // The file name is passed on as given, with no folder put before it.
    Add<TDGObjODF>(name, QRect(0, 0, 1, 1)).SetPropFromText(u"Filename", QString::fromLatin1(file));
}

void TSceneBuilder::BackButton(const QString& onClick)
{
    Button(QStringLiteral("BackButton"), BackButtonRect, 0xFF8D6E63, QStringLiteral("◀ Về trang chính"), onClick);
}

void TSceneBuilder::BackButton()
{
    BackButton(LoadSceneScript(MenuScene));
}

void TSceneBuilder::Sound(const QString& name, const QByteArray& wav)
{
    // Scripts play a sound by this name, so it must match the one they are written with; for the
    // chime that is ChimeName.
    FScene.AddSound(wav)->SetSoundName(name);
}

void TSceneBuilder::OnStart(const QString& text)
{
    FScene.Scripts().Set(smOnInit, Compile(text));
}

void TSceneBuilder::OnApp(const QString& text)
{
    FScene.Scripts().Set(smOnApp, Compile(text));
}

void TSceneBuilder::Script(TDGObjBase& obj, uint8_t slot, const QString& text)
{
    obj.SetMacro(slot, Compile(text));
}

void TSceneBuilder::CustomScript(TDGObjBase& obj, int index, const QString& text)
{
    // Compile runs first, as an argument of the call, so a script that does not compile is
    // reported as that and not as a missing slot. The second message appears when the object
    // refuses the index and no earlier error is held.
    if (!obj.SetCustomMacro(index, Compile(text)) && FError.isEmpty())
        FError = QStringLiteral("%1 has no script %2").arg(obj.ObjName()).arg(index);
}

bool TSceneBuilder::Save(const QString& folder, const char* file, QString& error)
{
    // A scene with an error from building never reaches the disk, and a file already at the path
    // is left alone.
    if (!FError.isEmpty()) {
        error = FError;
        return false;
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(file));
    if (!FScene.SaveToFile(path)) {
        error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    return true;
}

int TSceneBuilder::AddDib(const QImage& image, const QString& name)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    return FScene.AddDib(std::move(dib), name);
}

// The picture number from AddDib is kept as the object's ID in 16 bits, so it must not exceed
// 32767.
void TSceneBuilder::Place(TDGObjBase& obj, const QString& name, const QRect& box, int dib)
{
    obj.SetObjName(name);
    obj.SetID(int16_t(dib));
    obj.SetPosition(box.x(), box.y());
    obj.SetSize(box.width(), box.height());
}

std::unique_ptr<TMacroList> TSceneBuilder::Compile(const QString& text)
{
    auto script = FEngine.ParseMacroText(text);
    // Later errors are usually less telling than the first, so they do not replace it. The null
    // script is still returned and handed to the slot, and building continues until Save.
    if (!script && FError.isEmpty())
        FError = QStringLiteral("script line %1 does not compile: %2").arg(FEngine.MacroErrorLine()).arg(text);
    return script;
}

// The result is a piece of label text that can be joined with plain text, as in a question made of
// FractionText(1, 5), a plus sign and FractionText(2, 5).
QString FractionText(int numerator, int denominator)
{
    return QStringLiteral("~E") + FractionTextForm(QString::number(numerator), QString::number(denominator)) +
        QStringLiteral("~e");
}

// The name goes between double quotes unescaped, so it must not contain one itself.
QString LoadSceneScript(const char* file)
{
    return QStringLiteral("LoadScene \"%1\"").arg(QLatin1String(file));
}

// This gives only the script line; a scene that uses it has to add the sound under ChimeName as
// well.
QString PlayChimeScript()
{
    return QStringLiteral("PlaySound NULL \"%1\", 1").arg(QLatin1String(ChimeName));
}

}  // namespace kv::course
