#include "database/formula/odf_formula.h"
#include "database/index/odf_filter.h"
#include "database/index/table_index_ops.h"
#include "database/search/search_fixture.h"
#include "database/search/search_state.h"
#include "database/search/table_find.h"
#include "database/table/log_lines.h"
#include "database/table/odf_field.h"

#include <QDate>

namespace kv {
namespace {

// A table of pupils: NAME, AGE, OK (logical), BORN (date), PRICE (real).
class FormulaTable : public test::TableFixture {
protected:
    void SetUp() override
    {
        pupils_ = MakeTable("pupils.odf",
                            {{ftAnsiString, "NAME", 12},
                             {ftLongInt, "AGE"},
                             {ftLogical, "OK"},
                             {ftDate, "BORN"},
                             {ftReal, "PRICE", 0, 2},
                             {ftMemo, "NOTE"}});
        struct Row {
            const char* name;
            int age;
            bool ok;
            QDate born;
            double price;
        };
        const Row rows[] = {{"An", 5, true, QDate(2019, 5, 1), 1},
                            {"Lan", 12, false, QDate(), 2},
                            {"lan", 20, true, QDate(2004, 1, 9), 3}};
        for (const Row& r : rows) {
            pupils_->AppendBlank();
            pupils_->SetStringValue(u"NAME", QString::fromUtf8(r.name));
            pupils_->SetFl(u"AGE", r.age);
            pupils_->SetFlog(u"OK", r.ok);
            TODFDate born;
            born.FromDate(r.born);
            pupils_->SetFd(u"BORN", born);
            pupils_->SetFr(u"PRICE", r.price);
        }
        pupils_->Go(1);
    }

    // Parses and evaluates in one step on the table's current record; without a table given, the
    // pupils are used. The tree is gone when this returns, so tests that evaluate one formula
    // twice call the parser themselves.
    TFormulaValue Eval(const QString& text, TODFFile* table = nullptr)
    {
        return ParseODFFormula(table ? table : pupils_.get(), text)->Value();
    }

    std::unique_ptr<TODFFile> pupils_;
};

TEST_F(FormulaTable, FieldsReadTheCurrentRecord)
{
    struct Case {
        uint32_t record;
        const char* formula;
        uint8_t type;
        double value;
        const char* text = "";
    };
    const Case cases[] = {
        {1, "NAME", vtText, 0, "An"},
        {1, "name+'!'", vtText, 0, "An!"},
        {2, "AGE*2", vtNumber, 24},
        {1, "OK", vtNumber, -1},  // a true logical field reads -1
        {1, "OK=1", vtLogical, 0},
        {1, "OK#0", vtLogical, 1},
        {2, "OK", vtNumber, 0},
        {2, "AGE>=10&AGE<=12", vtLogical, 1},
        {3, "AGE>=10&AGE<=12", vtLogical, 1},  // ((1 & 20) <= 12)
        {3, "(AGE>=10)&(AGE<=12)", vtLogical, 0},
        {1, "PRICE+0.5", vtNumber, 1.5},
        {1, "YEAR(BORN)", vtNumber, 2019},
        {1, "BORN>STRDATE('1/1/2010')", vtLogical, 1},
        {2, "BORN", vtNone, 0},  // an empty date has no value
        {2, "BORN#STRDATE('1/1/2010')", vtLogical, 0},
        {2, "YEAR(BORN)", vtNumber, 0},
        {1, "NOTE", vtText, 0, "(None)"},
        {1, "NOSUCH", vtNumber, 0},
        {1, "RECCOUNT", vtNumber, 0},  // without parentheses a field name
        {1, "RECCOUNT()", vtNumber, 3},
        {2, "RECNO()", vtNumber, 2},
        {1, "PUPILS.AGE+1", vtNumber, 6},
        {1, "NOSUCHTABLE.AGE", vtNumber, 5},  // an unknown qualifier means the own table
        {1, ".AGE", vtNumber, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        pupils_->Go(c.record);
        const TFormulaValue v = Eval(QString::fromUtf8(c.formula));
        EXPECT_EQ(v.type, c.type);
        EXPECT_DOUBLE_EQ(v.value, c.value);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text));
    }
}

TEST_F(FormulaTable, FieldsOfOtherOpenTablesBySlotOrName)
{
    auto prices = MakeColumn<int>("Prices.v2.odf", {ftLongInt, "AGE"}, {40, 50});
    prices->Go(2);
    auto other = MakeColumn<int>("other.odf", {ftLongInt, "X"}, {7});
    const QString slot = prices->AliasName();  // "A" and the slot number
    ASSERT_TRUE(slot.startsWith(u'A'));
    EXPECT_EQ(Eval(slot + ".AGE").value, 50);
    EXPECT_EQ(Eval("prices.AGE").value, 50);  // the name before its first "."
    EXPECT_EQ(Eval("AGE", prices.get()).value, 50);
    EXPECT_EQ(Eval("A39.AGE").value, 5);                    // an empty slot means the own table
    EXPECT_EQ(Eval(other->AliasName() + ".AGE").value, 0);  // no such field there

    // A find formula kept after the other table closed reads 0 from it.
    EXPECT_EQ(Find(*pupils_, slot + ".AGE=50"), 1u);
    prices.reset();
    EXPECT_EQ(FindNext(*pupils_), 0u);
    pupils_->Go(1);
    EXPECT_EQ(Eval(slot + ".AGE").value, 5);  // the slot is empty again: the own table
}

TEST_F(FormulaTable, SumVisitsEveryRecordAndComesBack)
{
    pupils_->Go(2);
    const TFormulaValue v = Eval("SUM(PRICE)");
    EXPECT_EQ(v.type, vtNumber);
    EXPECT_DOUBLE_EQ(v.value, 6);
    EXPECT_EQ(pupils_->RecNo(), 2u);
    // Reading a field checks that the record's contents came back along with its number; the last
    // record visited holds lan in small letters.
    EXPECT_EQ(pupils_->GetStringValue(u"NAME"), "Lan");
    EXPECT_DOUBLE_EQ(Eval("SUM(AGE)/RECCOUNT()").value, 37.0 / 3);
    EXPECT_DOUBLE_EQ(Eval("SUM(1)+SUM(AGE)").value, 40);
}

TEST_F(FormulaTable, ASumInsideASumIsComputed)
{
    pupils_->Go(2);
    // The inner sum gives 3 on each of three records.
    EXPECT_DOUBLE_EQ(Eval("SUM(SUM(1))").value, 9);
    EXPECT_DOUBLE_EQ(Eval("SUM(AGE+SUM(SUM(AGE)))").value, 37 + 3 * 3 * 37);
    // The inner sum must put the table back before the outer PRICE is read: 6*1 + 6*2 + 6*3 = 36.
    // If it stayed on the last record, each term would be 6*3 and the total 54.
    EXPECT_DOUBLE_EQ(Eval("SUM(SUM(PRICE)*PRICE)").value, 36);
    EXPECT_EQ(pupils_->RecNo(), 2u);
}

// Forty sums inside each other would visit the three records 3^40 times: the
// evaluation stops when its budget of visits is spent, says so in the log,
// and gives no value; the next evaluation has its budget again.
TEST_F(FormulaTable, ARunawayFormulaStopsWithALogLine)
{
    const auto tree =
        ParseODFFormula(pupils_.get(), QString("SUM(").repeated(40) + "1" + QString(")").repeated(40));
    pupils_->Go(2);
    test::TLogLines log("kv.tables");
    const TFormulaValue stopped = tree->Value(1000);
    EXPECT_EQ(stopped.type, vtNone);
    EXPECT_EQ(log.Lines(), QStringList("pupils.odf: a formula was stopped after 1000 record visits"));
    EXPECT_EQ(pupils_->RecNo(), 2u);
    // 3 visits of the outer sum, 9 of the middle one and 27 of the inner one.
    const auto three = ParseODFFormula(pupils_.get(), u"SUM(SUM(SUM(1)))");
    // The three levels need 3 + 9 + 27 = 39 visits, so a budget of 39 is just enough and 38 falls
    // one short.
    EXPECT_EQ(three->Value(39).value, 27);
    EXPECT_EQ(three->Value(38).type, vtNone);
    // One line for each stopped evaluation; the one that fitted its budget logged nothing.
    EXPECT_EQ(log.Lines().size(), 2);
}

TEST_F(FormulaTable, FormulasNeverWriteTheTable)
{
    const QByteArray before = pupils_->GetWholeFile();
    // REPLACE in a formula builds a new text and = compares, so neither touches the field it
    // names, unlike the Replace function used further down.
    for (const char* f : {"SUM(AGE)", "REPLACE('X',NAME,1)", "IIF(OK,NAME,AGE)", "NAME='Lan'"})
        Eval(QString::fromUtf8(f));
    // Flushed first, so that a change still held in memory would show in the bytes compared next.
    pupils_->Flush();
    EXPECT_EQ(pupils_->GetWholeFile(), before);
}

TEST_F(FormulaTable, FindAndFindNextWalkTheMatches)
{
    EXPECT_EQ(Find(*pupils_, u"AGE>10"), 2u);
    EXPECT_EQ(pupils_->RecNo(), 2u);
    EXPECT_EQ(FindNext(*pupils_), 3u);
    EXPECT_EQ(FindNext(*pupils_), 0u);
    EXPECT_EQ(Find(*pupils_, u"NAME='Lan'"), 2u);  // with case
    EXPECT_EQ(FindNext(*pupils_), 0u);
    EXPECT_EQ(Find(*pupils_, u"NAME"), 0u);  // a text never answers
    EXPECT_EQ(pupils_->RecNo(), 1u);
    EXPECT_EQ(Find(*pupils_, u"LEFT(NAME)"), 0u);                // no value on any record
    EXPECT_EQ(Find(*pupils_, u"BORN<STRDATE('1/1/2010')"), 3u);  // the empty date matches nothing
    EXPECT_EQ(Find(*pupils_, u"YEAR(BORN)<2010"), 2u);           // but its year is 0
    EXPECT_EQ(Find(*pupils_, u"BORN>0"), 1u);
    EXPECT_EQ(FindNext(*pupils_), 3u);
    auto empty = MakeTable("empty.odf", {{ftLongInt, "N"}});
    EXPECT_EQ(Find(*empty, u"1"), 0u);
    EXPECT_EQ(FindNext(*empty), 0u);
}

TEST_F(FormulaTable, FindWorksThroughAFilter)
{
    auto filter = TODFFilter::CreateMemory();
    // The order of writing is the order of the filtered table: position 1 is record 3, aged 20,
    // and position 2 is record 1, aged 5. Find therefore answers 2, a position in the filter and
    // not a record number.
    filter->Write(3);
    filter->Write(1);
    filter->Finish();
    SetFilterTo(*pupils_, std::move(filter));
    EXPECT_EQ(Find(*pupils_, u"AGE<10"), 2u);
    EXPECT_EQ(Eval("RECCOUNT()").value, 2);
}

TEST_F(FormulaTable, ReplaceWritesWhatTheFieldCanTake)
{
    std::vector<uint32_t> progress;
    // Called for every record visited, including the one that the condition skips. It stays set
    // for the later replacements in this test, so the vector it captures has to outlive them.
    pupils_->SearchState().OnProgress = [&](TODFFile*, uint32_t k) { progress.push_back(k); };
    // Returns how many records were written. The condition picks those where OK is true, records 1
    // and 3; an empty condition, as used below, picks all.
    EXPECT_EQ(Replace(*pupils_, u"AGE", u"AGE+0.5", u"OK"), 2u);
    EXPECT_EQ(progress, (std::vector<uint32_t>{1, 2, 3}));
    pupils_->Go(1);
    EXPECT_EQ(pupils_->GetFl(u"AGE"), 6);  // 5.5 rounds to the even 6
    pupils_->Go(2);
    EXPECT_EQ(pupils_->GetFl(u"AGE"), 12);
    pupils_->Go(3);
    EXPECT_EQ(pupils_->GetFl(u"AGE"), 20);  // 20.5 rounds to the even 20

    EXPECT_EQ(Replace(*pupils_, u"BORN", u"'x'", {}), 0u);  // a text into a date field
    EXPECT_EQ(Replace(*pupils_, u"NOSUCH", u"1", {}), 0u);
    EXPECT_EQ(Replace(*pupils_, u"NAME", u"NAME+'.'", u"AGE>10"), 2u);
    EXPECT_EQ(Replace(*pupils_, u"BORN", u"STRDATE('2/3/2001')", u"RECNO()=2"), 1u);
    // All three records are written, also where the result is false: the ages are now 6, 12 and
    // 20.
    EXPECT_EQ(Replace(*pupils_, u"OK", u"AGE>10", {}), 3u);
    pupils_->Go(2);
    EXPECT_EQ(pupils_->GetStringValue(u"NAME"), "Lan.");
    // The month comes first in the text, so 2/3/2001 is the third of February.
    EXPECT_EQ(pupils_->GetFd(u"BORN").ToDate(), QDate(2001, 2, 3));
    EXPECT_TRUE(pupils_->GetFlog(u"OK"));
}

TEST_F(FormulaTable, ReplaceWorksOnATableOpenedWithShareFlags)
{
    pupils_.reset();
    for (uint16_t mode : {uint16_t(odfOpenReadWrite | odfShareDenyNone),
                          uint16_t(odfOpenReadWrite | odfShareDenyWrite), uint16_t(odfOpenReadWrite)}) {
        TODFFile table(Path("pupils.odf"), mode);
        ASSERT_EQ(table.State(), odfOk);
        EXPECT_EQ(Replace(table, u"AGE", u"AGE+1", {}), 3u);
    }
    TODFFile readOnly(Path("pupils.odf"), odfOpenRead | odfShareDenyNone);
    EXPECT_EQ(Replace(readOnly, u"AGE", u"AGE+1", {}), 0u);
    readOnly.Go(3);
    EXPECT_EQ(readOnly.GetFl(u"AGE"), 23);
}

TEST_F(FormulaTable, ReplaceIntoCharacterAndWideFields)
{
    auto table = MakeTable("c.odf", {{ftChar, "C"}, {ftWideString, "W", 8}});
    table->AppendBlank();
    // A character field takes the first character of a longer text, and the record still counts as
    // written.
    EXPECT_EQ(Replace(*table, u"C", u"'xy'", {}), 1u);
    EXPECT_EQ(Replace(*table, u"W", u"VUPPER('đường')", {}), 1u);
    EXPECT_EQ(table->GetFc(u"C"), 'x');
    EXPECT_EQ(table->GetFu(u"W"), u"ĐƯỜNG"_qs);
}

}  // namespace
}  // namespace kv
