#pragma once

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "documents/register_document_objects.h"
#include "exercises/objects/register_exercise_objects.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/motion/register_motion_objects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "sample_course/course_folder.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {

// The program's registries, filled once as the program fills them at start.
inline const TObjectRegistry& CourseKinds()
{
    static const TObjectRegistry kinds = [] {
        TObjectRegistry r;
        registerInteractiveObjects(r);
        registerMotionObjects(r);
        registerDocumentObjects(r);
        registerExerciseObjects(r);
        RegisterTextElements(EquationFactory());
        RegisterStructuredEquationItems(EquationFactory());
        return r;
    }();
    return kinds;
}

// The sample course written into a folder of its own, with what reading it
// back takes: a mixer on a clock the test drives and the real script engine.
struct TCourseFixture : ::testing::Test {
    TCourseFixture() : registry(CourseKinds()) {}

    void SetUp() override
    {
        QString error;
        ASSERT_EQ(course::WriteSampleCourse(Folder(), error), course::TCourseWrite::Written)
            << error.toStdString();
    }

    QString Folder() const { return dir.filePath(QStringLiteral("Data")); }
    QString File(const char* name) const { return QDir(Folder()).filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    const TObjectRegistry& registry;
};

}  // namespace kv::test
