/*
 * Runs one table of edits against two holders of text ranges, so that links and marks cannot drift
 * apart in how they follow the text. Links are reached indirectly, by inserting into or deleting
 * from a real buffer. Marks need no document and are told the index and the signed length through
 * UpdateAt. Both tests compare the surviving range with the same expected numbers.
 */
#include "documents/document_fixture.h"
#include "documents/model/document_marks.h"

#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;

// Links follow the text through the buffer's edits, marks through the
// view's calls of UpdateAt: both by one rule.
struct TRangeCase {
    // The name is printed when a case fails. When kept is false, newStart and newEnd are not
    // looked at.
    const char* name;
    int start, end;    // the range, inclusive
    int index, delta;  // delta characters inserted at index, or -delta removed there
    bool kept;
    int newStart, newEnd;
};

// Ends are inclusive, which decides the border cases. Removing 5 characters at 8 takes 8 to 12, so
// the old 13 and 14 remain and slide to 8 and 9. An insertion at 10 pushes the first character
// itself, yet the start stays at 10 and the range widens to 17.
const TRangeCase RangeCases[] = {
    {"insertion inside widens", 10, 14, 12, 3, true, 10, 17},
    {"insertion at the first character widens", 10, 14, 10, 3, true, 10, 17},
    {"insertion before moves", 10, 14, 9, 3, true, 13, 17},
    {"insertion right after leaves", 10, 14, 15, 3, true, 10, 14},
    {"removal of the whole range frees it", 10, 14, 10, -5, false, 0, 0},
    {"removal around the range frees it", 10, 14, 8, -9, false, 0, 0},
    {"removal across the start keeps the rest from the removal's start", 10, 14, 8, -5, true, 8, 9},
    {"removal across the end keeps the part before it", 10, 14, 12, -5, true, 10, 11},
    {"removal inside shrinks", 10, 14, 11, -2, true, 10, 12},
    {"removal of the first character", 10, 14, 10, -1, true, 10, 13},
    {"removal of the last character", 10, 14, 14, -1, true, 10, 13},
    {"removal before moves", 10, 14, 2, -3, true, 7, 11},
    {"removal after leaves", 10, 14, 20, -3, true, 10, 14},
    {"one character survives an insertion elsewhere", 10, 10, 30, 4, true, 10, 10},
    {"one character survives a removal elsewhere", 10, 10, 30, -4, true, 10, 10},
    {"one character survives a removal right after it", 10, 10, 11, -1, true, 10, 10},
    {"one character moves with an insertion before it", 10, 10, 5, 2, true, 12, 12},
    {"one character widens with an insertion at it", 10, 10, 10, 2, true, 10, 12},
    {"one character goes with its removal", 10, 10, 10, -1, false, 0, 0},
    {"one character at the start goes with its removal", 0, 0, 0, -1, false, 0, 0},
};

TEST(RangeUpdates, LinksFollowTheBuffersEdits)
{
    for (const TRangeCase& c : RangeCases) {
        // The edits stay below index 34, so 40 characters are enough for no removal to be cut
        // short by the end of the text.
        const auto info = NewDocument(QString(40, u'a'));
        info->eiLinks->SetHyperLinkAt(c.start, c.end, u"L", 1, {});
        info->eiLinks->SetHyperLinkAt(38, 39, u"far", 2, {});  // an edit elsewhere for it, or none
        TEditorBuffer& b = *info->eiBuffers;
        ASSERT_TRUE(c.delta > 0 ? b.InsertChar(QString(c.delta, u'b'), 0, c.index)
                                : b.DeleteChar(c.index, -c.delta))
            << c.name;
        const TLinkItem* link = info->eiLinks->GetItems(0);
        // Once the tested link is freed, the far link moves up to index 0. The text therefore has
        // to be compared; a null check alone would not notice the removal.
        ASSERT_EQ(link && link->Text() == u"L", c.kept) << c.name;
        if (c.kept) {
            EXPECT_EQ(link->Info().ikStart, c.newStart) << c.name;
            EXPECT_EQ(link->Info().ikEnd, c.newEnd) << c.name;
        }
    }
}

TEST(RangeUpdates, MarksFollowTheSameRule)
{
    for (const TRangeCase& c : RangeCases) {
        TDocumentMarks marks;
        marks.SetMarkAt(uint32_t(c.start), uint32_t(c.end));
        marks.UpdateAt(c.index, c.delta);
        // The list holds a single mark, so its count alone tells whether the range was freed.
        ASSERT_EQ(marks.Count(), c.kept ? 1 : 0) << c.name;
        if (c.kept) {
            EXPECT_EQ(marks.GetItems(0)->Info().miStart, uint32_t(c.newStart)) << c.name;
            EXPECT_EQ(marks.GetItems(0)->Info().miEnd, uint32_t(c.newEnd)) << c.name;
        }
    }
}

}  // namespace
}  // namespace kv
