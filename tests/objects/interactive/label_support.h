#pragma once

#include "graphics/font/dib_font_builder.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/support/property_access.h"
#include "scene/object/fake_scene.h"
#include "test_support.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {

// A scene with folders of its own for external files, as font objects look
// for their files in the scene's folder and then in the data folder. It
// counts the name lookups, so that tests see when objects look others up.
class TFolderScene : public TFakeScene {
public:
    QString ScenePath() const override { return Folder; }
    QString DataFolder() const override { return Data; }
    TDGObjBase* GetObjectName(QStringView name) const override
    {
        ++Lookups;
        return TFakeScene::GetObjectName(name);
    }
    QString Folder;
    QString Data;
    mutable int Lookups = 0;
};

// A scene folder and a data folder in a temporary folder, and a font object
// "Chu" in the scene, inactive and without a file.
struct TFontFolder {
    QTemporaryDir Dir;
    TFolderScene Scene;
    TDGObjDibFont* Font = nullptr;

    TFontFolder()
    {
        Scene.Folder = Dir.filePath(QStringLiteral("scene/"));
        Scene.Data = Dir.filePath(QStringLiteral("data/"));
        QDir().mkpath(Scene.Folder);
        QDir().mkpath(Scene.Data);
        Font = Scene.Add<TDGObjDibFont>(QStringLiteral("Chu"));
    }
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
