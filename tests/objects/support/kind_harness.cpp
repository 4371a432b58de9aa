/*
 * Builds a scene from the pictures and objects of a test, writes it to a file and loads that file
 * into a player whose callbacks collect events, errors and log lines in lists. Load comes first,
 * since playing, comparing and reading records all work on the loaded scene. The record checks
 * write an object to bytes, read it back through the scene and compare both the property lines and
 * the bytes. One registry serves the writer and the player, so both know the same kinds.
 */
#include "objects/support/kind_harness.h"

#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "scene/scene/scene_file_head.h"

namespace kv::test {

QStringList PropLinesOf(TDGObjBase& obj)
{
    // Empty parts are dropped, so a closing separator adds no line to the count.
    return obj.PropsToText().split(u'\r', Qt::SkipEmptyParts);
}

namespace {

// Line by line, so that a failure names the key that differs.
void ExpectSameLines(const QStringList& expected, const QStringList& actual)
{
    // A wrong count does not stop the comparison: the lines both lists have are still compared,
    // and the shorter list bounds the index.
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

QStringList Without(QStringList lines, const QStringList& keys)
{
    // The key is what stands before the first colon, so "Text:a:b" goes by "Text"; a line with no
    // colon is compared whole.
    lines.removeIf([&keys](const QString& line) { return keys.contains(line.section(u':', 0, 0)); });
    return lines;
}

}  // namespace

TKindHarness::TKindHarness(TRegisterKinds registerKinds)
{
    registerKinds(registry);
    const auto name = [](TDGObjBase* obj) { return obj ? obj->ObjName() : QStringLiteral("-"); };
    player.OnUserEvent = [this, name](TDGScene*, TDGObjBase* obj, int32_t p1, int32_t p2) {
        Reports.append(QStringLiteral("%1 %2 %3").arg(name(obj)).arg(p1).arg(p2));
    };
    player.OnStringEvent = [this, name](TDGScene*, TDGObjBase* obj, int32_t p1, const QString& text) {
        Reports.append(QStringLiteral("%1 %2 %3").arg(name(obj)).arg(p1).arg(text));
    };
    player.OnError = [this](QObject*, int code, const QString& msg) {
        Errors.append(QStringLiteral("%1 %2").arg(code).arg(msg));
    };
    player.OnLog = [this](QObject*, const QString& msg) { Log.append(msg); };
}

int TKindHarness::AddPicture(std::unique_ptr<TDibObject> picture)
{
    Pictures.push_back(std::move(picture));
    // Indices start at 0 and follow the order of the calls, which is also the order in which Load
    // adds the pictures to the scene.
    return int(Pictures.size()) - 1;
}

int TKindHarness::AddPicture(const QImage& image)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    return AddPicture(std::move(dib));
}

void TKindHarness::Load(const std::function<void(TDGScene&)>& place)
{
    const QString file =
        WriteSceneFile(mixer, engine, registry, dir.filePath(QStringLiteral("kinds.gmf")), [&](TDGScene& scene) {
            // Placed as the editor places objects.
            scene.SetDesigning(true);
            scene.SetDibAttr(View.width(), View.height());
            scene.SetViewTo(View.width(), View.height());
            // The pictures go in before place runs, because Place looks up its picture in the
            // scene's table at once.
            for (auto& picture : Pictures)
                scene.AddDib(std::move(picture), {});
            if (place)
                place(scene);
        });
    // The moves leave null pointers behind. Clearing them lets a later AddPicture count from 0
    // again and keeps nulls out of a second Load.
    Pictures.clear();
    ASSERT_EQ(player.LoadFromFile(file), 0) << Errors.join(u'\n').toStdString();
    // The renderer takes Banding here, while ExpectShownAsDrawn reads the field when called; a
    // change after Load moves only the tolerance.
    player.Renderer().SetBanding(Banding);
}

void TKindHarness::Play(quint32 seed)
{
    // Seeded before the player becomes active, so that choices made as play starts already follow
    // the seed.
    Scene().RandomSource().seed(seed);
    player.SetActive(true);
}

std::unique_ptr<TMacroList> TKindHarness::Script(const QString& text)
{
    std::unique_ptr<TMacroList> script = engine.ParseMacroText(text);
    // Reports the line but does not end the test; the caller gets nullptr for a text that does not
    // parse.
    EXPECT_TRUE(script) << "line " << engine.MacroErrorLine() << " of " << text.toStdString();
    return script;
}

void TKindHarness::ExpectShownAsDrawn()
{
    const TIdentity identity = CompareWithPlainDraw(player);
    EXPECT_LE(identity.Difference, IdentityTolerance(Banding));
}

void TKindHarness::ExpectRecordRoundTrip(TDGObjBase& obj)
{
    const QByteArray record = RecordOf(obj);
    TByteReader in(record.constData(), record.size());
    const std::unique_ptr<TDGObjBase> read = Scene().ReadAnObject(in, TSceneFileHead::Version9);
    ASSERT_TRUE(read) << in.Error().toStdString();
    EXPECT_TRUE(in.AtEnd());
    ExpectSameLines(PropLinesOf(obj), PropLinesOf(*read));
    // The bytes also show a difference in a stored value that no property line carries.
    EXPECT_EQ(RecordOf(*read), record);
}

std::unique_ptr<TDGObjBase> TKindHarness::ExpectStoredRecord(const QString& file, uint8_t kind,
                                                             const QString& name)
{
    const QByteArray data = DataFile(file);
    EXPECT_FALSE(data.isEmpty()) << file.toStdString();
    TByteReader in(data);
    std::unique_ptr<TDGObjBase> obj = Scene().ReadAnObject(in, TSceneFileHead::Version9);
    EXPECT_TRUE(obj) << file.toStdString() << ": " << in.Error().toStdString();
    // EXPECT_TRUE goes on after a failure, so this return keeps the checks below from using a null
    // object.
    if (!obj)
        return nullptr;
    EXPECT_TRUE(in.AtEnd()) << file.toStdString();
    EXPECT_EQ(obj->Style(), kind) << file.toStdString();
    EXPECT_EQ(obj->ObjName(), name) << file.toStdString();
    ExpectRecordRoundTrip(*obj);

    const QByteArray shorter = data.left(data.size() - 10);
    TByteReader cut(shorter);
    EXPECT_FALSE(Scene().ReadAnObject(cut, TSceneFileHead::Version9)) << file.toStdString();
    EXPECT_TRUE(cut.Error().contains(QStringLiteral("runs past the data"))) << cut.Error().toStdString();
    return obj;
}

void TKindHarness::ExpectCloneKeeps(TDGObjBase& obj, const QStringList& renewed)
{
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(obj);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->ObjName(), obj.ObjName() + QStringLiteral("_copy"));
    // The name differs by design and was checked above, so its line is left out on both sides
    // together with the renewed keys.
    const QStringList keys = QStringList(renewed) << QStringLiteral("Name");
    ExpectSameLines(Without(PropLinesOf(obj), keys), Without(PropLinesOf(*clone), keys));
}

}  // namespace kv::test
