#pragma once

#include "exercise_scene.h"

#include "exercises/objects/textfield/dg_obj_textfield.h"

#include <QString>
#include <functional>

namespace kv::test {

// A played scene with one answer text field "Field" of 200 × 40 at
// (20, 10), focused, and the scene's keys to type into it.
struct TTextfieldScene : TExerciseScene {
    void TestBody() override {}

    // more changes the field before the scene is written; others places
    // more objects.
    TDGObjTextfield& LoadField(const std::function<void(TDGObjTextfield&)>& more = {},
                               const std::function<void(TDGScene&)>& others = {})
    {
        Load([&](TDGScene& scene) {
            auto& field = Place<TDGObjTextfield>(scene, QStringLiteral("Field"));
            field.SetPosition(20, 10);
            field.SetSize(200, 40);
            if (more)
                more(field);
            if (others)
                others(scene);
        });
        Play();
        TDGObjTextfield* loaded = Obj<TDGObjTextfield>(QStringLiteral("Field"));
        EXPECT_NE(loaded, nullptr);
        loaded->SetFocus();
        return *loaded;
    }

    void Type(const QString& keys)
    {
        for (const QChar key : keys)
            Scene().KeyPress(key);
    }
};

}  // namespace kv::test
