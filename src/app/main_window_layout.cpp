/*
 * Builds the window's frame, keeps it laid out, and carries signals between it and the playing
 * scene. MakeFrame runs once, from the constructor, and leaves the bars, panels and keyboards
 * hidden. UpdateLayout then places the parts at each resize, but goes past the caption bar only
 * once FAppStarted is set, when FViewer exists. Scenes reach the frame through PlayerUserEvent;
 * presses and layout news go back through the player's SetSubAppData and KeyPress. The on-screen
 * keyboards share one holder and one animation, and FKeyboardTag decides what the animation's end
 * means.
 */
#include "app/main_window.h"

#include "app/data_module.h"
#include "app/splash/splash_art.h"
#include "app/window/tool_glyphs.h"

#include "exercises/controls/edit/dib_edit.h"
#include "exercises/controls/tracker/tracker_control.h"
#include "graphics/image/dib_object.h"
#include "scene/player/dg_player.h"
#include "widgets/controls/dex_button.h"
#include "widgets/viewer/dg_viewer.h"

#include <QColor>
#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVariantAnimation>

namespace kv {
namespace {

constexpr int CaptionHeight = 32;
// Keyboard sizes in pixels at scale 1. The letter keyboards keep theirs at any window width; the
// number keyboard is scaled in ShowCustomKeyboard.
constexpr int LetterKeyboardWidth = 722;
constexpr int LetterKeyboardHeight = 233;
constexpr int NumberKeyboardWidth = 604;
constexpr int NumberKeyboardHeight = 50;
// The ids under which SetSubAppData passes on the tool state: 31 carries 1 or 0 for tool buttons
// in use or not, 32 the number of the button pressed.
constexpr int ToolBarsId = 31;
constexpr int ToolPressId = 32;

// A bar with a tiled fill and a line along one edge.
class TEdgedBar : public QWidget {
public:
    TEdgedBar(QWidget* parent, const QBrush& fill, QColor line, int lineWidth, Qt::Edge edge)
        : QWidget(parent), FFill(fill), FLine(line), FLineWidth(lineWidth), FEdge(edge)
    {
        // Hidden explicitly, so showing the window does not bring the bar up; UpdateLayout shows
        // it when the layout has room for it.
        hide();
    }
    // Optional; runs after the fill and the edge line, so what it draws lies over both.
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), FFill);
        QRect line = rect();
        switch (FEdge) {
        case Qt::TopEdge: line.setHeight(FLineWidth); break;
        // QRect's bottom() is the last row inside, hence the + 1: in a bar 57 high with a line of
        // 3, bottom() is 56, the top becomes 54 and rows 54 to 56 are filled. The right edge works
        // the same way.
        case Qt::BottomEdge: line.setTop(line.bottom() + 1 - FLineWidth); break;
        case Qt::LeftEdge: line.setWidth(FLineWidth); break;
        case Qt::RightEdge: line.setLeft(line.right() + 1 - FLineWidth); break;
        }
        p.fillRect(line, FLine);
        if (OnPaint)
            OnPaint(p);
    }

private:
    QBrush FFill;
    QColor FLine;
    int FLineWidth;
    Qt::Edge FEdge;
};

// A button of the window's own picture, two looks at ToolGlyphScale.
TDexButton* MakeButton(QWidget* parent, const char* name, TToolGlyph look)
{
    // The parent owns the button, so callers keep a plain pointer and never delete it.
    auto* button = new TDexButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetGlyphScale(ToolGlyphScale);
    button->SetGlyphCount(2);
    auto glyph = std::make_unique<TDibObject>(true);
    glyph->AssignBitmap(ToolButtonGlyph(look));
    button->Glyph().SetDEX(std::move(glyph));
    return button;
}

}  // namespace

void TMainFrm::MakeFrame()
{
    FCaption = new QWidget(this);
    FCaption->setObjectName(QStringLiteral("panCaption"));
    FCaption->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the black to the bar itself; a bare rule would also reach the label
    // and buttons inside it.
    FCaption->setStyleSheet(QStringLiteral("#panCaption { background: black; }"));
    FCaption->setFixedHeight(CaptionHeight);
    // The title is copied here, so it must be set before MakeFrame runs; a later change would not
    // reach this label.
    auto* caption = new QLabel(windowTitle(), FCaption);
    caption->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 178); font-size: 16px;"));
    caption->move(8, 6);
    FMinimize = MakeButton(FCaption, "cmdMinimize", TToolGlyph::Minimize);
    FClose = MakeButton(FCaption, "cmdClose", TToolGlyph::Close);
    // The window leaves full screen before it is minimised; FormActivate makes it full screen
    // again when it is next activated.
    FMinimize->OnClick = [this](TDexButton&) {
        showNormal();
        showMinimized();
    };
    FClose->OnClick = [this](TDexButton&) { close(); };

    const QBrush barFill(BarFillTile());
    auto* toolBar = new TEdgedBar(this, barFill, QColor(0x1E, 0x76, 0x99), 3, Qt::BottomEdge);
    FToolBar = toolBar;
    FToolBar->setObjectName(QStringLiteral("panTop"));
    FTools = new QWidget(FToolBar);
    FTools->setObjectName(QStringLiteral("ltTools"));
    FTools->resize(318, 44);
    FTools->hide();
    // In the order of their presses; in the bar "NHIỀU CÁCH" stands first.
    const struct {
        const char* name;
        TToolGlyph glyph;
        QPoint at;
    } tools[] = {{"cmdBack", TToolGlyph::Back, {4, 8}},
                 {"cmdExplains", TToolGlyph::Explains, {108, 0}},
                 {"cmdMultiple", TToolGlyph::Multiple, {0, 0}},
                 {"cmdRemember", TToolGlyph::Remember, {216, 0}}};
    // The index is both the place in FToolButtons and the press number, so reordering the table
    // would change what scenes receive. Back stands in the bar itself, the other three in FTools,
    // so hiding that group leaves back alone.
    for (int i = 0; i < 4; ++i) {
        TDexButton* button = MakeButton(i == 0 ? FToolBar : FTools, tools[i].name, tools[i].glyph);
        button->move(tools[i].at);
        // An explicit hide outlasts the showing of the parent: a button of the group appears only
        // after ShowToolItem asks for it.
        button->hide();
        // The press a scene's tool script tells apart: back 0, then 1 to 3.
        button->OnClick = [this, press = i](TDexButton&) {
            // The buttons exist before StartPlayer makes the viewer, so the pointer is tested at
            // each press.
            if (FViewer)
                FViewer->Player().SetSubAppData(ToolPressId, press);
        };
        FToolButtons[i] = button;
    }
    FResults = new QWidget(FToolBar);
    FResults->setObjectName(QStringLiteral("ltResults"));
    FResults->resize(189, 57);
    FResults->hide();
    auto* done = new QLabel(QStringLiteral("HOÀN THÀNH:"), FResults);
    done->setObjectName(QStringLiteral("Label2"));
    done->setStyleSheet(QStringLiteral("color: #00BFFF;"));
    // Narrowed to four fifths, or the words do not fit beside the bar.
    QFont doneFont = done->font();
    doneFont.setPixelSize(14);
    doneFont.setStretch(80);
    done->setFont(doneFont);
    done->setGeometry(0, 11, 92, 32);
    done->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FPercentBar = new QProgressBar(FResults);
    FPercentBar->setObjectName(QStringLiteral("percentBar"));
    FPercentBar->setGeometry(97, 11, 85, 32);
    FPercentBar->setRange(0, 100);
    FPercentBar->setTextVisible(false);
    // Flat colours of its own, so that the white caption reads over it in
    // either bar it stands in.
    FPercentBar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; } "
                                              "QProgressBar::chunk { background: %2; }")
                                   .arg(QColor(ResultsTroughColour).name(), QColor(ResultsDoneColour).name()));
    FPercent = new QLabel(QStringLiteral("0/10"), FResults);
    FPercent->setObjectName(QStringLiteral("lbPercent"));
    FPercent->setAlignment(Qt::AlignCenter);
    FPercent->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    // Same rectangle as the progress bar and created after it, so the count is drawn on top of it.
    FPercent->setGeometry(FPercentBar->geometry());

    auto* bottomBar = new TEdgedBar(this, barFill, QColor(0x1E, 0x24, 0x2E), 4, Qt::TopEdge);
    FBottomBar = bottomBar;
    FBottomBar->setObjectName(QStringLiteral("panBottom"));
    bottomBar->OnPaint = [this](QPainter& p) {
        const QRectF r = FBottomBar->rect();
        if (!FShowTitle)
            return;
        // The title is drawn at half its pixel size, or smaller to leave 8 pixels above and below,
        // with its proportions kept. A 400 x 120 picture in a bar 72 high gets h = min(60, 56) =
        // 56 and w of about 187. The image stays null on a phone or when the pack lacks it.
        if (r.height() > 64 && !FTitle.isNull()) {
            const double h = std::min(FTitle.height() / 2.0, r.height() - 16);
            const double w = double(FTitle.width()) / FTitle.height() * h;
            p.drawImage(QRectF((r.width() - w) / 2, (r.height() - h) / 2, w, h), FTitle);
        }
        if (r.height() > 28 && !FLogo.isNull()) {
            p.setOpacity(0.8);
            const double w = FLogo.width() / 2.0, h = FLogo.height() / 2.0;
            p.drawImage(QRectF(r.right() - w - 8, (r.height() - h) / 2, w, h), FLogo);
        }
    };
    FLeftPanel = new TEdgedBar(this, barFill, Qt::black, 2, Qt::RightEdge);
    FLeftPanel->setObjectName(QStringLiteral("panLeft"));
    FRightPanel = new TEdgedBar(this, barFill, Qt::black, 2, Qt::LeftEdge);
    FRightPanel->setObjectName(QStringLiteral("panRight"));

    FKeyboard = new QWidget(this);
    FKeyboard->setObjectName(QStringLiteral("ltKeyboard"));
    FKeyboard->hide();
    const char* names[] = {"kbUpper", "kbLower", "kbNumber"};
    // Pointers to the fields, so that the loop can fill each one while configuring the three
    // keyboards alike.
    TTrackerControl** keyboards[] = {&FKbUpper, &FKbLower, &FKbNumber};
    for (int i = 0; i < 3; ++i) {
        auto* kb = new TTrackerControl(FKeyboard);
        kb->setObjectName(QLatin1String(names[i]));
        kb->SetAutoScale(true);
        kb->SetEnableStretch(true);
        kb->SetEnablePanning(false);
        kb->MouseDownHottrack = true;
        // Its keys type into the scene's focused field; taking the keyboard
        // focus would keep the desk's keys from the field, and when the
        // keyboard slid away the focus would go back to the viewer, which
        // asks for the keyboard again for the field.
        kb->setFocusPolicy(Qt::NoFocus);
        kb->OnHottrack = [this](TTrackerControl&, const QRect&, const QString& id) { KeyboardHottrack(id); };
        kb->hide();
        *keyboards[i] = kb;
    }
    FKeyboardSlide = new QVariantAnimation(this);
    FKeyboardSlide->setObjectName(QStringLiteral("aniKeyboard"));
    FKeyboardSlide->setDuration(200);
    FKeyboardSlide->setEasingCurve(QEasingCurve::OutQuart);
    connect(FKeyboardSlide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& y) { FKeyboard->move(0, int(y.toDouble())); });
    // Stopping a slide midway does not emit finished, so a slide-out that is cut short by a new
    // slide does not hide the keyboard.
    connect(FKeyboardSlide, &QVariantAnimation::finished, this, [this] {
        if (FKeyboardTag == 1)
            FKeyboard->hide();
    });
}

void TMainFrm::UpdateLayout()
{
    // The caption bar is there from the first moment, whatever fails later:
    // its close button is always a way out of the full-screen window.
    FCaption->setGeometry(0, 0, width(), CaptionHeight);
    FClose->move(width() - FClose->width(), 0);
    FMinimize->move(FClose->x() - FMinimize->width(), 0);
    FCaption->raise();
    // Everything below uses FViewer without a test, and it is null until StartPlayer has made it.
    if (!FAppStarted)
        return;
    FLayout = ComputeMainLayout(QSizeF(size()), TopPos(), FData.PhoneDevice());
    FToolBar->setVisible(FLayout.ToolBarHeight > 0);
    FToolBar->setGeometry(0, TopPos(), width(), int(FLayout.ToolBarHeight));
    FTools->move((FToolBar->width() - FTools->width()) / 2, (FToolBar->height() - FTools->height()) / 2);
    PlaceResults();
    FBottomBar->setVisible(FLayout.BottomBarHeight > 0);
    // Rounded once and used for both position and height, so the bar ends exactly at the window's
    // foot: 71.6 in a window 1080 high gives 72, placed at 1008.
    const int bottom = int(std::lround(FLayout.BottomBarHeight));
    FBottomBar->setGeometry(0, height() - bottom, width(), bottom);
    // toAlignedRect grows outward to whole pixels, so a fractional edge leaves no uncovered strip:
    // a span from 240.5 to 1679.5 becomes 240 to 1680.
    FViewer->setGeometry(FLayout.Viewer.toAlignedRect());
    FViewer->CheckResize();
    FLeftPanel->setVisible(FLayout.SidePanels);
    FRightPanel->setVisible(FLayout.SidePanels);
    FLeftPanel->setGeometry(FLayout.LeftPanel.toAlignedRect());
    FRightPanel->setGeometry(FLayout.RightPanel.toAlignedRect());
    // Each layout sets the group's visibility afresh, replacing what a scene last set through item
    // 4.
    FTools->setVisible(FLayout.UseToolButtons);
    SendToolButtons();
}

void TMainFrm::PlaceResults()
{
    // A window too wide for the tool bar (most desktop screens) would never
    // show the count, so there the results bar stands in the caption bar,
    // left of its buttons, its progress bar on the caption's middle.
    QWidget* bar = FLayout.ToolBarHeight > 0 ? FToolBar : FCaption;
    if (FResults->parentWidget() != bar) {
        // setParent hides the widget, so its state is saved first. isHidden tells whether it was
        // hidden itself; isVisible would also be false when only the old bar is hidden, which
        // UpdateLayout may just have done.
        const bool shown = !FResults->isHidden();
        FResults->setParent(bar);
        FResults->setVisible(shown);
    }
    // In the caption, y is 16 - (11 + 16) = -11, which puts the 32 pixel progress bar at rows 0 to
    // 31, filling the bar's height. FMinimize must already be in place, as UpdateLayout sees to.
    if (bar == FToolBar)
        FResults->move(FToolBar->width() - FResults->width(), 0);
    else
        FResults->move(FMinimize->x() - FResults->width(),
                       CaptionHeight / 2 - (FPercentBar->y() + FPercentBar->height() / 2));
}

// Until FAppStarted is set UseToolButtons is false and 0 is sent; the UpdateLayout call at the end
// of StartPlayer then sends the real state.
void TMainFrm::SendToolButtons()
{
    if (FViewer)
        FViewer->Player().SetSubAppData(ToolBarsId, UseToolButtons() ? 1 : 0);
}

// para2 matters only to 500, 800 and 900; ids not listed are ignored.
void TMainFrm::PlayerUserEvent(int32_t para1, int32_t para2)
{
    switch (para1) {
    case 100:
        FCaption->raise();
        HideCustomKeyboard();
        break;
    case 500: ShowResults(para2); break;
    case 700: UpdateLayout(); break;
    case 800: ShowToolItem(para2, true); break;
    case 900: ShowToolItem(para2, false); break;
    default: break;
    }
}

void TMainFrm::ShowResults(int32_t value)
{
    const TResultsValue results = ResultsFromValue(value);
    // The bar stays hidden until a scene sends its first count or shows item 5.
    FResults->show();
    FPercentBar->setValue(int(results.Percent));
    FPercent->setText(QStringLiteral("%1/%2").arg(results.Done).arg(results.Total));
}

void TMainFrm::ShowToolItem(int32_t item, bool visible)
{
    // Items count from 1: 1 to 3 are the buttons with those press numbers, 4 is their whole group,
    // 5 the results. Item 2 gives items[1], the "multiple" button. Other numbers, 0 included, do
    // nothing.
    QWidget* items[] = {FToolButtons[1], FToolButtons[2], FToolButtons[3], FTools, FResults};
    if (item >= 1 && item <= 5)
        items[item - 1]->setVisible(visible);
}

void TMainFrm::SlideKeyboard(double from, double to, int tag)
{
    // Tag 1 means hide the keyboard at the end of the slide, 0 leave it up. It is set before the
    // start because the finished handler reads it.
    FKeyboardTag = tag;
    FKeyboardSlide->stop();
    FKeyboardSlide->setStartValue(from);
    FKeyboardSlide->setEndValue(to);
    FKeyboardSlide->start();
}

void TMainFrm::ShowCustomKeyboard(bool isNumber)
{
    // A slide-out still running is completed and the keyboard hidden, so the test below lets it
    // slide in anew. After a slide-in it stays visible, and the call returns with the keyboard as
    // it is, whichever kind is asked for.
    if (FKeyboardSlide->state() == QAbstractAnimation::Running) {
        // The running slide jumps to its end.
        FKeyboardSlide->setCurrentTime(FKeyboardSlide->duration());
        if (FKeyboardTag == 1)
            FKeyboard->hide();
    }
    if (FKeyboard->isVisible())
        return;
    int h = LetterKeyboardHeight;
    if (isNumber) {
        // A phone's keys fit its width; elsewhere they are half as large again.
        const double s = FData.PhoneDevice() ? std::min(width() / double(NumberKeyboardWidth), 1.0) : 1.5;
        h = int(NumberKeyboardHeight * s);
        FKbNumber->setGeometry(int((width() - NumberKeyboardWidth * s) / 2), 0, int(NumberKeyboardWidth * s), h);
        FKbNumber->show();
        FKbUpper->hide();
        FKbLower->hide();
    } else {
        // Both letter keyboards get the same place, so the "^" key can swap them by visibility
        // alone; lower case comes first.
        for (TTrackerControl* kb : {FKbUpper, FKbLower})
            kb->setGeometry((width() - LetterKeyboardWidth) / 2, 0, LetterKeyboardWidth, LetterKeyboardHeight);
        FKbNumber->hide();
        FKbUpper->hide();
        FKbLower->show();
    }
    // Placed just below the window's edge before it is shown, so it does not flash up at its old
    // place.
    FKeyboard->setGeometry(0, height(), width(), h);
    FKeyboard->show();
    FKeyboard->raise();
    SlideKeyboard(height(), height() - h - (isNumber ? 2 : 0), 0);
}

void TMainFrm::HideCustomKeyboard()
{
    // Starts from the present position, so a keyboard still sliding in turns back without a jump.
    // It stays visible until the slide ends.
    if (FKeyboard->isVisible())
        SlideKeyboard(FKeyboard->y(), height(), 1);
}

void TMainFrm::KeyboardHottrack(const QString& id)
{
    // An empty id would leave id.at(0) below without a character to read.
    if (id.isEmpty() || !FViewer)
        return;
    // The named keys are matched before the general case, which sends only the first character and
    // would type "#" for them.
    if (id == u"#8") {
        FViewer->Player().KeyPress(QChar(8));
    } else if (id == u"#13") {
        FViewer->Player().KeyPress(QChar(13));
    } else if (id == u"^") {
        const bool upper = FKbUpper->isVisible();
        FKbUpper->setVisible(!upper);
        FKbLower->setVisible(upper);
    } else {
        FViewer->Player().KeyPress(id.at(0));
    }
}

}  // namespace kv
