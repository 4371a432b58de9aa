#pragma once

#include "character_writer.h"
#include "graphics/draw/dib_context.h"
#include "objects/interactive/character/dg_obj_character.h"
#include "objects/interactive/character/dib_character.h"
#include "objects/interactive/register_interactive_objects.h"
#include "scene/object/macro_list.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/scene_fixture.h"

#include <QDir>
#include <memory>
#include <vector>

namespace kv::test {

// A scene whose folder, data folder and character folder are folders of the
// test, with the interactive kinds registered and every script run recorded.
struct CharacterScene : TSceneFixture {
    CharacterScene()
    {
        registerInteractiveObjects(registry);
        engine.OnRun = [this](const TRawMacroRun& run) { runs.push_back(run); };
        QDir(dir.path()).mkpath(QStringLiteral("lesson"));
        QDir(dir.path()).mkpath(QStringLiteral("characters"));
        scene.SetScenePath(Path(QStringLiteral("lesson/")));
        scene.DataPath = Path(QStringLiteral("")) + u'/';
        scene.CharacterPath = Path(QStringLiteral("characters/"));
    }

    // Writes the character under the folder (relative to the test's folder).
    void WriteCharacter(const QString& relative, const TTestCharacter& c)
    {
        ASSERT_TRUE(WriteFile(Path(relative), CharacterFile(c)));
    }
    // A character of the scene named name, showing the file Path names.
    TDGObjCharacter* AddCharacter(const QString& path, const QString& name = QStringLiteral("Hero"))
    {
        auto obj = std::make_unique<TDGObjCharacter>();
        TDGObjCharacter* raw = obj.get();
        raw->SetObjName(name);
        scene.AddObject(std::move(obj));
        raw->SetValue(181, 0, path, nullptr);
        return raw;
    }
    void SetScript(TDGObjBase& obj, uint8_t style, const QString& text)
    {
        obj.SetMacro(style, engine.ParseMacroText(text));
        obj.Macro(style)->Attach(scene, &obj);
    }
    // n ticks of the object's own step.
    void Tick(TDGObjBase& obj, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            obj.Action(context);
    }
    std::vector<QString> RunTexts() const
    {
        std::vector<QString> texts;
        for (const TRawMacroRun& run : runs)
            texts.push_back(run.Text);
        return texts;
    }

    TDGDibContext context{64, 64};
    std::vector<TRawMacroRun> runs;
};

// A character of 10 × 10 pixels whose frames are opaque on their right half
// only: "RestPose" (3 frames), "Wave" (3 frames, returns), "Bow" (2 frames).
inline TTestCharacter HalfOpaqueCharacter()
{
    TTestCharacter c;
    c.Width = 10;
    c.Height = 10;
    const auto gesture = [](const QByteArray& name, int n) {
        TTestGesture g = Frames(name, n);
        for (TTestFrame& f : g.Frames) {
            std::vector<QPoint> holes;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 5; ++x)
                    holes.push_back({x, y});
            f.Picture = SolidPicture(10, 10, f.Colour, holes);
        }
        return g;
    };
    TTestGesture wave = gesture("Wave", 3);
    wave.EnableReturn = true;
    c.Gestures = {gesture("RestPose", 3), wave, gesture("Bow", 2)};
    return c;
}

}  // namespace kv::test
