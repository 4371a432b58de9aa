/*
 * Builds picture pages with answer fields, joins, underlines, hot regions and embedded exercises
 * on them, and checks input, marking, drawing and storage. Most tests take a 300 by 200 view on a
 * blank page and add items in two steps, the item first and then its editor or embedded model; the
 * storage tests load a buffer with nine items instead. Pointer calls make items current or change
 * them, Done marks what the pupil did, Answer shows the solution, and ReDo starts again. Joins are
 * kept on the left end alone, as a pointer to the right one.
 */
#include "exercises/models/complex/exer_complex_model.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/buffers/complex_buffer.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/fields/exercise_check.h"
#include "exercises/models/fields/exercise_edit.h"
#include "exercises/models/sentences/sentence_list.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using Type = TExerComplexItemType;

// A transparent page with a grey bar every 40 units, which makes the position of items easy to see
// in the saved pictures.
std::unique_ptr<TLargeImage> Page(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter paint(&image);
    for (int y = 0; y < h; y += 40)
        paint.fillRect(0, y, w, 2, QColor(200, 200, 200));
    // Painting ends before the image is split, so that no painter is still active on it.
    paint.end();
    auto picture = std::make_unique<TLargeImage>(1024);
    picture->SplitFromBitmap(image);
    return picture;
}

// The view is 200 high, so the default page of 400 can scroll by 200, and a page lower than 200
// cannot scroll at all.
std::unique_ptr<TExerComplexModel> Model(int pageHeight = 400)
{
    auto model = std::make_unique<TExerComplexModel>(QRectF(0, 0, 300, 200));
    model->SetPicture(Page(300, pageHeight));
    return model;
}

// Callers keep the returned reference while they add more items, so an item must stay at its
// address as the page grows.
TExerComplexItem& Add(TExerComplexModel& model, const QRect& r, const QString& text, Type type, int32_t data = 0)
{
    TExerComplexItem& item = model.AddItem(r, text, type, data);
    model.CreateEdit(item);
    return item;
}

TEST(ComplexModel, TickBoxesTakeTheirAnswerAndGroupFromTheText)
{
    struct Case {
        uint8_t options;
        const char* text;
        const char* answer;
        int32_t group;
    };
    // The part before # is the answer and the part after it the group, 0 if it is missing or no
    // number. The same text reads differently by mode: "-1" gives 0 for a normal box but 2 for a
    // three-state one, and an empty text gives 2 and 0. With both flags set the option mode wins,
    // as the last case shows.
    const Case cases[] = {
        {dmNormalCheck, "1#3", "1", 3},   {dmNormalCheck, "x", "1", 0},
        {dmNormalCheck, "", "2", 0},      {dmNormalCheck, "-1", "0", 0},
        {dmNormalCheck, "2# 7 ", "2", 7}, {dmNormalCheck, "0#z", "2", 0},
        {dmThreeState, "-1", "2", 0},     {dmThreeState, "", "0", 0},
        {dmThreeState, "x", "2", 0},      {dmOptionCheck | dmThreeState, "-1", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TExerComplexModel model(QRectF(0, 0, 100, 100));
        // The options are read when the editor is made, so they are set before the item is added.
        model.Options = c.options;
        auto* box = dynamic_cast<TExerciseCheck*>(
            Add(model, QRect(0, 0, 20, 20), QString::fromUtf8(c.text), Type::diCheck).Editor);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Answer(), QString::fromLatin1(c.answer));
        EXPECT_EQ(box->GroupID, c.group);
        EXPECT_EQ(box->Mode(),
                  (c.options & dmOptionCheck)      ? TExerciseCheckMode::cmOption
                      : (c.options & dmThreeState) ? TExerciseCheckMode::cmThreeState
                                                   : TExerciseCheckMode::cmNormal);
    }
}

TEST(ComplexModel, ATickBoxWithTheHostsStripTakesItsFrameSize)
{
    // The model is given a bare pointer, so the strip is declared first and outlives it.
    auto strip = test::MakeStrip(3, 14);
    TExerComplexModel model(QRectF(0, 0, 100, 100));
    model.SetBitmapCheck(strip.get());
    TExerComplexItem& item = Add(model, QRect(5, 6, 40, 40), u"1"_qs, Type::diCheck);
    // The item shrinks to one frame of 14 by 14 at the same top left corner, while the editor
    // keeps the whole 40 by 40 area.
    EXPECT_EQ(item.Region, QRectF(5, 6, 14, 14));
    EXPECT_EQ(item.Editor->Region(), QRectF(5, 6, 40, 40));
}

TEST(ComplexModel, OnlyTheOptionToChooseCounts)
{
    for (int chosen : {0, 1}) {
        auto model = Model();
        // The three boxes share group 1, and the text marks the first as the one to choose.
        model->Options = dmOptionCheck;
        std::vector<TExerciseCheck*> boxes;
        for (int i = 0; i < 3; ++i)
            boxes.push_back(static_cast<TExerciseCheck*>(
                Add(*model, QRect(10, 10 + 30 * i, 20, 20), i == 0 ? u"1#1"_qs : u"0#1"_qs, Type::diCheck)
                    .Editor));
        // Box 0 gives 1 of 1 and box 1 gives 0 of 1. If each box counted, the wrong choice would
        // still earn something for the last box, rightly left empty.
        boxes[size_t(chosen)]->SetCheckValue(1);
        // One of three to choose is one answer, right or wrong.
        EXPECT_FLOAT_EQ(model->Done(), chosen == 0 ? 1.0f : 0.0f) << chosen;
    }
}

TEST(ComplexModel, DoneCountsEveryKindOfItem)
{
    auto model = Model();
    // Set on the page before the list is added, since the embedded list is filled at that moment
    // and would otherwise be shuffled.
    model->AutoShuffle = false;
    // "Ten." is accepted for "ten" in spite of the capital and the full stop.
    Add(*model, QRect(10, 10, 80, 20), u"ten\\10"_qs, Type::diEdit).Editor->SetText(u"Ten."_qs);
    Add(*model, QRect(10, 40, 80, 20), u"x"_qs, Type::diEdit);
    Add(*model, QRect(10, 70, 80, 20), QString(), Type::diUnderline);  // left alone: right
    Add(*model, QRect(100, 70, 80, 20), u"w"_qs, Type::diUnderline);   // not underlined: wrong
    TExerComplexItem& left = Add(*model, QRect(10, 100, 40, 20), u"a"_qs, Type::diLeftConnect);
    TExerComplexItem& right = Add(*model, QRect(200, 100, 40, 20), u"a"_qs, Type::diRightConnect);
    // The join is set on the left end only, and the pair counts once, not once for each end.
    left.CurrentConnect = &right;
    // Two of four lines in place: half the list, two items right.
    Add(*model, QRect(10, 150, 200, 120),
        u"000000000$00000000000000$00000000000$00000000$00000000A\r\nB\r\nC\r\nD\\2,1,3,4"_qs, Type::diArranger);
    Add(*model, QRect(10, 300, 50, 20), u"free"_qs, Type::diSpace);
    // Nine are counted: two edits, two underlines, one join and the four lines of the list; the
    // space item is not. Right are one edit, one underline, the join and two lines, which makes 5
    // of 9.
    EXPECT_FLOAT_EQ(model->Done(), 5.0f / 9.0f);
    EXPECT_EQ(model->Status(), TExerciseState::esDone);
}

TEST(ComplexModel, AHintRevealsTheCurrentFieldWhichThenDropsOutOfTheScore)
{
    auto model = Model();
    TExerComplexItem& first = Add(*model, QRect(10, 10, 80, 20), u"một"_qs, Type::diEdit);
    TExerComplexItem& second = Add(*model, QRect(10, 40, 80, 20), u"hai"_qs, Type::diEdit);
    // Moving over a field makes it current, and the hint then fills in that field. No click is
    // needed.
    model->MouseMove(Qt::NoModifier, 20, 15);
    model->Hint();
    EXPECT_EQ(model->HintCount(), 1);
    // A mark of 0 takes the field out of the score.
    EXPECT_EQ(first.Editor->Mark(), 0);
    EXPECT_EQ(first.Editor->Text(), u"một"_qs);
    model->MouseMove(Qt::NoModifier, 20, 45);
    model->Hint();
    // No item stands at y = 300; leaving the second field changes neither the count nor its mark.
    model->MouseMove(Qt::NoModifier, 20, 300);
    EXPECT_EQ(model->HintCount(), 2);
    EXPECT_EQ(second.Editor->Mark(), 0);
    // Both revealed: nothing is left to count, and no hint is subtracted.
    EXPECT_EQ(model->Done(), 0.0f);
}

TEST(ComplexModel, DoneWithoutItemsScoresNothingAndKeepsTheState)
{
    auto model = Model();
    // With nothing to count the score is 0, and the exercise is not ended, so items added later
    // can still be worked.
    EXPECT_EQ(model->Done(), 0.0f);
    EXPECT_EQ(model->Status(), TExerciseState::esDoing);
}

// A knob strip of 10-unit frames: black free, grey joined.
struct TConnectors {
    // Declared before the model, and so destroyed after it: the model holds a bare pointer to the
    // strip.
    std::unique_ptr<TDEXImage> knobs = test::MakeStrip(2, 10);
    std::unique_ptr<TExerComplexModel> model = Model();
    std::vector<TExerComplexItem*> lefts, rights;

    // The left ends read a, b and the right ends b, a, so the partners stand crosswise: left 0
    // belongs to right 1, and left 1 to right 0.
    TConnectors()
    {
        model->SetBitmapConnect(knobs.get());
        for (int i = 0; i < 2; ++i) {
            lefts.push_back(
                &Add(*model, QRect(10, 10 + 40 * i, 50, 20), QString(QChar(u'a' + i)), Type::diLeftConnect));
            rights.push_back(
                &Add(*model, QRect(150, 10 + 40 * i, 50, 20), QString(QChar(u'b' - i)), Type::diRightConnect));
        }
        // The knobs are placed from the items and the strip's frame size, so this comes after both
        // are there.
        model->UpdateConnectRegions();
    }
    // Goes from the centre of one item to the centre of the other in page coordinates, which are
    // the view's too while the page is not scrolled.
    void Drag(const TExerComplexItem& from, const TExerComplexItem& to)
    {
        model->MouseDown(Qt::NoModifier, float(from.Region.center().x()), float(from.Region.center().y()));
        model->MouseMove(Qt::NoModifier, float(to.Region.center().x()), float(to.Region.center().y()));
        model->MouseUp(Qt::NoModifier, float(to.Region.center().x()), float(to.Region.center().y()));
    }
};

TEST(ComplexModel, ConnectorsJoinByDraggingEitherWay)
{
    TConnectors c;
    // The left item ends at x = 60 and its knob starts 8 further on, at 68. The right item starts
    // at 150, so its knob of 10 spans 132 to 142, again with a gap of 8. Both are centred on y =
    // 20, which gives a top of 15.
    EXPECT_EQ(c.lefts[0]->ConnectRegion, QRectF(68, 15, 10, 10));
    EXPECT_EQ(c.rights[0]->ConnectRegion, QRectF(132, 15, 10, 10));
    c.Drag(*c.lefts[0], *c.rights[0]);
    EXPECT_EQ(c.lefts[0]->CurrentConnect, c.rights[0]);
    // Dragged from right to left, the join is still stored on the left end; the right one's own
    // pointer stays null.
    c.Drag(*c.rights[1], *c.lefts[1]);
    EXPECT_EQ(c.lefts[1]->CurrentConnect, c.rights[1]);
    EXPECT_EQ(c.rights[1]->CurrentConnect, nullptr);
    // Another right end replaces the join; two lefts may share a right.
    c.Drag(*c.lefts[0], *c.rights[1]);
    // The new join replaces the old one on this left end and leaves the other left end's join to
    // the same right end alone.
    EXPECT_EQ(c.lefts[0]->CurrentConnect, c.rights[1]);
    EXPECT_EQ(c.lefts[1]->CurrentConnect, c.rights[1]);
    // Left "a" and right "a", left "b" and right "a": one of two.
    EXPECT_FLOAT_EQ(c.model->Done(), 0.5f);
    // Marked, no join is made.
    c.Drag(*c.lefts[0], *c.rights[0]);
    EXPECT_EQ(c.lefts[0]->CurrentConnect, c.rights[1]);
}

TEST(ComplexModel, TheKnobShowsWhetherItsEndIsJoined)
{
    TConnectors c;
    const auto knob = [&](const TExerComplexItem& item) {
        // Samples 4 units above the knob's centre, still inside its frame of 10, and scales the
        // point because the picture is drawn in device pixels.
        const QPointF p = (item.ConnectRegion.center() - QPointF(0, 4)) * c.model->DibCanvas().ScaleFactor();
        return QColor(test::DrawModel(*c.model).pixel(p.toPoint())).red();
    };
    EXPECT_EQ(knob(*c.lefts[0]), 0);
    // The right knob shows the grey frame before any join is made, so the change from free to
    // joined is checked on the left ends.
    EXPECT_EQ(knob(*c.rights[0]), 40);
    c.Drag(*c.lefts[0], *c.rights[1]);
    EXPECT_EQ(knob(*c.lefts[0]), 40);
    EXPECT_EQ(knob(*c.lefts[1]), 0);
    EXPECT_TRUE(test::SavePicture(*c.model, u"complex_connectors"_qs));
}

TEST(ComplexModel, AnswerShowsTheSolutionOverThePupilsJoinsAndUnderlines)
{
    // Created before the model, which keeps only a bare pointer to it.
    const auto knobs = test::MakeStrip(2, 10);
    auto model = Model();
    model->SetBitmapConnect(knobs.get());
    TExerComplexItem& a = Add(*model, QRect(10, 10, 40, 20), u"a"_qs, Type::diLeftConnect);
    TExerComplexItem& z = Add(*model, QRect(10, 40, 40, 20), u"z"_qs, Type::diLeftConnect);
    TExerComplexItem& b = Add(*model, QRect(150, 10, 40, 20), u"b"_qs, Type::diRightConnect);
    // Two right ends read "a", so the solution has to choose; it takes the first.
    Add(*model, QRect(150, 40, 40, 20), u"a"_qs, Type::diRightConnect);
    Add(*model, QRect(150, 70, 40, 20), u"a"_qs, Type::diRightConnect);
    TExerComplexItem& word = Add(*model, QRect(10, 90, 40, 20), u"w"_qs, Type::diUnderline);
    Add(*model, QRect(60, 90, 40, 20), QString(), Type::diUnderline);
    model->UpdateConnectRegions();
    z.CurrentConnect = &b;  // the pupil's, wrong
    const double s = model->DibCanvas().ScaleFactor();
    const auto knob = [&](const TExerComplexItem& item) {
        const QPointF p = (item.ConnectRegion.center() - QPointF(0, 4)) * s;
        return QColor(test::DrawModel(*model).pixel(p.toPoint())).red();
    };
    const auto underlined = [&] {
        // The underline runs along the bottom of the item, which spans y 90 to 110, so the sample
        // lies half a unit above that edge, at the middle of the word.
        return QColor::fromRgba(test::DrawModel(*model).pixel(QPointF(30 * s, 109.5 * s).toPoint())).red() > 200;
    };
    model->Answer();
    // Showing the answer uses up both hints, yet they are not taken off the score that Done gives
    // below.
    EXPECT_EQ(model->HintCount(), 2);
    EXPECT_EQ(model->Status(), TExerciseState::esAnswered);
    // Drawn: "a" joined to the first right "a", "z" to none (it has no
    // partner), "w" underlined; kept: what the pupil did.
    EXPECT_EQ(knob(a), 40);
    EXPECT_EQ(knob(z), 0);
    EXPECT_TRUE(underlined());
    // The solution exists only in the drawing. The pupil's joins and underlines must stay as they
    // were, because Done marks them afterwards.
    EXPECT_EQ(a.CurrentConnect, nullptr);
    EXPECT_EQ(z.CurrentConnect, &b);
    EXPECT_EQ(word.Data, 0);
    // Marked: both joins wrong, "w" left alone wrong, the empty one right.
    EXPECT_FLOAT_EQ(model->Done(), 1.0f / 4.0f);
    // After Done the page shows the pupil's own work again, so "a" is free and "w" has no
    // underline.
    EXPECT_EQ(knob(a), 0);
    EXPECT_FALSE(underlined());
    model->ReDo();
    // Starting again clears the pupil's joins but does not give the hints back.
    EXPECT_EQ(z.CurrentConnect, nullptr);
    EXPECT_EQ(model->HintCount(), 2);
}

TEST(ComplexModel, AHintAfterDoneChangesNothing)
{
    auto model = Model();
    Add(*model, QRect(10, 10, 80, 20), u"một"_qs, Type::diEdit).Editor->SetText(u"một"_qs);
    TExerComplexItem& second = Add(*model, QRect(10, 40, 80, 20), u"hai"_qs, Type::diEdit);
    // The second field is made current before marking, so the hint below has a field to work on
    // and is refused only because the page is marked.
    model->MouseMove(Qt::NoModifier, 20, 45);
    EXPECT_FLOAT_EQ(model->Done(), 0.5f);
    model->Hint();
    EXPECT_EQ(model->HintCount(), 0);
    // A revealed field would have a mark of 0 and leave the score; at 1 it still counts, and the
    // second Done gives 1 of 2 again.
    EXPECT_EQ(second.Editor->Mark(), 1);
    EXPECT_FLOAT_EQ(model->Done(), 0.5f);
}

TEST(ComplexModel, AnUnderlineTogglesWhileDoingAndAWrongOneIsMarkedRed)
{
    auto model = Model();
    // An empty text means that the word should not be underlined, so the click below makes it
    // wrong.
    TExerComplexItem& word = Add(*model, QRect(10, 50, 50, 20), QString(), Type::diUnderline);
    model->MouseDown(Qt::NoModifier, 20, 60);
    EXPECT_EQ(word.Data, 1);
    model->Done();
    // While the page is open this click would toggle the value back to 0; once marked, it stays 1.
    model->MouseDown(Qt::NoModifier, 20, 60);
    EXPECT_EQ(word.Data, 1);
    const QImage shot = test::DrawModel(*model);
    const double s = model->DibCanvas().ScaleFactor();
    // Two samples in an item that spans y 50 to 70: one at 55, inside the mark over the word, and
    // one at 69.5, on the underline itself.
    const QColor mark = QColor::fromRgba(shot.pixel(QPointF(30 * s, 55 * s).toPoint()));
    EXPECT_GT(mark.alpha(), 0);
    EXPECT_GT(mark.red(), mark.blue());
    const QColor line = QColor::fromRgba(shot.pixel(QPointF(30 * s, 69.5 * s).toPoint()));
    EXPECT_GT(line.red(), 200);
    EXPECT_TRUE(test::SavePicture(*model, u"complex_underline_done"_qs));
}

TEST(ComplexModel, ScrollsThePageWithinItsHeight)
{
    {
        // A page of 150 fits into the view of 200, so the origin stays at 0 and the host hears
        // nothing.
        auto model = Model(150);
        test::TRecordingHost host(*model);
        model->SetOrigin(QPointF(0, 50));
        EXPECT_TRUE(host.Take().isEmpty());
        EXPECT_EQ(model->Origin(), QPointF());
    }
    auto model = Model(1000);
    test::TRecordingHost host(*model);
    model->SetOrigin(QPointF(0, 50.4));
    EXPECT_EQ(host.Take(), (QStringList{u"refresh"_qs, u"origin"_qs}));
    model->SetOrigin(QPointF(0, 5000));
    // The lowest origin is the page height less the view height, 1000 - 200 = 800.
    EXPECT_EQ(model->Origin(), QPointF(0, 800));
    model->SetOrigin(QPointF(0, 900));
    // Taking the log empties it, so this covers the last two requests. Both end at 800: the page
    // moves once, and the host is told once that it has stopped.
    EXPECT_EQ(host.Take(), (QStringList{u"refresh"_qs, u"origin"_qs, u"stop"_qs}));
    model->UpdateScrollbar();
    EXPECT_EQ(host.Take(), QStringList(u"scroll 800 0 shown"_qs));
    // Updating the scrollbar also takes the page back to the top, so a caller that wants to keep
    // its place must set the origin again.
    EXPECT_EQ(model->Origin(), QPointF());
}

TEST(ComplexModel, HotRegionsFollowThePointerOnlyWhileTracking)
{
    auto model = Model();
    QStringList tracked;
    model->OnHottrack = [&](TExerComplexModel&, const QRect& r, const QString& id) {
        tracked << QStringLiteral("%1 %2").arg(id).arg(r.top());
    };
    TExerComplexItem& edit = Add(*model, QRect(10, 10, 50, 20), u"e"_qs, Type::diEdit);
    Add(*model, QRect(10, 50, 50, 20), u"hot"_qs, Type::diTrack);
    // The return value tells the host what lies under the pointer: 3 over the edit, 1 over a hot
    // region, and 0 over that region once tracking is off.
    EXPECT_EQ(model->MouseMove(Qt::NoModifier, 20, 15), 3);
    EXPECT_EQ(model->MouseMove(Qt::NoModifier, 20, 60), 1);
    model->MouseDown(Qt::NoModifier, 20, 60);
    model->MouseUp(Qt::NoModifier, 20, 60);
    EXPECT_EQ(tracked, QStringList(u"hot 50"_qs));

    model->EnableTracking = false;
    model->MouseMove(Qt::NoModifier, 20, 15);
    EXPECT_EQ(model->MouseMove(Qt::NoModifier, 20, 60), 0);
    // With tracking off, the move over the hot region does not take the current item away from the
    // edit.
    EXPECT_EQ(model->CurrentItem(), &edit);
    model->MouseDown(Qt::NoModifier, 20, 60);
    model->MouseUp(Qt::NoModifier, 20, 60);
    // Still the one event from before; the second press and release added none.
    EXPECT_EQ(tracked.size(), 1);
}

TEST(ComplexModel, SelTextSelectsRegionsIgnoringTheCaseOfLatinLetters)
{
    auto model = Model(1000);
    Add(*model, QRect(10, 10, 50, 20), u"ABC"_qs, Type::diTrack);
    TExerComplexItem& last = Add(*model, QRect(10, 510, 50, 20), u"ABC"_qs, Type::diTrack);
    Add(*model, QRect(10, 600, 50, 20), u"Đào"_qs, Type::diTrack);
    model->SetSelText(u"abc"_qs);
    // Two regions carry the text, and the last one found becomes the current item.
    EXPECT_EQ(model->CurrentItem(), &last);
    // Both in view as far as they go: from the bottom of the last one.
    EXPECT_EQ(model->Origin(), QPointF(0, 530 - 200 + 8));
    model->SetSelText(u"đào"_qs);
    // Case is ignored for plain Latin letters only, so đ does not match Đ, and a search that finds
    // nothing clears the current item.
    EXPECT_EQ(model->CurrentItem(), nullptr);
    model->SetSelText(u"Đào"_qs);
    EXPECT_EQ(model->SelText(), u"Đào"_qs);
}

TEST(ComplexModel, ReadAlongMarksBecomeOneSentenceEach)
{
    auto model = Model();
    TExerComplexItem& a = Add(*model, QRect(10, 10, 50, 20), u"a:5-120"_qs, Type::diTrack);
    TExerComplexItem& b = Add(*model, QRect(10, 40, 50, 20), u"b:5-120"_qs, Type::diTrack);
    TExerComplexItem& edit = Add(*model, QRect(10, 70, 50, 20), u"c:1-2"_qs, Type::diEdit);
    const std::unique_ptr<TSentenceList> sentences = model->GetSentences();
    // Both regions carry the span 5 to 120, so they share one sentence. The edit is passed over
    // although its text has the same form.
    ASSERT_EQ(sentences->Count(), 1);
    EXPECT_EQ(sentences->GetItems(0)->Content, u"0:0000005-0000120"_qs);
    EXPECT_EQ(sentences->GetItems(0)->WaveStart, 5u);
    EXPECT_EQ(sentences->GetItems(0)->WaveEnd, 120u);
    // The call rewrites the regions' texts too: the numbers are padded to seven digits and the
    // letter becomes the sentence's index, 0.
    EXPECT_EQ(a.Text(), u"0:0000005-0000120"_qs);
    EXPECT_EQ(b.Text(), a.Text());
    // The size is in bytes: 17 UTF-16 units of two bytes, and two more for the terminator.
    EXPECT_EQ(a.TextSize(), 17 * 2 + 2);
    EXPECT_EQ(edit.Text(), u"c:1-2"_qs);
}

// The header of an embedded put-in-order exercise: no font name, 14
// points, bold, text colour, numbers from 5, number colour, lines shown.
const QString ArrangerText = u"000014001$00FF0000001005$000000FF001$00808080$00FFFF00A\r\nB\r\nC\r\nD"_qs;

TEST(ComplexModel, AnEmbeddedPutInOrderTakesItsHeader)
{
    auto model = Model();
    model->AutoShuffle = false;
    QStringList mapped;
    // The host may replace the font before it is used, and a null item stands for the page's own
    // font. The header names no font, so the callback is offered Arial at 14 points, and the list
    // then takes the name it puts in.
    model->OnMapFont = [&](const TExerComplexItem* item, QString& name, float& size, int32_t&) {
        mapped << QStringLiteral("%1 %2 %3").arg(item ? u"item" : u"model", name).arg(size);
        name = u"Liberation Serif"_qs;
    };
    TExerComplexItem& item = Add(*model, QRect(10, 10, 200, 150), ArrangerText, Type::diArranger);
    auto* list = dynamic_cast<TExerciseArrangerModel*>(item.Model.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(mapped, QStringList(u"item Arial 14"_qs));
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->StartNumber, 5);
    EXPECT_EQ(list->NumberColor(), 0x000000FFu);
    EXPECT_EQ(list->LineColor(), 0x00808080u);
    EXPECT_EQ(list->HighlightBarColor, 0x00FFFF00u);
    EXPECT_EQ(list->TextColor, 0x00FF0000u);
    EXPECT_EQ(list->Font().Family, u"Liberation Serif"_qs);
    EXPECT_TRUE(list->Font().Style.testFlag(fsBold));
    EXPECT_EQ(list->MinimumHeight(), 0);
    EXPECT_TRUE(list->UseSpecText);
    // A tap on the page reaches the list at its own coordinates.
    model->MouseDown(Qt::NoModifier, 20, float(10 + list->GetItemRect(2).center().y()));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(test::SavePicture(*model, u"complex_arranger"_qs));
}

TEST(ComplexModel, AnEmbeddedQuestionTakesItsHeaderAndClicks)
{
    auto model = Model();
    TExerComplexItem& item = Add(*model, QRect(0, 20, 300, 150),
                                 u"000012000$00000000001003$000000FF030Which?\\1\\yes\r\nno\\"_qs, Type::diQA);
    auto* qa = dynamic_cast<TQAExerciseModel*>(item.Model.get());
    ASSERT_NE(qa, nullptr);
    EXPECT_EQ(qa->Count(), 1);
    EXPECT_TRUE(qa->AlwaysShowNumber());
    EXPECT_EQ(qa->StartNumber(), 3);
    EXPECT_EQ(qa->NumberWidth(), 30);
    // An empty text gives an exercise without data.
    TExerComplexItem& empty = Add(*model, QRect(0, 200, 100, 100), QString(), Type::diQA);
    // An empty text still creates the embedded model, so callers need not test for null; it just
    // has no questions.
    ASSERT_NE(empty.Model, nullptr);
    EXPECT_EQ(dynamic_cast<TQAExerciseModel&>(*empty.Model).Count(), 0);
}

// One buffer with nine items, each a type, four edges rather than a size, a number and a text. The
// type 42 is unknown on purpose, to show that loading goes on past it.
QByteArray SampleBuffer()
{
    TExerComplexData data;
    data.FontName = u"Times New Roman"_qs;
    data.FontSize = 16;
    data.Scale = 1;
    data.Picture = Page(300, 600);
    data.Items = {
        {uint8_t(Type::diEdit), 10, 10, 90, 30, 1, u"ten\\10"_qs},
        {uint8_t(Type::diCheck), 10, 40, 30, 60, 0, u"1#3"_qs},
        {uint8_t(Type::diUnderline), 100, 40, 150, 60, 1, u"w"_qs},
        {uint8_t(Type::diLeftConnect), 10, 80, 60, 100, 0, u"a"_qs},
        {uint8_t(Type::diRightConnect), 200, 80, 250, 100, 0, u"a"_qs},
        {uint8_t(Type::diArranger), 10, 120, 210, 300, 0, ArrangerText},
        {uint8_t(Type::diTrack), 10, 320, 60, 340, 0, u"s:5-120"_qs},
        {uint8_t(Type::diMulti), 10, 350, 200, 400, 0x000E0002, u"long"_qs},
        {42, 10, 410, 50, 430, 0, u"odd"_qs},
    };
    return data.Write(100);
}

TEST(ComplexModel, LoadsABufferAndWritesItBack)
{
    auto model = std::make_unique<TExerComplexModel>(QRectF(0, 0, 300, 200));
    model->AutoShuffle = false;
    model->OnMapFont = [](const TExerComplexItem* item, QString& name, float&, int32_t& raise) {
        // Only the page's font is changed here; the calls for single items pass through untouched.
        if (!item) {
            name = u"Liberation Serif"_qs;
            raise = 3;
        }
    };
    test::TExerciseLog log;
    ASSERT_TRUE(model->SetDataBuffer(SampleBuffer())) << model->LastError().toStdString();
    // The log counts items from 1, so item 9 is the one at index 8. It is kept as a plain space,
    // which saves the numbering of the others.
    EXPECT_EQ(log.Lines, QStringList(u"complex exercise: item 9 of unknown type 42 is an inert region"_qs));
    EXPECT_EQ(model->ItemCount(), 9);
    EXPECT_EQ(model->Children().Count(), 3);
    EXPECT_EQ(model->Fontname(), u"Liberation Serif"_qs);
    EXPECT_EQ(model->Font().Family, u"Liberation Serif"_qs);
    EXPECT_EQ(model->Font().Size, 16.0f);
    EXPECT_EQ(model->RaiseEdit(), 3);
    EXPECT_EQ(model->ExerciseHeight(), 600);
    // An editor's tag is the index of its item on the page, which leads back from the editor to
    // the item.
    EXPECT_EQ(model->GetItem(0)->Editor->Tag, 0);
    EXPECT_EQ(model->GetItem(7)->Editor->Tag, 7);
    EXPECT_EQ(model->GetItem(0)->Editor->Alignment(), TTextAlign::Center);
    auto* multi = dynamic_cast<TExerciseMultilineEdit*>(model->GetItem(7)->Editor);
    ASSERT_NE(multi, nullptr);
    // The item's number 0x000E0002 holds two values: the upper half, 0x000E, is a line height of
    // 14, and the lower half, 2, is the alignment to the trailing side.
    EXPECT_EQ(multi->LineHeightPts, 14);
    EXPECT_EQ(multi->Alignment(), TTextAlign::Trailing);
    EXPECT_EQ(model->GetItem(2)->Data, 0);  // the pupil's underline starts off
    EXPECT_EQ(model->GetItem(8)->Style, Type::diSpace);
    // Loading places the knobs itself: the item's right edge at 60 plus the gap of 8.
    EXPECT_EQ(model->GetItem(3)->ConnectRegion.left(), 68);
    EXPECT_TRUE(test::SavePicture(*model, u"complex_loaded"_qs));

    TCanvasFont font = model->Font();
    // The buffer keeps whole numbers for size and scale, so 12.5 comes back as 12 and 2.5 as 2.
    font.Size = 12.5f;
    model->SetFont(font);
    model->SetPictureScale(2.5f);
    TExerComplexData back;
    QString error;
    ASSERT_TRUE(back.Read(model->GetDataBuffer(100), error)) << error.toStdString();
    // The name given by the host is written, not the one that was loaded, so saving a page keeps
    // the replacement.
    EXPECT_EQ(back.FontName, u"Liberation Serif"_qs);
    EXPECT_EQ(back.FontSize, 12);
    EXPECT_EQ(back.Scale, 2);
    ASSERT_EQ(back.Items.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const TExerComplexItem& item = *model->GetItem(i);
        // Compared with the model rather than with the sample, since loading changed some items:
        // the unknown type is written as a space, and the underline's number as 0.
        EXPECT_EQ(back.Items[size_t(i)].Type, uint8_t(item.Style));
        const TExerItemRecord& record = back.Items[size_t(i)];
        EXPECT_EQ(QRectF(QPointF(record.Left, record.Top), QPointF(record.Right, record.Bottom)), item.Region);
        EXPECT_EQ(back.Items[size_t(i)].Data, item.Data);
        EXPECT_EQ(back.Items[size_t(i)].Text, item.Text());
    }
}

TEST(ComplexModel, KeepsItsBufferAsAFile)
{
    TExerComplexModel model(QRectF(0, 0, 300, 200));
    const QString path = test::OutputPath(u"complex_file.yoldf"_qs);
    QFile::remove(path);
    EXPECT_FALSE(model.SaveToFile(path));  // nothing to keep without a picture
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(model.SetDataBuffer(SampleBuffer()));
    // Authors' separators.
    QString authored = path;
    // The path is saved with backslashes and then loaded with slashes, so both spellings have to
    // reach the same file.
    authored.replace(u'/', u'\\');
    ASSERT_TRUE(model.SaveToFile(authored));
    TExerComplexModel back(QRectF(0, 0, 300, 200));
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.ItemCount(), 9);
    // A file that cannot be opened leaves the loaded page as it was, unlike one whose content does
    // not read.
    EXPECT_FALSE(back.LoadFromFile(path + u".missing"_qs));
    EXPECT_EQ(back.ItemCount(), 9);
    EXPECT_FALSE(model.SaveToFile(test::OutputPath(u"no such folder/x.yoldf"_qs)));

    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a buffer");
    // Closing writes the bytes out, so that the load below sees them.
    junk.close();
    // True means only that the file was read. Its content is no buffer, which shows in the empty
    // page and in the last error, so a caller must look there too.
    EXPECT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.ItemCount(), 0);
    EXPECT_FALSE(back.LastError().isEmpty());
}

TEST(ComplexModel, APictureFileBecomesThePictureAndABadOneLeavesIt)
{
    TExerComplexModel model(QRectF(0, 0, 300, 200));
    int refreshes = 0;
    model.OnRefreshEvent = [&](TExerciseModel&) { ++refreshes; };
    // Wider than a tile of the default size: tiles take the picture's width.
    QImage image(1500, 2500, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = test::OutputPath(u"complex_picture.png"_qs);
    ASSERT_TRUE(image.save(path));
    model.LoadImageFromFile(path);
    ASSERT_NE(model.Picture(), nullptr);
    EXPECT_EQ(model.Picture()->Width(), 1500);
    EXPECT_EQ(model.Picture()->Height(), 2500);
    // The tiles are as wide as the picture, so they form one column, and two of them cover its
    // height.
    EXPECT_EQ(model.Picture()->Count(), 2);
    EXPECT_EQ(model.ExerciseHeight(), 2500);
    EXPECT_EQ(refreshes, 1);

    const QString junk = test::OutputPath(u"complex_picture_junk.png"_qs);
    ASSERT_TRUE(test::WriteFile(junk, "not a picture"));
    test::TExerciseLog log;
    // One file that is no picture and one that does not exist: each leaves the old picture in
    // place and adds one line to the log.
    for (const QString& bad : {junk, path + u".missing"_qs}) {
        model.LoadImageFromFile(bad);
        ASSERT_NE(model.Picture(), nullptr);
        EXPECT_EQ(model.Picture()->Height(), 2500);
    }
    EXPECT_EQ(log.Lines.size(), 2);
}

TEST(ComplexModel, ABufferThatDoesNotReadLeavesTheModelEmpty)
{
    auto model = std::make_unique<TExerComplexModel>(QRectF(0, 0, 300, 200));
    // A good buffer is loaded first, so that the checks below show old content being cleared and
    // not just a model that was empty from the start.
    ASSERT_TRUE(model->SetDataBuffer(SampleBuffer()));
    QByteArray cut = SampleBuffer();
    // Three bytes are missing at the end, so most of the buffer is sound, and still no item of it
    // may be kept.
    cut.chop(3);
    test::TExerciseLog log;
    EXPECT_FALSE(model->SetDataBuffer(cut));
    EXPECT_EQ(model->ItemCount(), 0);
    EXPECT_EQ(model->Children().Count(), 0);
    EXPECT_EQ(model->Picture(), nullptr);
    EXPECT_TRUE(model->LastError().startsWith(u"byte "_qs)) << model->LastError().toStdString();
    EXPECT_EQ(log.Lines.size(), 1);
    // Without a picture there is nothing to write, and the result is an empty array.
    EXPECT_TRUE(model->GetDataBuffer(100).isEmpty());
}

}  // namespace
}  // namespace kv
