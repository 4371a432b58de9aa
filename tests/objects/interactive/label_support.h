#pragma once

#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "scene/object/fake_scene.h"

#include <QString>

namespace kv::test {

// A scene with a folder of its own for external files, as font objects look
// for their files there first.
class TFolderScene : public TFakeScene {
public:
    QString ScenePath() const override { return Folder; }
    QString Folder;
};

// A label of the given text, wide enough for it, in a scene.
inline TDGObjLabel* AddLabel(TFakeScene& scene, const QString& text, int width = 200, int height = 40)
{
    auto* label = scene.Add<TDGObjLabel>(QStringLiteral("Label"));
    label->SetSize(width, height);
    label->ChangeInfo(text);
    return label;
}

}  // namespace kv::test
