#include "tool_lesson.h"

#include "course_layout.h"
#include "scene_builder.h"

#include <QStringList>

namespace kv::course {
namespace {

// The window's tool items the lesson uses: its three page buttons.
constexpr int ToolItems[] = {1, 2, 3};

QString PageName(int press)
{
    return QStringLiteral("Page%1").arg(press);
}
QString OwnToolName(int press)
{
    return QStringLiteral("Tool%1").arg(press);
}

// Shows the page of a tool press (1 to 3) and hides the others.
QString ShowPage(int press)
{
    QStringList lines;
    for (const int page : ToolItems)
        lines << (page == press ? u"Show "_qs : u"Hide "_qs) + PageName(page);
    return lines.join(u'\n');
}

// The window's tool buttons shown (800) or hidden (900), and the lesson's
// own buttons the other way round.
QString UseWindowTools(bool use)
{
    QStringList lines;
    for (const int item : ToolItems) {
        lines << QStringLiteral("RaiseEvent Intro %1, %2").arg(use ? 800 : 900).arg(item)
              << (use ? u"Hide "_qs : u"Show "_qs) + OwnToolName(item);
    }
    return lines.join(u'\n');
}

// A sub scene loads no scene: the one below leaves when it is asked to.
QString Leave()
{
    return UseWindowTools(false) + QStringLiteral("\nSetData NULL %1, 0").arg(LeaveData);
}

// What the window sends: whether its tool buttons are usable, and which one
// was pressed.
QString AnswerWindow()
{
    QString presses;
    for (const int press : ToolItems)
        presses += QStringLiteral("If $ApplicationValue = %1\n%2\nEndIf\n").arg(press).arg(ShowPage(press));
    return QStringLiteral("If $ApplicationID = %1\nIf $ApplicationValue = 1\n%2\nElse\n%3\nEndIf\nEndIf\n"
                          "If $ApplicationID = %4\nIf $ApplicationValue = 0\n%5\nEndIf\n%6EndIf")
        .arg(ToolBarsData)
        .arg(UseWindowTools(true), UseWindowTools(false))
        .arg(ToolPressData)
        .arg(Leave(), presses);
}

bool WritePages(const QString& folder, QString& error)
{
    TSceneBuilder b;
    b.LessonPage(QColor(0xFC, 0xEE, 0xF3), Lesson6TitleFill, QStringLiteral("~BBài 6:~b Ôn tập phân số"));
    b.Label(QStringLiteral("Intro"),
            QStringLiteral("Chọn ~BGiải thích~b, ~BNhiều cách~b hoặc ~BGhi nhớ~b để mở từng trang."),
            ToolIntroRect, {.Size = 18, .Align = 1, .OneLine = true});
    const QString pages[] = {
        QStringLiteral("~BGiải thích~b~/~/Phân số ") + FractionText(3, 4) +
            QStringLiteral(": chia một hình thành 4 phần bằng nhau và lấy 3 phần. "
                           "~BMẫu số~b 4 là số phần bằng nhau, ~Btử số~b 3 là số phần đã lấy."),
        QStringLiteral("~BNhiều cách~b~/~/Một nửa viết được bằng nhiều phân số: ") + FractionText(1, 2) +
            QStringLiteral(" = ") + FractionText(2, 4) + QStringLiteral(" = ") + FractionText(3, 6) +
            QStringLiteral(".~/Nhân cả tử số và mẫu số với cùng một số, ta được một phân số bằng nó."),
        QStringLiteral("~BGhi nhớ~b~/~/Tử số bé hơn mẫu số: phân số bé hơn 1.~/Tử số bằng mẫu số: phân số "
                       "bằng 1.~/Tử số lớn hơn mẫu số: phân số lớn hơn 1."),
    };
    const QString captions[] = {QStringLiteral("Giải thích"), QStringLiteral("Nhiều cách"),
                                QStringLiteral("Ghi nhớ")};
    for (const int press : ToolItems) {
        const size_t k = size_t(press - 1);
        b.Label(PageName(press), pages[k], ToolPageRect, {.Size = 20, .Fill = ToolPageFills[k]});
        b.Button(OwnToolName(press), OwnToolRects[k], OwnToolFill, captions[k], ShowPage(press));
    }
    b.OnStart(ShowPage(1) +
              // The window answers a new layout with whether its tool bar is usable.
              QStringLiteral("\nRaiseEvent Intro 700, 0"));
    b.OnApp(AnswerWindow());
    b.BackButton(Leave());
    return b.Save(folder, Lesson6PagesScene, error);
}

}  // namespace

bool WriteToolLesson(const QString& folder, QString& error)
{
    if (!WritePages(folder, error))
        return false;
    TSceneBuilder b;
    b.OnStart(QStringLiteral("LoadSubScene \"%1\"").arg(QLatin1String(Lesson6PagesScene)));
    b.OnApp(QStringLiteral("If $ApplicationID = %1\nClearSubScene\n%2\nEndIf")
                .arg(LeaveData)
                .arg(LoadSceneScript(MenuScene)));
    return b.Save(folder, Lesson6Scene, error);
}

}  // namespace kv::course
