/*
 * Opens a table through the component TODFObj, with its folder given by a path alias, and checks
 * that the index and the compare event reach the table. SetUp stores the records c, a, b and their
 * index under Data. The tests name the index file before opening or on an open table, and a search
 * shows whether it took hold, since without an index the answer is 0.
 */
#include "database/index/table_index_ops.h"
#include "database/search/search_fixture.h"
#include "database/search/table_seek.h"
#include "database/table/odf_field.h"
#include "database/table/odf_obj.h"
#include "graphics/files/path_alias.h"

#include <QDir>

namespace kv {
namespace {

class SearchComponent : public test::TableFixture {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkdir("Data");
        alias.SetPath(dir.path());
        alias.SetSubPath(QStringLiteral("Data"));
        auto table = MakeColumn<QString>("Data/names.odf", {ftAnsiString, "NAME", 10}, {"c", "a", "b"});
        ASSERT_EQ(IndexOn(*table, u"NAME", Path("Data/names.idx"), 0), 0);
    }

    TPathAlias alias;
};

TEST_F(SearchComponent, OpeningAppliesTheIndexFileFromTheAliasFolder)
{
    for (bool inMemory : {false, true}) {
        TODFObj component;
        component.SetAlias(&alias);
        component.SetFilename("names.odf");
        component.SetIndexFilename("elsewhere/names.idx");  // the folder is dropped
        component.SetIndexInMemory(inMemory);
        component.SetActive(true);
        ASSERT_TRUE(component.Active());
        EXPECT_EQ(component.ODF()->Reccount(), 3u);
        // The first stored record is c, so reading a here means the index was in use as soon as
        // the table opened.
        EXPECT_EQ(component.ODF()->GetStringValue(u"NAME"), "a");
        EXPECT_EQ(Seek(*component.ODF(), u"c"), 3);
    }
}

TEST_F(SearchComponent, IndexFileSetOnAnOpenTableAndEventsPassedOn)
{
    TODFObj component;
    component.SetAlias(&alias);
    component.SetFilename("names.odf");
    component.SetActive(true);
    EXPECT_EQ(Seek(*component.ODF(), u"c"), 0);  // no index yet
    component.SetIndexFilename("names.idx");
    EXPECT_EQ(Seek(*component.ODF(), u"c"), 3);
    int calls = 0;
    component.SetOnStrComp([&](TODFFile*, QByteArrayView st1, QByteArrayView st2, int32_t& r) {
        ++calls;
        r = st1.toByteArray().compare(st2);
    });
    EXPECT_EQ(SeekAnsi(*component.ODF(), "b"), 2);
    EXPECT_GT(calls, 0);
    // A reopened table gets the events again.
    component.SetOpenMode(omReadWrite);
    // Counting from 0 again makes sure that the calls come from the reopened table.
    calls = 0;
    EXPECT_EQ(SeekAnsi(*component.ODF(), "a"), 1);
    EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace kv
