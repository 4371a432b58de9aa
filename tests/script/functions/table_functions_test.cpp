/*
 * Evaluates script formulas that search a table and read its memos, against a real table file
 * wrapped in scene objects. The fixture fills the table with four records, then puts Db over that
 * table and Closed over none into a scene. A formula's text is parsed, prepared against the
 * scene's script view and evaluated, and its number is compared.
 */
#include "database/table/table_fixture.h"

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/handles/object_manager.h"
#include "scene/object/object_capabilities.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/binding/dg_script_scene.h"
#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"
#include "script/functions/scene_arguments.h"

namespace kv::test {
namespace {

// A database object over an open table the test made.
class TDatabaseStandIn final : public TDGObjBase, public TObjTableFields {
public:
    // The table is borrowed and may be null, which stands for a closed one. The field hooks give
    // nothing, so what a formula finds has to come through OpenTable.
    explicit TDatabaseStandIn(TODFFile* table) : FTable(table) { SetStyle(KindDatabase); }
    TObjTableFields* AsTableFields() override { return this; }
    uint8_t GetField(const QString&, double&, QString&) override { return 0; }
    void SetField(const QString&, int32_t, const QString&) override {}
    void AppendBlank() override {}
    void InsertBlank() override {}
    void Flush() override {}
    TODFFile* OpenTable() override { return FTable; }

private:
    TODFFile* FTable;
};

struct TableFunctions : TableDir {
    TableFunctions()
    {
        table = TODFFile::CreateNew(Path("t.odf"), NameNumberMemo());
        // Record k holds N = k * 10, so N = 30 is record 3 and N = 35 matches none.
        for (int k = 1; k <= 4; ++k) {
            table->AppendBlank();
            table->SetFs(u"NAME", "R" + QByteArray::number(k));
            table->SetFl(u"N", k * 10);
            table->SaveToMemo(u"M", "memo " + QByteArray::number(k), 1);
        }
        auto db = std::make_unique<TDatabaseStandIn>(table.get());
        db->SetObjName("Db");
        scene.AddObject(std::move(db));
        auto closed = std::make_unique<TDatabaseStandIn>(nullptr);
        closed->SetObjName("Closed");
        scene.AddObject(std::move(closed));
    }
    // The kind of the result is dropped and value starts at 0, so a formula that yields no number
    // also reads as 0.
    double Number(const QString& text)
    {
        const std::unique_ptr<TFormula> formula = ParseFormula(text);
        TDGScriptScene& host = ScriptSceneOf(scene);
        formula->Prepare(&host);
        double value = 0;
        QString st;
        TDGObjBase* obj = nullptr;
        EvaluateFormula(host, nullptr, nullptr, *formula, value, st, obj);
        return value;
    }

    // Declared before the scene so that it is destroyed after it: Db keeps a plain pointer to this
    // table.
    std::unique_ptr<TODFFile> table;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TRawMacroEngine engine;
    TObjectRegistry registry;
    TDGScene scene{mixer, engine, registry, TCanvasQuality::HighQuality};
};

TEST_F(TableFunctions, SearchesAndMemosOfTheOpenTable)
{
    EXPECT_EQ(Number("FIND(Db,\"N = 30\")"), 3);
    EXPECT_EQ(Number("FIND(Db,\"N = 35\")"), 0);
    EXPECT_EQ(Number("FIND(Closed,\"N = 30\")"), 0) << "no open table";
    EXPECT_EQ(Number("FIND(Db)"), 0) << "exactly two";
    EXPECT_EQ(Number("SEEK(Db,\"R2\")"), 0) << "no index";
    EXPECT_GT(Number("GETMEMOSIZE(Db,\"M\")"), 0);
    EXPECT_EQ(Number("GETMEMOSIZE(Db,\"NONE\")"), 0);
    // The number is a handle into the scene's object manager, looked up there below.
    const int32_t data = int32_t(Number("GETMEMODATA(Db,\"M\")"));
    ASSERT_GT(data, 0);
    EXPECT_NE(scene.ObjectManager().GetData(data), nullptr) << "held until a script frees it";
    EXPECT_EQ(Number("GETMEMODATA(Closed,\"M\")"), 0);
}

}  // namespace
}  // namespace kv::test
