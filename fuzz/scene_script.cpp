// Any text as the start script of a small scene that the player plays: a
// label, a button whose click runs a line of its own, a string list, a data
// table and a database object on the course's exercise table, in the sample
// course's folder with its files. The text compiles or is refused; what
// compiles runs at the start and for a few frames, a press on the button
// among them, under the interpreter's time budget, whatever it asks of the
// objects, the table or the files.
#include "fuzz_player.h"
#include "objects/interactive/data_table/dg_obj_data_table.h"
#include "objects/interactive/string_list/dg_string_list.h"
#include "sample_course/scene_builder.h"
#include "scene/scene/scene_scripts.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr QRect ButtonBox(300, 400, 200, 60);

const QString& ScriptScene()
{
    static const QString file = [] {
        const QString& folder = kv::fuzz::CourseFolder();
        kv::course::TSceneBuilder b;
        b.Label(QStringLiteral("Label"), QStringLiteral("Nhãn"), QRect(100, 100, 400, 60), {});
        b.Button(QStringLiteral("Button"), ButtonBox, 0xFF3FA34D, QStringLiteral("Nút"),
                 QStringLiteral("Label.Info := \"Đã bấm\""));
        b.Add<kv::TDGStringList>(QStringLiteral("List"), QRect(0, 0, 1, 1));
        b.Add<kv::TDGObjDataTable>(QStringLiteral("Store"), QRect(0, 0, 1, 1));
        b.Table(QStringLiteral("Table"), "Lesson5.odf");
        QString error;
        if (!b.Save(folder, "FuzzScript.gmf", error))
            std::abort();
        return QDir(folder).filePath(QStringLiteral("FuzzScript.gmf"));
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& scene = ScriptScene();
    kv::fuzz::TFuzzPlayer p(kv::fuzz::CourseFolder());
    std::unique_ptr<kv::TMacroList> script =
        p.Engine.ParseMacroText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!script)
        return 0;
    if (p.Player.LoadFromFile(scene) != 0)
        std::abort();
    p.Player.MainScene().Scripts().Set(kv::smOnInit, std::move(script));
    p.Player.SetActive(true);
    p.Frames(2);
    p.Tap(QRectF(ButtonBox).center(), false);
    p.Frames(2);
    p.Player.Close();
    return 0;
}
