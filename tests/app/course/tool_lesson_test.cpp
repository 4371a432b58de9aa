#include "course/course_fixture.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "scene/scene/dg_scene.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace kv::test {
namespace {

using TEvents = std::vector<std::pair<int, int>>;

// The review lesson played by the real player on the test clock, sent what
// the window sends it; the user events it raises are kept.
struct ToolLesson : TCourseFixture {
    void SetUp() override
    {
        TCourseFixture::SetUp();
        player.SetDataPath(Folder());
        player.OnUserEvent = [this](TDGScene*, TDGObjBase*, int32_t para1, int32_t para2) {
            Events.push_back({para1, para2});
        };
        player.OnError = [this](QObject*, int code, const QString& message) {
            Problems << QStringLiteral("error %1: %2").arg(code).arg(message);
        };
        ASSERT_EQ(player.LoadFromFile(File(course::Lesson6Scene)), 0) << Problems.join(u'\n').toStdString();
        player.SetActive(true);
        Frames(2);
        ASSERT_NE(Page(1), nullptr) << "the pages did not come as the sub scene";
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player.Tick();
        }
    }

    void Press(const QRect& button)
    {
        TMouseGestureInfo gesture;
        player.GestureDown(QRectF(button).center());
        player.GestureUp(QRectF(button).center(), gesture);
        Frames(2);
    }

    // What the window sends the sub scene, and the events it answers with.
    TEvents Send(int id, int value)
    {
        Events.clear();
        player.SetSubAppData(id, value);
        Frames(2);
        return Events;
    }

    TDGObjBase* Sub(const QString& name) { return player.SubScene().GetObjectName(name); }
    TDGObjBase* Page(int press) { return Sub(QStringLiteral("Page%1").arg(press)); }
    // Which page shows, 0 for none or more than one.
    int PageShown()
    {
        int shown = 0;
        for (int press = 1; press <= 3; ++press) {
            if (Page(press) && Page(press)->Visible())
                shown = shown == 0 ? press : -1;
        }
        return std::max(shown, 0);
    }
    bool OwnToolsShown()
    {
        for (int press = 1; press <= 3; ++press) {
            TDGObjBase* tool = Sub(QStringLiteral("Tool%1").arg(press));
            if (!tool || !tool->Visible())
                return false;
        }
        return true;
    }

    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    TEvents Events;
    QStringList Problems;
};

const TEvents ShowTools{{800, 1}, {800, 2}, {800, 3}};
const TEvents HideTools{{900, 1}, {900, 2}, {900, 3}};

TEST_F(ToolLesson, AsksForTheLayoutAndOpensItsPagesByTheWindowsToolButtonsOrItsOwn)
{
    // At its start it asks for the layout (700), which the window answers
    // with whether its tool bar is usable; the first page shows meanwhile.
    EXPECT_EQ(Events, (TEvents{{700, 0}}));
    EXPECT_EQ(PageShown(), 1);
    EXPECT_TRUE(OwnToolsShown());

    EXPECT_EQ(Send(course::ToolBarsData, 1), ShowTools);
    EXPECT_FALSE(OwnToolsShown()) << "the window's buttons stand in for the lesson's own";
    for (const int press : {2, 3, 1}) {
        SCOPED_TRACE(press);
        EXPECT_EQ(Send(course::ToolPressData, press), TEvents{});
        EXPECT_EQ(PageShown(), press);
    }

    EXPECT_EQ(Send(course::ToolBarsData, 0), HideTools);
    EXPECT_TRUE(OwnToolsShown());
    Press(course::OwnToolRects[2]);
    EXPECT_EQ(PageShown(), 3);
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

TEST_F(ToolLesson, TheWindowsBackButtonAndTheLessonsOwnLeaveForTheMenuWithTheToolButtonsHidden)
{
    const std::pair<const char*, std::function<void(ToolLesson&)>> ways[] = {
        {"the lesson's own", [](ToolLesson& t) { t.Press(course::BackButtonRect); }},
        {"the window's back button", [](ToolLesson& t) { t.Send(course::ToolPressData, 0); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // The second time the lesson is opened from the menu.
        if (!Page(1))
            Press(course::Lesson6ButtonRect);
        ASSERT_NE(Page(1), nullptr);
        Send(course::ToolBarsData, 1);
        Events.clear();
        leave(*this);
        Frames(2);
        EXPECT_EQ(Events, HideTools);
        EXPECT_NE(player.MainScene().GetObjectName(u"Lesson6Button"), nullptr) << "not on the menu";
        EXPECT_EQ(Page(1), nullptr) << "the pages stay over the menu";
    }
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kv::test
