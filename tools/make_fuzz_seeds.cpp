// Writes the fuzz harnesses' seed corpora from the sample course the build
// wrote and the writers that made it, so that a short run starts from inputs
// that read whole and goes on to play them:
//
//   make_fuzz_seeds <course folder> <seeds folder>
//
// One folder per harness, named as the harness is (without "fuzz_"), each
// input in the form that harness takes.

#include "app/start_up.h"
#include "documents/editor/editor_processor.h"
#include "documents/model/editor_buffer.h"
#include "documents/view/document_view.h"
#include "exercises/objects/holder/exercise_record.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "resource_pack/resource_pack_writer.h"
#include "sample_course/exercise_records.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/script_macro_engine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>

namespace {

struct TSeeds {
    QDir Root;
    bool Ok = true;

    void Write(const char* harness, const QString& name, const QByteArray& bytes)
    {
        const QString folder = Root.filePath(QLatin1String(harness));
        QFile f(QDir(folder).filePath(name));
        Ok = QDir().mkpath(folder) && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            f.write(bytes) == bytes.size() && Ok;
        if (!Ok)
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", qPrintable(f.fileName()));
    }
};

QByteArray ReadFile(const QDir& folder, const QString& name)
{
    QFile f(folder.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two files as one input: the first one's length (32 bits, little-endian),
// its bytes, the second's.
QByteArray Pair(const QByteArray& first, const QByteArray& second)
{
    QByteArray out(4, '\0');
    qToLittleEndian<uint32_t>(uint32_t(first.size()), out.data());
    return out + first + second;
}

// The scene read with the program's kinds and written again naming
// "FuzzImport" in its import list.
QByteArray WithImport(const QDir& course, const QString& name, const kv::TObjectRegistry& kinds)
{
    kv::TManualClock clock;
    kv::TAudioMixer mixer(clock);
    kv::TScriptMacroEngine engine;
    kv::TDGScene scene(mixer, engine, kinds, kv::TCanvasQuality::HighQuality);
    scene.SetDesigning(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    if (!scene.LoadFromFile(course.filePath(name)))
        return {};
    scene.SceneToImport = QStringLiteral("FuzzImport");
    return scene.SaveToFile(file) ? ReadFile(QDir(dir.path()), name) : QByteArray();
}

void SceneSeeds(TSeeds& seeds, const QDir& course, const kv::TObjectRegistry& kinds)
{
    const QStringList scenes = course.entryList({QStringLiteral("*.gmf")}, QDir::Files, QDir::Name);
    for (const QString& name : scenes)
        seeds.Write("scene_play", name, Pair(ReadFile(course, name), {}));
    const QByteArray importing = WithImport(course, QStringLiteral("Lesson1.gmf"), kinds);
    seeds.Ok = !importing.isEmpty() && seeds.Ok;
    seeds.Write("scene_play", QStringLiteral("importing"),
                Pair(importing, ReadFile(course, QStringLiteral("Lesson2.gmf"))));
}

// The course's exercise records, as the holder takes them and inflated;
// their data buffers as the buffer and model harnesses take them.
void ExerciseSeeds(TSeeds& seeds)
{
    for (const kv::course::TLessonExercise& exercise : kv::course::LessonExercises()) {
        const QString name = QStringLiteral("kind%1").arg(exercise.Kind);
        QByteArray inflated;
        kv::TExerciseRecord record;
        QString error;
        seeds.Ok = kv::ZDecompressBuffer(exercise.Record, inflated) &&
            kv::ReadExerciseRecord(exercise.Record, record, error) && seeds.Ok;
        seeds.Write("exercise_answers", name, '\0' + exercise.Record);
        seeds.Write("exercise_answers", name + QStringLiteral("_inflated"), '\1' + inflated);
        seeds.Write("exercise_holder_records", name, exercise.Record);
        // The buffer harnesses' first byte picks the complex, picture
        // matcher or questioner form.
        const int form = exercise.Kind == kv::course::rkComplex ? 0
            : exercise.Kind == kv::course::rkPicMatcher         ? 1
            : exercise.Kind == kv::course::rkQuestioner         ? 2
                                                                : -1;
        if (form >= 0) {
            seeds.Write("exercise_buffers", name, char(form) + record.Data);
            seeds.Write("exercise_models", name, char(form) + record.Data);
        }
        if (exercise.Kind == kv::course::rkHotRegion)
            seeds.Write("tracker_buffer", name, record.Data);
    }
}

void TableAndPackSeeds(TSeeds& seeds, const QDir& course)
{
    for (const char* table : {"Lesson4", "Lesson5"}) {
        const QString name = QLatin1String(table);
        const QByteArray pair =
            Pair(ReadFile(course, name + QStringLiteral(".odf")), ReadFile(course, name + QStringLiteral(".odm")));
        seeds.Write("table_memos", name, pair);
        seeds.Write("table_open", name, pair);
    }
    const QByteArray pack = ReadFile(course, QStringLiteral("GUI.rsf"));
    seeds.Write("pack_drawn", QStringLiteral("GUI.rsf"), pack);
    seeds.Write("resource_pack", QStringLiteral("GUI.rsf"), pack);
    // The course's pack holds no document template; this one holds one, a
    // document's tables as the document writer stores them.
    kv::TDocumentView document;
    document.SetFormatText(u"Phân số\nMột phần tư");
    kv::TResourcePackWriter templates;
    templates.AddData(QStringLiteral("Template"), document.Info().eiBuffers->GetData());
    seeds.Write("pack_drawn", QStringLiteral("template.rsf"), templates.Bytes());
}

// Start scripts that work the script scene's objects, its table and the
// interpreter's statements.
void ScriptSeeds(TSeeds& seeds)
{
    const char* scripts[] = {
        ("Label.Info := \"Số \" + STR(3 * 4)\nList.Text := \"a;b;c\"\nIf List.Count > 1\nLabel.Info := "
         "List.Text\nEndIf\n"),
        "Global $i Number\n$i := 0\nWhile $i < 1000\n$i := $i + 1\nEndWhile\nLabel.Info := STR($i)\n",
        "Table.Recno := 2\nLabel.Info := Table.HELP\nHide Button\nShow Button\n",
        "AppVar $total Number\n$total := LEN(\"phân số\") + ORD(\"A\")\nRaiseEvent Label 100, $total\n",
        "Button.Left := Button.Left + 10\nLabel.Info := Store.Text\nLoadScene \"User.gmf\"\n",
        // A loop that only the time budget ends.
        "Global $i Number\nWhile $i < 1\nLabel.Info := $missing\nEndWhile\n",
    };
    int n = 0;
    for (const char* script : scripts)
        seeds.Write("scene_script", QStringLiteral("script%1").arg(++n), QByteArray(script));
}

}  // namespace

int main(int argc, char** argv)
{
    // The kinds draw captions with fonts, which need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <course folder> <seeds folder>\n");
        return 2;
    }
    kv::TObjectRegistry kinds;
    kv::RegisterProgramKinds(kinds);
    const QDir course(QString::fromLocal8Bit(argv[1]));
    TSeeds seeds{QDir(QString::fromLocal8Bit(argv[2]))};
    SceneSeeds(seeds, course, kinds);
    ExerciseSeeds(seeds);
    TableAndPackSeeds(seeds, course);
    ScriptSeeds(seeds);
    if (!seeds.Ok) {
        std::fprintf(stderr, "make_fuzz_seeds: the seeds are not all written\n");
        return 1;
    }
    return 0;
}
