#pragma once

#include "objects/support/picture_scene.h"
#include "scene/player/player_fixture.h"
#include "scene/player/render_identity.h"
#include "script/macro/script_macro_engine.h"
#include "test_support.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

namespace kv::test {

// A scene for the tests of object kinds, played the way the program plays
// one: the scene file is written through the scene's own writer with a
// picture table and the objects a test places in it, a player on a clock
// the test drives reads it back through the factory, the interpreter
// compiles and runs its scripts, and frames run through the real player and
// renderer. What scripts report with RaiseEvent and RaiseString is written
// down in order; random choices come from the scene's source, seeded at the
// start of play; the presented frame reads back as pixels.
//
// A test program of an object layer derives a fixture that names the
// layer's registration call.
struct TKindHarness : ::testing::Test {
    using TRegisterKinds = void (*)(TObjectRegistry&);
    explicit TKindHarness(TRegisterKinds registerKinds);

    // --- the scene file, before Load ---
    // A picture of the scene's table (a frame list goes with it): its index.
    int AddPicture(std::unique_ptr<TDibObject> picture);
    // The same for an image, kept with its alpha plane.
    int AddPicture(const QImage& image);
    // An object of kind T in the scene being written, named, showing the
    // table's picture when one is given; what it holds then is written.
    template <typename T> T& Place(TDGScene& scene, const QString& name, int picture = -1)
    {
        auto obj = std::make_unique<T>();
        T& placed = *obj;
        obj->SetObjName(name);
        obj->ChangeParent(&scene);
        if (picture >= 0) {
            obj->SetID(int16_t(picture));
            obj->ChangeDibObject(scene.GetDib(picture));
        }
        scene.AddObject(std::move(obj));
        return placed;
    }
    // Writes the scene of size View with its pictures and the objects that
    // place puts there, and loads it into the player.
    void Load(const std::function<void(TDGScene&)>& place);
    // The scene's random source seeded, then the scene starts playing.
    void Play(quint32 seed = 1);
    void Frames(int count) { RunFrames(clock, player, count); }

    TDGScene& Scene() { return player.MainScene(); }
    // The loaded object of that name and kind; nullptr for none.
    template <typename T> T* Obj(const QString& name) { return dynamic_cast<T*>(Scene().GetObjectName(name)); }
    // A script of the interpreter.
    std::unique_ptr<TMacroList> Script(const QString& text);

    // --- what a test reads back ---
    const QImage& Shown() { return Presented(player); }
    // The presented frame against a plain draw of the scene.
    void ExpectShownAsDrawn();
    // How the renderer draws the frames, set at Load.
    TBanding Banding = TBanding::Auto;
    // The object's record written, read back by the factory and written
    // again: every property line the same, the two records the same.
    void ExpectRecordRoundTrip(TDGObjBase& obj);
    // A clone by the factory has the same property lines, but for its name
    // (with "_copy") and the keys that its kind sets anew for a clone.
    void ExpectCloneKeeps(TDGObjBase& obj, const QStringList& renewed = {});
    // A record of tests/data as a scene file stores it: read by the factory
    // to its last byte as the kind and name it is listed with, round trip
    // included, and cut ten bytes short failing with the reason. The one
    // read whole, nullptr when it did not read.
    std::unique_ptr<TDGObjBase> ExpectStoredRecord(const QString& file, uint8_t kind, const QString& name);

    QSize View{160, 120};
    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    // "Name p1 p2" for a user event, "Name p1 text" for a string event; "-"
    // stands for no object.
    QStringList Reports;
    QStringList Errors;
    QStringList Log;
    // Moved into the scene when it is written.
    std::vector<std::unique_ptr<TDibObject>> Pictures;
};

// The "Key:value" lines of a property text, in order.
QStringList PropLinesOf(TDGObjBase& obj);

}  // namespace kv::test
