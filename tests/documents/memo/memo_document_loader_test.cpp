/*
 * Loads a record's memo into a document view and checks, by comparing markup, which of three
 * outcomes follows: the memo's document, a cleared view or an untouched one. The fixture builds a
 * small memo table in a temporary folder and hands it to a component, so a test that loads through
 * that component calls Make first. Before a load that should clear or keep the view, a two-line
 * document is shown, as an already blank view could not tell the outcomes apart.
 */
#include "documents/memo/memo_document_loader.h"

#include "database/table/odf_obj.h"
#include "documents/memo/memo_table.h"
#include "documents/view/view_fixture.h"
#include "graphics/image/zlib_buffer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A document stream of count lines, as the view writes it.
QByteArray Stream(int count)
{
    const auto view = NewView();
    view->SetFormatText(Lines(count));
    return view->SaveData();
}

// A table with a memo field M and a number N, one record per memo, taken
// over by a component; and a view that shows a document of its own first,
// so that a load, a clearing and an untouched view tell apart.
struct MemoDocumentLoader : ::testing::Test {
    // A failed ASSERT in here returns from Make alone, and the test body that called it still goes
    // on.
    void Make(const std::vector<std::pair<QByteArray, uint16_t>>& memos)
    {
        auto table = NewMemoTable(dir.filePath(QStringLiteral("m.odf")), memos);
        component.SetODF(std::move(table));
        ASSERT_TRUE(component.Active());
        view->SetFormatText(Lines(2));
        before = view->FormatText();
    }
    // The expected markup comes from a fresh view that was cleared, so it follows whatever Clear
    // leaves behind instead of a string written out here.
    QString Cleared() const
    {
        const auto blank = NewView();
        blank->Clear();
        return blank->FormatText();
    }

    // Members are destroyed in reverse order, so the component that took over the table goes
    // before the folder holding the table's file.
    QTemporaryDir dir;
    TODFObj component;
    std::unique_ptr<TDocumentView> view = NewView();
    QString before;
};

TEST_F(MemoDocumentLoader, OnlyTheDocumentKindsLoadAndEveryOtherMemoClearsTheView)
{
    const QByteArray doc = Stream(5);
    const struct {
        const char* name;
        QByteArray bytes;
        uint16_t kind;
        bool loads;
    } cases[] = {
        {"formatted text, stored as it is", doc, mkFmtText, true},
        {"data, compressed", ZCompressBuffer(doc), mkData, true},
        {"compressed formatted text", ZCompressBuffer(doc), mkCfText, true},
        {"plain text", doc, mkText, false},
        {"Unicode text", doc, mkUnicode, false},
        {"a picture", doc, mkPng, false},
        {"a compressed kind that does not inflate", doc, mkCfText, false},
        {"no memo", QByteArray(), mkFmtText, false},
    };
    // The records are appended in the order of the cases, so case i is record i + 1.
    std::vector<std::pair<QByteArray, uint16_t>> memos;
    for (const auto& c : cases)
        memos.emplace_back(c.bytes, c.kind);
    Make(memos);
    // The expected document goes in uncompressed through SetData, whatever kind the memo has, so
    // the compressed kinds must inflate to the same bytes.
    const auto expected = NewView();
    expected->SetData(doc);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Shown afresh for each case, so that the result of the case before cannot pass for this
        // one.
        view->SetFormatText(Lines(2));
        LoadMemoToDocumentView(component, int32_t(i + 1), *view, u"M");
        EXPECT_EQ(view->FormatText(), cases[i].loads ? expected->FormatText() : Cleared());
    }
}

TEST_F(MemoDocumentLoader, AFieldThatIsNoMemoOrIsMissingClearsTheView)
{
    Make({{Stream(3), mkFmtText}});
    // N exists but holds a number; X is no field of the table.
    for (const char16_t* field : {u"N", u"X"}) {
        view->SetFormatText(Lines(2));
        LoadMemoToDocumentView(component, 1, *view, field);
        EXPECT_EQ(view->FormatText(), Cleared());
    }
}

TEST_F(MemoDocumentLoader, ARecordOutsideTheTableClearsTheViewAndLeavesTheTableWhereItWas)
{
    Make({{Stream(3), mkFmtText}, {Stream(4), mkFmtText}});
    TODFFile& table = *component.ODF();
    // The table is put on its last record, so that a load that moves it and does not move it back
    // shows up in RecNo.
    ASSERT_TRUE(table.Go(2));
    // Records count from 1, so 0 lies just before the first of the two and 3 just past the last.
    for (const int32_t recNo : {0, -1, 3, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(recNo);
        view->SetFormatText(Lines(2));
        LoadMemoToDocumentView(component, recNo, *view, u"M");
        EXPECT_EQ(view->FormatText(), Cleared());
        EXPECT_EQ(table.RecNo(), 2u);
    }
}

TEST_F(MemoDocumentLoader, AnInactiveComponentLeavesTheViewAsItWas)
{
    // No table was ever handed to this component. Unlike a bad field or record number, that keeps
    // the shown document.
    TODFObj inactive;
    view->SetFormatText(Lines(2));
    const QString shown = view->FormatText();
    LoadMemoToDocumentView(inactive, 1, *view, u"M");
    EXPECT_EQ(view->FormatText(), shown);
}

// A few kilobytes of zeros that claim more than any document may hold
// inflate to nothing, however much they would make.
TEST_F(MemoDocumentLoader, ACompressedMemoPastTheCeilingLoadsNothing)
{
    // One byte more than MaxDocumentBytes, the smallest size that has to be refused.
    const QByteArray bomb = ZCompressBuffer(QByteArray(qsizetype(MaxDocumentBytes) + 1, '\0'));
    // The packed memo stays under 1 MiB, so the stored size alone gives no hint of the inflated
    // one.
    ASSERT_LT(bomb.size(), 1 << 20);
    Make({{bomb, mkCfText}});
    LoadMemoToDocumentView(component, 1, *view, u"M");
    EXPECT_EQ(view->FormatText(), Cleared());
}

TEST_F(MemoDocumentLoader, TheSameRecordTwiceGivesTheSameDocumentFromTheTop)
{
    Make({{Stream(60), mkFmtText}});
    LoadMemoToDocumentView(component, 1, *view, u"M");
    const QString first = view->FormatText();
    // The sixty lines must be taller than the view, or there would be nothing to scroll and the
    // return to the top would prove nothing.
    ASSERT_GT(view->MaxScroll(), 0);
    view->SetOriginY(100);
    ASSERT_EQ(view->Viewport().y(), 100);
    LoadMemoToDocumentView(component, 1, *view, u"M");
    EXPECT_EQ(view->FormatText(), first);
    EXPECT_EQ(view->Viewport().y(), 0);
}

}  // namespace
}  // namespace kv::test
