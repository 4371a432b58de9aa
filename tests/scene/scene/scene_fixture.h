#pragma once

#include "graphics/image/dib_object.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "file_bytes.h"

namespace kv::test {

inline std::vector<QString> Names(const TDGObjectList& list)
{
    std::vector<QString> names;
    for (const auto& obj : list)
        names.push_back(obj->ObjName());
    return names;
}

// A scene on a mixer that follows a clock the test drives, with the raw
// script stand-in, an empty kind registry, and its errors and log kept.
struct TSceneFixture : ::testing::Test {
    TSceneFixture()
    {
        scene.OnError = [this](QObject*, int code, const QString& msg) {
            errors.append(QStringLiteral("%1 %2").arg(code).arg(msg));
        };
        scene.OnLog = [this](QObject*, const QString& msg) { log.append(msg); };
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Another scene on the fixture's mixer, engine and registry, whose log
    // goes to lines.
    std::unique_ptr<TDGScene> LoggedScene(QStringList& lines)
    {
        auto other = std::make_unique<TDGScene>(mixer, engine, registry, TCanvasQuality::HighQuality);
        other->OnLog = [&lines](QObject*, const QString& msg) { lines.append(msg); };
        return other;
    }

    static std::unique_ptr<TDibObject> Picture(int w, int h, QRgb colour)
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        auto dib = std::make_unique<TDibObject>(true);
        dib->AssignBitmap(image);
        return dib;
    }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TRawMacroEngine engine;
    TObjectRegistry registry;
    TDGScene scene{mixer, engine, registry, TCanvasQuality::HighQuality};
    QStringList errors;
    QStringList log;
};

}  // namespace kv::test
