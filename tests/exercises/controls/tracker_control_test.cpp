/*
 * Drives an on-screen keyboard made of tracker regions, and the text edit it can type into,
 * through simulated mouse and key events. A press picks the region under the pointer, and the
 * release reports its id through OnHottrack if time, distance and region still fit a tap. In edit
 * mode the same tap opens an edit box instead, where Return checks what was typed. The tests move
 * the clock by hand, so a press without an advance counts as instant.
 */
#include "exercises/controls/tracker/tracker_control.h"

#include "exercises/controls/edit/dib_edit.h"
#include "exercises/models/tracker/tracker_model.h"
#include "graphics/image/resource_pack.h"
#include "graphics/input/gesture_recognizer.h"
#include "platform/clock.h"
#include "resource_pack/resource_pack_writer.h"
#include "test_support.h"

#include "exercises/models/tracker_samples.h"

#include <QBuffer>
#include <QTest>

#include <gtest/gtest.h>

namespace kv {
namespace {

// The buffer must be filled before it is opened, since QBuffer ignores setData while open. The
// pack takes over the buffer, so the caller has only the pack to keep.
std::unique_ptr<TYolResourceFile> OpenPack(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<TYolResourceFile>(std::move(buffer));
}

// A keyboard control on its own clock, every key it reports written down.
struct TKeyboard {
    TManualClock clock;
    TGestureRecognizer gestures{clock};
    TTrackerControl control;
    QStringList keys;

    explicit TKeyboard(QSize size = QSize(120, 80), const test::TKeyboardSample& sample = {})
    {
        control.SetGestures(gestures);
        control.resize(size);
        control.show();
        // This is EXPECT and not ASSERT because a fatal assertion returns from the function and
        // can't be used in a constructor.
        EXPECT_TRUE(control.SetDataBuffer(sample.Buffer()));
        // The handler holds this, so a TKeyboard must stay where it was built and not be copied or
        // moved.
        control.OnHottrack = [this](TTrackerControl&, const QRect&, const QString& id) { keys << id; };
    }
    void Press(QPoint at) { QTest::mousePress(&control, Qt::LeftButton, {}, at); }
    void Move(QPoint to) { QTest::mouseMove(&control, to); }
    void Release(QPoint at) { QTest::mouseRelease(&control, Qt::LeftButton, {}, at); }
};

TEST(TrackerControl, AKeyboardFromAGeneratedPackTypesIntoAnEdit)
{
    TResourcePackWriter writer;
    TDibObject title;
    title.AssignBitmap(QImage(8, 4, QImage::Format_ARGB32_Premultiplied));
    writer.AddImage(title);
    // Entries count from 1: the title image is 1 and the keyboard is 2, the number AddData
    // returns.
    const int keyboard = writer.AddData(u"lowercase"_qs, test::TKeyboardSample().Buffer());
    const auto pack = OpenPack(writer.Bytes());
    ASSERT_TRUE(pack->IsValid()) << pack->LastError().toStdString();
    ASSERT_EQ(pack->Count(), 2);
    ASSERT_NE(pack->GetDibObject(1), nullptr) << pack->LastError().toStdString();

    TManualClock clock;
    TGestureRecognizer gestures(clock);
    TTrackerControl control;
    control.SetGestures(gestures);
    control.resize(120, 80);
    control.show();
    EXPECT_FALSE(control.LoadFromResource(*pack, 1)) << "an image is no keyboard";
    ASSERT_TRUE(control.LoadFromResource(*pack, keyboard)) << control.Tracker().LastError().toStdString();
    EXPECT_EQ(control.Tracker().ItemCount(), 5);
    control.Tracker().ShowHotRegion = true;

    TDibEdit edit;
    edit.resize(120, 30);
    control.OnHottrack = [&](TTrackerControl&, const QRect&, const QString& id) {
        // keyClicks would type the id letter by letter as "space", so this key needs a branch of
        // its own.
        if (id == u"space")
            QTest::keyClick(&edit, Qt::Key_Space, {});
        else
            QTest::keyClicks(&edit, id);
    };
    const auto tap = [&](QPoint at) {
        QTest::mousePress(&control, Qt::LeftButton, {}, at);
        clock.Advance(80);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at);
    };
    tap(QPoint(20, 20));
    tap(QPoint(60, 20));
    tap(QPoint(70, 60));
    // The last key stays down while the picture is taken, because the hot key is let go again on
    // release.
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(control.grab().save(test::OutputPath(u"tracker_keyboard_pressed.png"_qs)));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(edit.Text(), u"ab c"_qs);
    const QImage typed = edit.grab().toImage();
    EXPECT_TRUE(typed.save(test::OutputPath(u"tracker_keyboard_typed.png"_qs)));
    int dark = 0;
    for (int x = 0; x < typed.width(); ++x)
        for (int y = 0; y < typed.height(); ++y)
            dark += qGray(typed.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the edit shows what was typed";
    EXPECT_EQ(control.Tracker().SelItem(), nullptr) << "the hot key is let go on release";
}

TEST(TrackerControl, OnlyATapOnThePressedKeyReportsIt)
{
    struct TCase {
        const char* name;
        QPoint press, release;
        int64_t ms;
        bool onPress;
        QStringList atPress, atEnd;
    };
    // Each refused tap breaks one rule and keeps the others. From 38 to 42 is only 4 pixels but
    // crosses from "a" to "b", and the two halves of space count as separate regions. From 20 to
    // 28 stays on "a", so there the distance alone decides. With onPress the key is reported at
    // once and the release adds nothing.
    const TCase cases[] = {
        {"a quick tap", {20, 20}, {21, 22}, 100, false, {}, {"a"}},
        {"held a second", {20, 20}, {20, 20}, 1000, false, {}, {}},
        {"8 pixels away", {20, 20}, {28, 20}, 100, false, {}, {}},
        {"released on another key", {38, 20}, {42, 20}, 100, false, {}, {}},
        {"released on the other half of space", {38, 60}, {42, 60}, 100, false, {}, {}},
        {"reported on the press", {60, 20}, {60, 20}, 100, true, {"b"}, {"b"}},
        {"pressed beside every key", {130, 20}, {130, 20}, 100, false, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The keyboard is 120 wide, so a width of 140 leaves a strip where (130, 20) hits no key.
        TKeyboard k(QSize(140, 80));
        k.control.MouseDownHottrack = c.onPress;
        k.Press(c.press);
        EXPECT_EQ(k.keys, c.atPress);
        k.clock.Advance(c.ms);
        k.Release(c.release);
        EXPECT_EQ(k.keys, c.atEnd);
    }
}

TEST(TrackerControl, PanningForgetsThePressedKey)
{
    TKeyboard k(QSize(120, 40));
    ASSERT_EQ(k.control.ScrollRange(), 40);
    k.Press(QPoint(20, 35));
    k.Move(QPoint(20, 5));
    EXPECT_EQ(k.control.Tracker().LocalOrigin(), QPoint(0, 30));
    // The pointer ends 2 units from where it was pressed and no time has passed, so only the
    // panning on the way can have dropped the key. The limit lies somewhere between these 30 units
    // and the 10 units of the second gesture.
    k.Move(QPoint(20, 33));
    k.Release(QPoint(20, 33));
    EXPECT_TRUE(k.keys.isEmpty()) << "back near the press point, but the keyboard was panned 30 units";

    k.Press(QPoint(20, 20));
    k.Move(QPoint(20, 10));
    k.Move(QPoint(20, 18));
    k.Release(QPoint(20, 18));
    EXPECT_EQ(k.keys, QStringList(u"a"_qs)) << "10 units of panning are not enough to forget it";
}

TEST(TrackerControl, AutoScaleFitsThePictureAndScalesThePointer)
{
    TKeyboard k(QSize(240, 200));
    k.control.SetAutoScale(true);
    EXPECT_EQ(k.control.ViewScale(), 1.0f) << "not enlarged without EnableStretch";
    k.control.SetEnableStretch(true);
    // The width gives 240 / 120 = 2.0 where the height would give 200 / 80 = 2.5, so the value
    // shows which side was used. The tracker's own width stays in unscaled units.
    EXPECT_EQ(k.control.ViewScale(), 2.0f) << "fitted to the width for vertical scrolling";
    EXPECT_EQ(k.control.Tracker().Width(), 120);
    // Without dividing by the scale, x = 100 would fall in the column of "c".
    k.Press(QPoint(100, 40));
    k.Release(QPoint(100, 40));
    EXPECT_EQ(k.keys, QStringList(u"b"_qs)) << "the pointer at (50, 20) units";
    EXPECT_TRUE(k.control.grab().save(test::OutputPath(u"tracker_keyboard_stretched.png"_qs)));
}

TEST(TrackerControl, EditModeTakesAnswersIntoTheRegions)
{
    TManualClock clock;
    TGestureRecognizer gestures(clock);
    TTrackerControl control;
    control.SetGestures(gestures);
    control.resize(200, 100);
    control.show();
    control.Tracker().UseExtentText = true;
    test::TKeyboardSample sample;
    // The part before the equals sign becomes the region's id with its blank trimmed, "cat", and
    // the part after it is the answer to type.
    sample.keys = {u"cat =kitten"_qs, u"dog||"_qs};
    ASSERT_TRUE(control.SetDataBuffer(sample.Buffer()));
    control.Tracker().SetEditMode(true);
    TDibEdit* edit = control.EditBox();
    ASSERT_NE(edit, nullptr);
    // The centre serves as a widget position because the control has been neither scaled nor
    // panned.
    const QPoint cat = control.Tracker().GetItem(0)->DrawRegion().center().toPoint();
    const auto tap = [&](QPoint at) {
        QTest::mousePress(&control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at);
    };
    tap(cat);
    EXPECT_FALSE(edit->isVisible()) << "without OnHottrack no edit box opens";

    QStringList done;
    // An empty handler is enough, as its mere presence lets a tap open the box.
    control.OnHottrack = [](TTrackerControl&, const QRect&, const QString&) {};
    control.OnEditDone = [&](TTrackerControl&, const QString& id) { done << id; };
    tap(cat);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(control.Tracker().CurrentEditItem(), control.Tracker().GetItem(0));
    QTest::keyClicks(edit, u"dog"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->isVisible()) << "a wrong answer keeps the box open";
    EXPECT_EQ(edit->Text(), u"dog"_qs);
    // The rejected "dog" stays in the box, so three Backspaces must clear it before the next try.
    // The capital K that follows is accepted.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, u"Kitten"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(done, QStringList(u"cat"_qs));
    EXPECT_TRUE(control.Tracker().GetItem(0)->ShowText());
    EXPECT_EQ(control.Tracker().CurrentEditItem(), nullptr);

    control.Tracker().SetEditMode(false);
    // The control has no box once edit mode ends, so the pointer in edit must not be used from
    // here on.
    EXPECT_EQ(control.EditBox(), nullptr);
}

TEST(DibEdit, TypedCharactersAreFilteredMappedAndBounded)
{
    struct TCase {
        const char* name;
        QString filter;
        int maxLength;
        TEditCharCase charCase;
        bool dropX;
        QString typed;  // \b for Backspace
        QString text;
    };
    // An empty filter and a length of 0 set no limit. In "1a2\b3" the a is refused, Backspace
    // removes the 2 although the filter does not list it, and the 3 follows, which leaves "13".
    const TCase cases[] = {
        {"plain", {}, 0, TEditCharCase::Normal, false, u"ab"_qs, u"ab"_qs},
        {"at most three", {}, 3, TEditCharCase::Normal, false, u"abcd"_qs, u"abc"_qs},
        {"digits only, Backspace passes", u"0123456789"_qs, 0, TEditCharCase::Normal, false, u"1a2\b3"_qs,
         u"13"_qs},
        {"upper case, every letter", {}, 0, TEditCharCase::Upper, false, u"aễ"_qs, u"AỄ"_qs},
        {"the host drops x", {}, 0, TEditCharCase::Normal, true, u"xyx"_qs, u"y"_qs},
        {"Backspace at the start", {}, 0, TEditCharCase::Normal, false, u"\ba"_qs, u"a"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDibEdit edit;
        edit.FilterChar = c.filter;
        edit.MaxLength = c.maxLength;
        edit.SetCharCase(c.charCase);
        if (c.dropX)
            edit.OnKeyPressed = [](TDibEdit&, QChar& ch) {
                // The character comes by reference, and setting it to a null QChar makes the edit
                // insert nothing.
                if (ch == u'x')
                    ch = QChar();
            };
        int changes = 0;
        edit.OnChange = [&](TDibEdit&) { ++changes; };
        for (QChar ch : c.typed)
            edit.HandleChar(ch == u'\b' ? QChar(8) : ch);
        EXPECT_EQ(edit.Text(), c.text);
        EXPECT_EQ(edit.CharPos(), c.text.size());
        EXPECT_GT(changes, 0);
    }
    TDibEdit edit;
    edit.MaxLength = 2;
    // The order matters: removing the tab first gives "abcd", cut to "ab", while cutting first
    // would keep the tab and leave only "a".
    edit.SetText(u"a\tbcd"_qs);
    EXPECT_EQ(edit.Text(), u"ab"_qs) << "control characters removed, then cut";
}

}  // namespace
}  // namespace kv
