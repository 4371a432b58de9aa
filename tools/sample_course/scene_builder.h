#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <memory>

namespace kv {
class TDGObjDraw;
}  // namespace kv

namespace kv::course {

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

// One scene of the sample course being put together: its objects, pictures,
// sounds and scripts, the scripts compiled by the real script engine so that
// a slip in one fails the build.
class TSceneBuilder {
public:
    TSceneBuilder();

    TDGObjDraw& Picture(const QString& name, const QImage& image, QPoint at);
    void Label(const QString& name, const QString& text, const QRect& box, const TLabelLook& look);
    // A button of two frames, at rest and under the pointer, whose click
    // runs `onClick`.
    void Button(const QString& name, const QRect& box, QRgb plate, const QString& caption, const QString& onClick);
    void Sound(const QString& name, const QByteArray& wav);
    // A lesson's page: its paper of `paper` and its title on a plate of
    // `titleFill`; the paper is returned.
    TDGObjDraw& LessonPage(QColor paper, QRgb titleFill, const QString& title);
    // A database object over the table `file` of the course.
    void Table(const QString& name, const char* file);
    // The way back to the menu, where every lesson has it; a lesson that
    // has more to do on its way out gives the button its own script.
    void BackButton(const QString& onClick);
    void BackButton();
    // The scene's start script.
    void OnStart(const QString& text);
    // The scene's script for the application data it is sent.
    void OnApp(const QString& text);

    // An object of any kind, named and placed, with `image` as its picture
    // when it has one; the scene owns it, the reference serves to set it up.
    template <class TKind> TKind& Add(const QString& name, const QRect& box, const QImage& image = {})
    {
        auto obj = std::make_unique<TKind>();
        TKind& placed = *obj;
        Place(placed, name, box, image.isNull() ? -1 : AddDib(image, name));
        FScene.AddObject(std::move(obj));
        return placed;
    }
    // One of the object's scripts.
    void Script(TDGObjBase& obj, uint8_t slot, const QString& text);
    // One of the kind's own scripts, by its 1-based index.
    void CustomScript(TDGObjBase& obj, int index, const QString& text);

    // False for a script that did not compile, or a file not written.
    bool Save(const QString& folder, const char* file, QString& error);

private:
    int AddDib(const QImage& image, const QString& name);
    static void Place(TDGObjBase& obj, const QString& name, const QRect& box, int dib);
    std::unique_ptr<TMacroList> Compile(const QString& text);

    TManualClock FClock;
    TAudioMixer FMixer{FClock};
    TScriptMacroEngine FEngine;
    TObjectRegistry FRegistry;
    TDGScene FScene;
    QString FError;
};

// An inline fraction in the text form the "~E" code of course texts takes.
QString FractionText(int numerator, int denominator);
// The script line that opens a scene of the course.
QString LoadSceneScript(const char* file);
// The script line that plays the scene's chime once.
QString PlayChimeScript();

}  // namespace kv::course
