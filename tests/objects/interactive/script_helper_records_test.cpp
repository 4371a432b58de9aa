// The timer, the string list, the zoomer, the key pad, the external object
// and the data table through the scene's writer, factory and player.
#include "objects/interactive/data_table/dg_obj_data_table.h"
#include "objects/interactive/external/dg_obj_external.h"
#include "objects/interactive/key_control/dg_obj_key_control.h"
#include "objects/interactive/mover_scene.h"
#include "objects/interactive/string_list/dg_string_list.h"
#include "objects/interactive/timer/dg_obj_timer.h"
#include "objects/interactive/zoomer/dg_obj_zoomer.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ScriptHelperRecords = TMoverScene;

// Places one object of each kind with settings that can be told apart, then checks them twice: as
// loaded, and again after playing, when the objects have run for two frames.
TEST_F(ScriptHelperRecords, EachRecordReadsBackAndEachCloneKeepsItsSettings)
{
    const int picture = Solid(30, 10);
    Load([&](TDGScene& scene) {
        TDGObjTimer& timer = Place<TDGObjTimer>(scene, QStringLiteral("Timer"));
        // In property text a colon parts the name from the value and \r ends each line, so one
        // call sets several properties.
        timer.SetPropsFromText(u"Interval:25\rAutoDie:0\r");
        Place<TDGStringList>(scene, QStringLiteral("List")).SetPropFromText(u"SepChar", u";");
        Place<TDGObjZoomer>(scene, QStringLiteral("Zoomer")).SetPropFromText(u"Zoom", u"1.5");
        TDGObjKeyControl& pad = Place<TDGObjKeyControl>(scene, QStringLiteral("Pad"), picture);
        // Region may come more than once: these two lines add up to the two regions counted at the
        // end.
        pad.SetPropsFromText(u"Region:0,0,10,10\t1\rRegion:10,0,30,10\t5\r");
        TDGObjExternal& ext = Place<TDGObjExternal>(scene, QStringLiteral("Host"));
        ext.SetPropsFromText(u"NameID:12\rWidth:40\rHeight:20\r");
        // \x1b ends a row and \n= opens the cell of column n. The first row gives the columns
        // their headings; the second is data row 1, with 9.50 in column 1. The pair \x01_ stands
        // for a line break inside a cell.
        Place<TDGObjDataTable>(scene, QStringLiteral("Table"))
            .SetPropFromText(u"Data", u"\\1=0:Diem\\2=1:Ten\x1b\\1=9.50\\2=Lan\x01_Mai\x1b");
    });
    const struct {
        const char* Name;
        uint8_t Kind;
        // What the kind's clone sets anew.
        QStringList Renewed;
    } kinds[] = {
        {"Timer", TDGObjTimer::Kind, {}},           {"List", TDGStringList::Kind, {"Active"}},
        {"Zoomer", TDGObjZoomer::Kind, {"Active"}}, {"Pad", TDGObjKeyControl::Kind, {}},
        {"Host", TDGObjExternal::Kind, {}},         {"Table", TDGObjDataTable::Kind, {}},
    };
    // Round 0 sees the objects before any frame, round 1 after Play and two frames. Objects are
    // looked up by name each time, not kept across Play.
    for (int round = 0; round < 2; ++round) {
        for (const auto& k : kinds) {
            TDGObjBase* obj = Obj<TDGObjBase>(QString::fromUtf8(k.Name));
            ASSERT_TRUE(obj) << k.Name;
            EXPECT_EQ(obj->Style(), k.Kind) << k.Name;
            ExpectRecordRoundTrip(*obj);
            ExpectCloneKeeps(*obj, k.Renewed);
        }
        Play();
        Frames(2);
    }
    auto* table = Obj<TDGObjDataTable>(QStringLiteral("Table"));
    ASSERT_TRUE(table);
    double value = 0;
    QString text;
    // Column 2 of data row 1: the stored "Lan\x01_Mai" comes back with \r\n in the middle.
    EXPECT_EQ(table->GetData(2, 1, value, text), 3);
    EXPECT_EQ(text, QStringLiteral("Lan\r\nMai"));
    EXPECT_EQ(Obj<TDGObjKeyControl>(QStringLiteral("Pad"))->Regions().size(), 2u);
    EXPECT_EQ(Obj<TDGObjExternal>(QStringLiteral("Host"))->ExternalID(), 12);
}

// The records of tests/data, as a scene file stores them (they seed the
// fuzzer too), each with a setting of its kind.
TEST_F(ScriptHelperRecords, StoredRecordsReadWithTheirSettingsAndCutOnesFail)
{
    Solid(60, 20);
    // No builder is passed, so the test places no objects of its own; the stored records supply
    // them.
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char16_t* Name;
        // Compared with whole property lines, so the spelling counts: a zoom listed as 2.5 would
        // not match "Zoom:2.50".
        const char* Line;
    } rows[] = {
        {"timer.bin", TDGObjTimer::Kind, u"Gio", "Interval:30"},
        {"string_list.bin", TDGStringList::Kind, u"Danh", "SepChar:;"},
        {"zoomer.bin", TDGObjZoomer::Kind, u"Kinh", "Zoom:2.50"},
        {"key_control.bin", TDGObjKeyControl::Kind, u"Phim", "Region:40,0,60,20\t2"},
        {"external.bin", TDGObjExternal::Kind, u"Ngoai", "NameID:7"},
        {"data_table.bin", TDGObjDataTable::Kind, u"Bang",
         "Data:\\1=0:Diem\\2=1:Ten\x1b\\1=9.50\\2=Lan\x01_Mai\x1b"},
    };
    for (const auto& row : rows) {
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QStringLiteral("interactive_records/") + QString::fromLatin1(row.File), row.Kind,
                               QString::fromUtf16(row.Name));
        // A record that cannot be read ends the test here, so the rows after it are not tried.
        ASSERT_TRUE(obj) << row.File;
        EXPECT_TRUE(PropLinesOf(*obj).contains(QString::fromLatin1(row.Line))) << row.File;
    }
}

// Follows one script from the timer into two other objects. The first RaiseEvent reports the
// item's data and the timer's own Active, the second a table cell and the row of a value.
TEST_F(ScriptHelperRecords, ATimersScriptFillsAListAndReadsATableOnceItsIntervalHasPassed)
{
    Load([&](TDGScene& scene) {
        TDGObjTimer& timer = Place<TDGObjTimer>(scene, QStringLiteral("Timer"));
        timer.SetPropFromText(u"Interval", u"3");
        On(timer, msUser,
           "AddItem List \"pear\", 7\n"
           "RaiseEvent List ITEMDATA(GETOBJECT(\"List\"), 0), THIS.Active\n"
           "RaiseEvent Table GETTABLEDATA(GETOBJECT(\"Table\"), \"diem\", 1), "
           "INDEXOF(GETOBJECT(\"Table\"), 1, 9.5)");
        Place<TDGStringList>(scene, QStringLiteral("List"));
        // Rows count from 1 below the heading, so row 1 holds 4 and row 2 holds 9.50. The script
        // asks for "diem" and for 9.5: the heading matches without regard to case, and the value
        // as a number.
        Place<TDGObjDataTable>(scene, QStringLiteral("Table"))
            .SetPropFromText(u"Data", u"\\1=0:Diem\x1b\\1=4\x1b\\1=9.50\x1b");
    });
    Play();
    Set(*Obj<TDGObjBase>(QStringLiteral("Timer")), pnActive, 1);
    // Two frames fall short of the interval of 3, so nothing may be reported yet; the next three
    // bring the total to five, past it.
    Frames(2);
    EXPECT_TRUE(Reports.isEmpty());
    Frames(3);
    // 7 is the data of the new item and 0 is THIS.Active: the timer already reads as inactive
    // while its script runs. 4 is the cell of row 1, and 2 the row where 9.5 was found.
    EXPECT_EQ(Reports, QStringList({"List 7 0", "Table 4 2"}));
    EXPECT_EQ(Obj<TDGStringList>(QStringLiteral("List"))->Count(), 1);
}

}  // namespace
}  // namespace kv::test
