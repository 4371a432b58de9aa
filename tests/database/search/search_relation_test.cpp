#include "database/index/table_index_ops.h"
#include "database/search/search_fixture.h"
#include "database/search/search_state.h"
#include "database/search/table_relation.h"
#include "database/table/odf_field.h"

namespace kv {
namespace {

class SearchRelation : public test::TableFixture {};

TEST_F(SearchRelation, RelatedTableFollowsTheMasterKey)
{
    auto master = MakeColumn<int>("m.odf", {ftLongInt, "KEY"}, {30, 10, 99, 20});
    auto related = MakeColumn<int>("r.odf", {ftLongInt, "KEY"}, {20, 30, 10});
    ASSERT_EQ(IndexOn(*related, u"KEY", Path("r.idx"), 0), 0);  // 10 20 30
    ASSERT_TRUE(SetRelation(*master, related.get(), u"key"));
    struct Step {
        uint32_t master, relatedPosition;
    };
    for (const Step& s : {Step{1, 3}, Step{2, 1}, Step{3, 3}, Step{4, 2}}) {
        SCOPED_TRACE(s.master);
        master->Go(s.master);
        EXPECT_EQ(related->RecNo(), s.relatedPosition);
        if (s.master != 3) {
            EXPECT_EQ(related->GetFl(u"KEY"), master->GetFl(u"KEY"));
        }
    }
    // Moving without write-back does not run the relation.
    related->Go(1);
    master->GoWithoutUpdate(1);
    EXPECT_EQ(related->RecNo(), 1u);
    ASSERT_TRUE(SetRelation(*master, nullptr, u"KEY"));
    master->Go(4);
    EXPECT_EQ(related->RecNo(), 1u);
}

TEST_F(SearchRelation, RefusedWithoutTheSameFieldInBoth)
{
    auto master = MakeColumn<int>("m.odf", {ftLongInt, "KEY"}, {1});
    auto words = MakeColumn<int>("w.odf", {ftWord, "KEY"}, {1});
    auto other = MakeColumn<int>("o.odf", {ftLongInt, "ID"}, {1});
    EXPECT_FALSE(SetRelation(*master, words.get(), u"KEY"));
    EXPECT_FALSE(SetRelation(*master, other.get(), u"KEY"));
    EXPECT_TRUE(SetRelation(*master, other.get(), u""));
}

TEST_F(SearchRelation, RealKeysMatchToTheNearestThousand)
{
    // Relations over reals have always counted values closer than 500 as
    // equal; stored scenes may rely on it.
    auto master = MakeColumn<double>("m.odf", {ftFloat, "V"}, {1400, 2600, 550, 50});
    auto related = MakeColumn<double>("r.odf", {ftFloat, "V"}, {1000, 3000, 9000});
    ASSERT_TRUE(SetRelation(*master, related.get(), u"V"));
    master->Go(1);
    EXPECT_EQ(related->RecNo(), 1u);
    master->Go(2);
    EXPECT_EQ(related->RecNo(), 2u);
    master->Go(3);
    EXPECT_EQ(related->RecNo(), 1u);
    master->Go(4);
    EXPECT_EQ(related->RecNo(), 3u);  // 950 away from 1000: no match, the last record
}

TEST_F(SearchRelation, TextAndUncomparableKeys)
{
    auto master = MakeColumn<QString>("m.odf", {ftAnsiString, "K", 8}, {"b", "B"});
    auto related = MakeColumn<QString>("r.odf", {ftAnsiString, "K", 8}, {"B", "a", "b"});  // in code order
    ASSERT_TRUE(SetRelation(*master, related.get(), u"K"));
    master->Go(1);
    EXPECT_EQ(related->RecNo(), 3u);
    master->Go(2);
    EXPECT_EQ(related->RecNo(), 1u);

    auto flags = MakeColumn<bool>("f.odf", {ftLogical, "F"}, {true});
    auto flagged = MakeColumn<bool>("g.odf", {ftLogical, "F"}, {true, true});
    ASSERT_TRUE(SetRelation(*flags, flagged.get(), u"F"));
    flags->Go(1);
    EXPECT_EQ(flagged->RecNo(), 2u);  // logical keys never match: the last record
}

TEST_F(SearchRelation, CyclesEndAndGoneTablesDropOut)
{
    auto a = MakeColumn<int>("a.odf", {ftLongInt, "K"}, {1, 2});
    auto b = MakeColumn<int>("b.odf", {ftLongInt, "K"}, {1, 2});
    // Tables that follow each other, or one that follows itself, make no
    // sense, but moving them ends.
    ASSERT_TRUE(SetRelation(*a, b.get(), u"K"));
    ASSERT_TRUE(SetRelation(*b, a.get(), u"K"));
    a->Go(2);
    b->Go(1);
    ASSERT_TRUE(SetRelation(*a, a.get(), u"K"));
    a->Go(1);
    ASSERT_TRUE(SetRelation(*b, nullptr, u""));
    ASSERT_TRUE(SetRelation(*a, b.get(), u"K"));
    a->Go(2);
    EXPECT_EQ(b->RecNo(), 2u);
    b.reset();
    a->Go(1);  // the relation that pointed at b went with it
    EXPECT_EQ(a->RecNo(), 1u);
}

TEST_F(SearchRelation, ARelationBackNeverMovesTheTableThatMoved)
{
    // Both follow each other; the table moved by the caller stays on the
    // record it was sent to, even among equal keys.
    auto a = MakeColumn<int>("a.odf", {ftLongInt, "K"}, {1, 2, 2, 2, 3});
    auto b = MakeColumn<int>("b.odf", {ftLongInt, "K"}, {1, 2, 3});
    ASSERT_TRUE(SetRelation(*a, b.get(), u"K"));
    ASSERT_TRUE(SetRelation(*b, a.get(), u"K"));
    a->Go(4);
    EXPECT_EQ(a->RecNo(), 4u);
    EXPECT_EQ(b->RecNo(), 2u);
    b->Go(3);
    EXPECT_EQ(b->RecNo(), 3u);
    EXPECT_EQ(a->RecNo(), 5u);
}

}  // namespace
}  // namespace kv
