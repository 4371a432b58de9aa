#include "course_scenes.h"

#include "canvas/equation/kinds/fraction_form.h"
#include "course_art.h"
#include "course_layout.h"
#include "chime_sound.h"
#include "graphics/draw/hex_color.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <memory>

namespace kv::course {
namespace {

TColor ToTColor(QRgb rgb)
{
    return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// An inline fraction in the text form the "~E" code of course texts takes.
QString Fraction(int numerator, int denominator)
{
    return QStringLiteral("~E") + FractionTextForm(QString::number(numerator), QString::number(denominator)) +
           QStringLiteral("~e");
}

// How a label looks: its text colour, size and plate.
struct TLabelLook {
    QRgb Color = 0xFF2B2B3A;
    int Size = 18;
    bool Bold = false;
    int Align = 0;
    QRgb Fill = 0;  // no plate when 0
    // One line, centred in the label's height; otherwise broken into lines
    // of the label's width from its top.
    bool OneLine = false;
};

// One scene being put together: its objects, pictures, sound and scripts,
// the scripts compiled by the real script engine so that a slip in one
// fails the build.
class TSceneBuilder {
public:
    TSceneBuilder() : FScene(FMixer, FEngine, FRegistry, TCanvasQuality::HighQuality)
    {
        FScene.SetDibAttr(SceneWidth, SceneHeight);
        FScene.SetViewTo(SceneWidth, SceneHeight);
    }

    void Picture(const QString& name, const QImage& image, QPoint at)
    {
        auto obj = std::make_unique<TDGObjDraw>();
        Place(*obj, name, QRect(at, image.size()), AddDib(image, name));
        FScene.AddObject(std::move(obj));
    }

    void Label(const QString& name, const QString& text, const QRect& box, const TLabelLook& look)
    {
        auto label = std::make_unique<TDGObjLabel>();
        Place(*label, name, box, -1);
        label->SetPropFromText(u"FontSize", QString::number(look.Size));
        label->SetPropFromText(u"Bold", look.Bold ? u"1" : u"0");
        label->SetPropFromText(u"FontColor", ColorToText(ToTColor(look.Color)));
        label->SetPropFromText(u"Align", QString::number(look.Align));
        label->SetPropFromText(u"WrapText", look.OneLine ? u"0" : u"1");
        if (look.OneLine)
            label->SetPropFromText(u"VAlign", u"1");
        if (look.Fill != 0) {
            label->SetPropFromText(u"Fill", u"1");
            label->SetPropFromText(u"FillColor", ColorToText(ToTColor(look.Fill)));
            label->SetPropFromText(u"RoundSize", u"16");
        }
        label->ChangeInfo(text);
        FScene.AddObject(std::move(label));
    }

    // A button of two frames, at rest and under the pointer, whose click
    // runs `onClick`.
    void Button(const QString& name, const QRect& box, QRgb plate, const QString& caption, const QString& onClick)
    {
        auto button = std::make_unique<TDGObjButton>();
        const int dib = AddDib(ButtonStrip(box.width(), box.height(), QColor::fromRgb(plate), caption), name);
        Place(*button, name, box, dib);
        button->SetFrames(2);
        button->SetHotStart(2);
        button->SetHotEnd(2);
        button->SetPressedStart(2);
        button->SetPressedEnd(2);
        button->SetMacro(msClick, Compile(onClick));
        FScene.AddObject(std::move(button));
    }

    void Sound(const QString& name, const QByteArray& wav) { FScene.AddSound(wav)->SetSoundName(name); }

    // The scene's start script.
    void OnStart(const QString& text) { FScene.Scripts().Set(smOnInit, Compile(text)); }

    // False for a script that did not compile, or a file not written.
    bool Save(const QString& folder, const char* file, QString& error)
    {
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

private:
    int AddDib(const QImage& image, const QString& name)
    {
        auto dib = std::make_unique<TDibObject>(true);
        dib->AssignBitmap(image);
        return FScene.AddDib(std::move(dib), name);
    }

    void Place(TDGObjBase& obj, const QString& name, const QRect& box, int dib)
    {
        obj.SetObjName(name);
        obj.SetID(int16_t(dib));
        obj.SetPosition(box.x(), box.y());
        obj.SetSize(box.width(), box.height());
    }

    std::unique_ptr<TMacroList> Compile(const QString& text)
    {
        auto script = FEngine.ParseMacroText(text);
        if (!script && FError.isEmpty())
            FError = QStringLiteral("script line %1 does not compile: %2").arg(FEngine.MacroErrorLine()).arg(text);
        return script;
    }

    TManualClock FClock;
    TAudioMixer FMixer{FClock};
    TScriptMacroEngine FEngine;
    TObjectRegistry FRegistry;
    TDGScene FScene;
    QString FError;
};

QString LoadScene(const char* file)
{
    return QStringLiteral("LoadScene \"%1\"").arg(QLatin1String(file));
}

const QString PlayChime = QStringLiteral("PlaySound NULL \"%1\", 1").arg(QLatin1String(ChimeName));

bool WriteMenu(const QString& folder, QString& error)
{
    TSceneBuilder b;
    b.Picture(QStringLiteral("Background"), MenuBackground(SceneWidth, SceneHeight), {0, 0});
    b.Label(QStringLiteral("Title"), QStringLiteral("Toán 5 — Phân số"), MenuTitleRect,
            {.Color = 0xFF1B2A49, .Size = 34, .Bold = true, .Align = 1, .Fill = MenuTitleFill, .OneLine = true});
    b.Label(QStringLiteral("Hint"), QStringLiteral("Chọn một bài học để bắt đầu"), QRect(100, 175, 600, 50),
            {.Color = 0xFFFFFFFF, .Size = 18, .Align = 1});
    b.Button(QStringLiteral("Lesson1Button"), Lesson1ButtonRect, Lesson1ButtonFill, QStringLiteral("Bài 1: Phân số là gì?"),
             LoadScene(Lesson1Scene));
    b.Button(QStringLiteral("Lesson2Button"), Lesson2ButtonRect, Lesson2ButtonFill, QStringLiteral("Bài 2: So sánh phân số"),
             LoadScene(Lesson2Scene));
    return b.Save(folder, MenuScene, error);
}

// What the two lessons share: the page, the title, the text beside the
// picture, the chime on entry and the way back to the menu.
bool WriteLesson(const QString& folder, const char* file, QColor paper, QRgb titleFill, const QString& title,
                 const QImage& picture, const QString& explanation, double chimeHz, QString& error)
{
    TSceneBuilder b;
    b.Picture(QStringLiteral("Background"), LessonBackground(SceneWidth, SceneHeight, paper), {0, 0});
    b.Label(QStringLiteral("Title"), title, LessonTitleRect,
            {.Color = 0xFFFFFFFF, .Size = 26, .Align = 1, .Fill = titleFill, .OneLine = true});
    b.Picture(QStringLiteral("Picture"), picture, LessonPictureRect.topLeft());
    b.Label(QStringLiteral("Explanation"), explanation, QRect(400, 130, 360, 330), {.Size = 18});
    b.Sound(QLatin1String(ChimeName), ChimeWav(chimeHz, 700));
    b.OnStart(PlayChime);
    b.Button(QStringLiteral("BackButton"), BackButtonRect, 0xFF8D6E63, QStringLiteral("◀ Về trang chính"),
             LoadScene(MenuScene));
    return b.Save(folder, file, error);
}

}  // namespace

bool WriteCourseScenes(const QString& folder, QString& error)
{
    const QString lesson1 =
        QStringLiteral("Chiếc bánh được chia thành ~B4~b phần bằng nhau, đã tô màu ~B3~b phần.~/~/"
                       "Ta nói: đã tô màu ") + Fraction(3, 4) +
        QStringLiteral(" chiếc bánh.~/~/~MTử số~m là 3: số phần đã tô.~/~NMẫu số~n là 4: số phần bằng nhau.");
    const QString lesson2 =
        QStringLiteral("Hai thanh dài bằng nhau. Thanh trên chia ~B2~b phần, tô ") + Fraction(1, 2) +
        QStringLiteral("; thanh dưới chia ~B3~b phần, tô ") + Fraction(2, 3) +
        QStringLiteral(".~/~/Phần tô của thanh trên ngắn hơn, vậy ") + Fraction(1, 2) + QStringLiteral(" ~B<~b ") +
        Fraction(2, 3) + QStringLiteral(".");
    const int side = LessonPictureRect.width();
    return WriteMenu(folder, error) &&
           WriteLesson(folder, Lesson1Scene, QColor(0xFF, 0xF8, 0xE7), Lesson1TitleFill,
                       QStringLiteral("~BBài 1:~b Phân số là gì?"),
                       PiePicture(side, 4, 3, QColor::fromRgb(PieFill)), lesson1, 880, error) &&
           WriteLesson(folder, Lesson2Scene, QColor(0xEE, 0xF6, 0xFF), Lesson2TitleFill,
                       QStringLiteral("~BBài 2:~b So sánh phân số"),
                       BarsPicture(side, LessonPictureRect.height(), 2, 1, QColor::fromRgb(HalfFill), 3, 2,
                                   QColor::fromRgb(ThirdsFill)),
                       lesson2, 1046.5, error);
}

}  // namespace kv::course
