/*
 * Exercises the message overlay through its child widgets, found by object name, so these tests
 * depend on names such as cmdOK and panMessage as much as on the methods. Each test fills the
 * overlay with MessageDialog or ShowMessage and then reads back texts, positions and hidden flags.
 * Tests that click also show the host and the overlay first, and the procedure made by Record
 * collects the results in a vector. One overlay serves several messages in a row, so the tests
 * also cover what a new message must reset.
 */
#include "app/message/message_frm.h"

#include "app/main_window.h"
#include "test_support.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

struct MessageOverlay : ::testing::Test {
    MessageOverlay() { overlay.resize(1280, 688); }
    QLabel* Line(const char* name) const { return overlay.findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* Button(const char* name) const { return overlay.findChild<QPushButton*>(QLatin1String(name)); }
    // The buttons shown, left to right, with their x in the panel.
    std::vector<std::pair<QString, int>> Shown() const
    {
        std::vector<std::pair<QString, int>> out;
        // The order comes from this list, not from the x values, so comparing the pairs also
        // checks that the buttons stand in this order on the panel.
        for (const char* name : {"cmdOK", "cmdCancel", "cmdYes", "cmdNo"}) {
            // isHidden is the widget's own flag, whereas isVisible would be false for every button
            // while the host is not shown.
            if (!Button(name)->isHidden())
                out.emplace_back(Button(name)->text(), Button(name)->x());
        }
        return out;
    }
    void Press(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // Must stay declared before the overlay: members are destroyed in reverse, so the overlay
    // leaves its parent before the host goes. The other way round, the host would delete a child
    // that is a member.
    QWidget host;
    TESMessageFrm overlay{&host};
    std::vector<int> results;
    TInputCloseDialogProc Record()
    {
        // The procedure holds the fixture's address, so it may only be called while the test is
        // running.
        return [this](int r) { results.push_back(r); };
    }
};

TEST_F(MessageOverlay, TwoLinesShowOneUnderTheOtherAndAThirdIsDropped)
{
    // Mixes both line endings: neither the \r nor the \n may remain in a label's text.
    overlay.MessageDialog(QStringLiteral("Một\r\nHai\nBa"), TMsgDlgType::mtError, mbOK);
    EXPECT_EQ(Line("lbMessage")->text(), QStringLiteral("Một"));
    EXPECT_FALSE(Line("lbSubMessage")->isHidden());
    EXPECT_EQ(Line("lbSubMessage")->text(), QStringLiteral("Hai"));
    // QRect's bottom is the last row inside the rectangle, so + 1 gives the first row below it;
    // the gap is then 8 pixels.
    EXPECT_EQ(Line("lbSubMessage")->y(), Line("lbMessage")->geometry().bottom() + 1 + 8);
    // Kept now because the next MessageDialog fits the panel to its own text.
    const int twoLines = overlay.findChild<QWidget*>(QStringLiteral("panMessage"))->height();

    overlay.MessageDialog(QStringLiteral("Một"), TMsgDlgType::mtError, mbOK);
    EXPECT_TRUE(Line("lbSubMessage")->isHidden());
    const int oneLine = overlay.findChild<QWidget*>(QStringLiteral("panMessage"))->height();
    EXPECT_EQ(oneLine, Line("lbMessage")->geometry().bottom() + 1 + 16 + 50);
    EXPECT_EQ(twoLines, oneLine + Line("lbSubMessage")->height() + 8);
    // Filling does not show it; its owner does.
    EXPECT_TRUE(overlay.isHidden());
}

TEST_F(MessageOverlay, TheButtonsAreCentredTogetherInTheirOrder)
{
    struct TCase {
        TMsgDlgButtons buttons;
        std::vector<std::pair<QString, int>> shown;
    };
    // The flags combine into one value, so how they are written cannot decide the order. A pair
    // starts at 23 and 152, whose mean is 87.5, and a single button at 88: both groups share a
    // centre to within a pixel.
    const TCase cases[] = {
        {mbOK, {{"OK", 88}}},
        {mbCancel | mbOK, {{"OK", 23}, {"CANCEL", 152}}},
        {mbNo | mbYes, {{"YES", 23}, {"NO", 152}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        overlay.MessageDialog(QStringLiteral("?"), TMsgDlgType::mtConfirmation, c.buttons);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(MessageOverlay, EachTypeHasItsTitle)
{
    const std::pair<TMsgDlgType, const char*> cases[] = {{TMsgDlgType::mtWarning, "WARNING"},
                                                         {TMsgDlgType::mtError, "ERROR"},
                                                         {TMsgDlgType::mtInformation, "INFORMATION"},
                                                         {TMsgDlgType::mtConfirmation, "CONFIRMATION"},
                                                         {TMsgDlgType::mtCustom, "INFORMATION"}};
    for (const auto& [type, title] : cases) {
        overlay.MessageDialog(QStringLiteral("x"), type, mbOK);
        EXPECT_EQ(Line("lbType")->text(), QLatin1String(title));
    }
    EXPECT_EQ(TESMessageFrm::TypeColor(TMsgDlgType::mtError), 0xFF9F231Au);
}

TEST_F(MessageOverlay, AButtonHidesTheOverlayAndCallsItsMessagesProcedureWithItsResult)
{
    const std::pair<const char*, int> cases[] = {{"cmdOK", 1}, {"cmdCancel", 2}, {"cmdYes", 6}, {"cmdNo", 7}};
    // A child only becomes visible on screen once its parent is shown, so the host comes before
    // overlay.show().
    host.show();
    for (const auto& [name, result] : cases) {
        // Emptied on each pass, so that comparing the whole vector proves exactly one call, not
        // merely a last matching result.
        results.clear();
        overlay.MessageDialog(QStringLiteral("x"), TMsgDlgType::mtConfirmation, mbOK | mbCancel | mbYes | mbNo,
                              Record());
        overlay.show();
        Press(name);
        EXPECT_TRUE(overlay.isHidden());
        EXPECT_EQ(results, std::vector<int>{result}) << name;
    }
}

TEST_F(MessageOverlay, ANewMessageDropsTheProcedureOfTheOneItReplaces)
{
    host.show();
    overlay.MessageDialog(QStringLiteral("first"), TMsgDlgType::mtError, mbOK, Record());
    overlay.show();
    // Replaces the message while the overlay is still up and passes no procedure, so the click
    // below must not reach the first one.
    overlay.MessageDialog(QStringLiteral("second"), TMsgDlgType::mtError, mbOK);
    Press("cmdOK");
    EXPECT_TRUE(results.empty());

    overlay.MessageDialog(QStringLiteral("third"), TMsgDlgType::mtError, mbOK, Record());
    // Takes the text alone, yet must also drop the third message's procedure and leave just the OK
    // button.
    overlay.ShowMessage(QStringLiteral("fourth"));
    overlay.show();
    EXPECT_EQ(Shown(), (std::vector<std::pair<QString, int>>{{"OK", 88}}));
    Press("cmdOK");
    EXPECT_TRUE(results.empty());
}

// The lines are measured in the font they are drawn in, so the longest
// message the program shows (a lesson that does not read, with its name and
// why) is whole: every line, its tone marks, on a panel inside the window.
TEST_F(MessageOverlay, TheLongestMessageIsShownWholeAtTheWindowsSizes)
{
    const QString message = TMainFrm::SceneMessage +
        QStringLiteral("\nLesson5.odf: byte 1048576: records 12 to 40 lie past the end of the file");
    for (const QSize window : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(window.width());
        // The size is set before the message is filled in, so the layout is made for this window;
        // 768 gives an overlay 736 high.
        overlay.resize(window.width(), window.height() - 32);
        overlay.MessageDialog(message, TMsgDlgType::mtError, mbOK);
        const QWidget* panel = overlay.findChild<QWidget*>(QStringLiteral("panMessage"));
        EXPECT_TRUE(overlay.rect().contains(panel->geometry()));
        const QWidget* strip = overlay.findChild<QWidget*>(QStringLiteral("ltButtons"));
        for (const char* name : {"lbMessage", "lbSubMessage"}) {
            SCOPED_TRACE(name);
            const QLabel* line = Line(name);
            EXPECT_EQ(line->font().pixelSize(), 17);
            // Wraps the text at the label's real width; the height of 10000 is only a generous
            // limit, and the returned rectangle has the height the text needs.
            const QRect needed = QFontMetrics(line->font())
                                     .boundingRect(QRect(0, 0, line->width(), 10000),
                                                   Qt::AlignCenter | Qt::TextWordWrap, line->text());
            EXPECT_GE(line->height(), needed.height());
            EXPECT_LE(line->geometry().bottom(), strip->y());
        }
        overlay.show();
        overlay.grab().save(test::OutputPath(QStringLiteral("message_longest_%1.png").arg(window.width())));
    }
}

}  // namespace
}  // namespace kv
