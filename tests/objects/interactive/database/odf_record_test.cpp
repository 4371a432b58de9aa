// The database object's record and clone through the scene's writer and
// factory (apart from the table tests: the scene's header and the table
// component's cannot meet in one file).
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/kind_harness.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct DatabaseObjectRecord : TKindHarness {
    DatabaseObjectRecord() : TKindHarness(&registerInteractiveObjects) {}
};

TEST_F(DatabaseObjectRecord, ThePathsNamesAndReadOnlyGoThroughTheRecordAndTheClone)
{
    Load([&](TDGScene& scene) {
        TDGObjODF& odf = Place<TDGObjODF>(scene, QStringLiteral("DB"));
        odf.SetPropFromText(u"Path", u"tables");
        odf.SetPropFromText(u"Filename", u"Bai 1\\toan.odf");
        odf.SetPropFromText(u"IdxPath", u"idx");
        odf.SetPropFromText(u"IdxFile", u"toan.idx");
        odf.SetPropFromText(u"ReadOnly", u"0");
    });
    TDGObjODF* odf = Obj<TDGObjODF>(QStringLiteral("DB"));
    ASSERT_TRUE(odf);
    EXPECT_EQ(odf->ODFPath(), QStringLiteral("tables"));
    EXPECT_EQ(odf->Filename(), QStringLiteral("Bai 1\\toan.odf"));
    EXPECT_EQ(odf->IndexPath(), QStringLiteral("idx"));
    EXPECT_EQ(odf->IndexFilename(), QStringLiteral("toan.idx"));
    EXPECT_FALSE(odf->ReadOnly());
    EXPECT_EQ(odf->ID(), -1);
    ExpectRecordRoundTrip(*odf);
    ExpectCloneKeeps(*odf);
}

}  // namespace
}  // namespace kv::test
