/*
 * Builds the widgets of a message overlay once, in the constructor, and refills them for each
 * message. MessageDialog stores the close procedure, sets the title and its colour, lays the lines
 * out from the top down to find the panel's height, and then picks and centres the buttons. A
 * click goes to Dismiss, which hides the overlay and calls the stored procedure. PlacePanel
 * centres the panel again after each fill and each resize.
 */
#include "app/message/message_frm.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace kv {
namespace {

// All in pixels. The panel holds two buttons side by side at most: 2 × 129 = 258 of its 305, while
// three would need 387.
constexpr int PanelWidth = 305;
constexpr int TitleMargin = 4;
constexpr int TitleHeight = 28;
constexpr int LineMargin = 16;
constexpr int LineGap = 8;
constexpr int StripHeight = 50;
constexpr int ButtonWidth = 129;
// Black at 150 of 255: what lies below stays visible, dimmed.
constexpr QRgb DimFill = 0x96000000;

struct TButtonInfo {
    // One bit, tested against the set passed to MessageDialog; modalResult below is the separate
    // number that the close procedure receives.
    TMsgDlgBtn button;
    const char* name;
    const char* text;
    int modalResult;
};

// In the order they stand, left to right.
constexpr TButtonInfo ButtonInfos[] = {{mbOK, "cmdOK", "OK", 1},
                                       {mbCancel, "cmdCancel", "CANCEL", 2},
                                       {mbYes, "cmdYes", "YES", 6},
                                       {mbNo, "cmdNo", "NO", 7}};

QLabel* MakeLine(QWidget* parent, const char* name, double opacity)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Style sheets take alpha from 0 to 255, so the opacity is scaled and rounded to the nearest
    // step: 0.8 becomes 204.
    const int alpha = int(opacity * 255 + 0.5);
    label->setStyleSheet(
        QStringLiteral("font-size: 17px; color: rgba(0, 0, 0, %1); background: transparent;").arg(alpha));
    return label;
}

QString ColorText(uint32_t argb)
{
    // Drops the alpha byte and pads to six digits, so a colour with little red keeps its leading
    // zeros: 0xFF1687CC gives "#1687cc".
    return QStringLiteral("#%1").arg(argb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

}  // namespace

TESMessageFrm::TESMessageFrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ESMessageFrm"));
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("panMessage"));
    FPanel->setAttribute(Qt::WA_StyledBackground);
    // The selector ties the rule to the object name set above. Without it the white fill and round
    // corners would pass on to the labels and buttons inside.
    FPanel->setStyleSheet(QStringLiteral("#panMessage { background: white; border-radius: 6px; }"));
    FType = new QLabel(FPanel);
    FType->setObjectName(QStringLiteral("lbType"));
    FType->setAlignment(Qt::AlignCenter);
    FType->setGeometry(TitleMargin, TitleMargin, PanelWidth - 2 * TitleMargin, TitleHeight);
    FMessage = MakeLine(FPanel, "lbMessage", 1.0);
    FSubMessage = MakeLine(FPanel, "lbSubMessage", 0.8);
    FButtonStrip = new QWidget(FPanel);
    FButtonStrip->setObjectName(QStringLiteral("ltButtons"));
    auto* line = new QWidget(FButtonStrip);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #9CBCE4;"));
    line->setGeometry(TitleMargin, 0, PanelWidth - 2 * TitleMargin, 1);
    // FButtons[i] belongs to ButtonInfos[i]; MessageDialog relies on the two arrays keeping the
    // same order and length.
    for (int i = 0; i < 4; ++i) {
        const TButtonInfo& info = ButtonInfos[i];
        auto* button = new QPushButton(QLatin1String(info.text), FButtonStrip);
        button->setObjectName(QLatin1String(info.name));
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("font-size: 15px; color: #1E90FF; border: none; background: transparent;"));
        button->setFixedSize(ButtonWidth, StripHeight);
        connect(button, &QPushButton::clicked, this, [this, result = info.modalResult] { Dismiss(result); });
        FButtons[i] = button;
    }
    // Hidden explicitly, so that showing the parent does not bring up an empty message.
    hide();
}

QString TESMessageFrm::TypeTitle(TMsgDlgType type)
{
    // Information and custom messages share the return below the switch, as they do in TypeColor,
    // so title and colour stay in step.
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("WARNING");
    case TMsgDlgType::mtError: return QStringLiteral("ERROR");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("CONFIRMATION");
    case TMsgDlgType::mtInformation:
    case TMsgDlgType::mtCustom: break;
    }
    return QStringLiteral("INFORMATION");
}

uint32_t TESMessageFrm::TypeColor(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return 0xFFDFC046;
    case TMsgDlgType::mtError: return 0xFF9F231A;
    case TMsgDlgType::mtConfirmation: return 0xFF268A31;
    case TMsgDlgType::mtInformation:
    case TMsgDlgType::mtCustom: break;
    }
    return 0xFF1687CC;
}

void TESMessageFrm::MessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // The empty procedure replaces the one of the message before, which would otherwise be called
    // when this one closes.
    MessageDialog(message, type, buttons, {});
}

void TESMessageFrm::MessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                  TInputCloseDialogProc closeProc)
{
    // Replaced even if the message before was never answered; its procedure is then not called.
    FProc = std::move(closeProc);
    FType->setText(TypeTitle(type));
    FType->setStyleSheet(QStringLiteral("font-size: 14px; color: white; background: %1; "
                                        "border-top-left-radius: 6px; border-top-right-radius: 6px;")
                             .arg(ColorText(TypeColor(type))));

    // Two lines at most: the first under the title, the second below it.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // "\r\n" stands first in the pattern, so "A\r\nB" gives two lines, not three with an empty one
    // between. Lines after the second are dropped.
    const QStringList lines = message.split(breaks);
    const int lineWidth = PanelWidth - 2 * LineMargin;
    // Measured in the font they are drawn in, which their style sheet sets
    // only once they are polished: measured before, the panel is too low
    // and cuts the lines off.
    FMessage->ensurePolished();
    FSubMessage->ensurePolished();
    FMessage->setText(lines.value(0));
    const int messageTop = TitleMargin + TitleHeight + LineGap;
    FMessage->setGeometry(LineMargin, messageTop, lineWidth, FMessage->heightForWidth(lineWidth));
    int height = FMessage->geometry().bottom() + 1 + LineMargin + StripHeight;
    FSubMessage->setVisible(lines.size() >= 2);
    if (lines.size() >= 2) {
        FSubMessage->setText(lines[1]);
        FSubMessage->setGeometry(LineMargin, FMessage->geometry().bottom() + 1 + LineGap, lineWidth,
                                 FSubMessage->heightForWidth(lineWidth));
        height += FSubMessage->height() + LineGap;
    }
    FPanel->resize(PanelWidth, height);
    FButtonStrip->setGeometry(0, height - StripHeight, PanelWidth, StripHeight);

    int shown = 0;
    for (int i = 0; i < 4; ++i)
        shown += (buttons & ButtonInfos[i].button) ? 1 : 0;
    // The shown buttons are centred as one row: OK alone starts at (305 - 129) / 2 = 88, OK and
    // Cancel at 23 and 152.
    int x = (PanelWidth - shown * ButtonWidth) / 2;
    for (int i = 0; i < 4; ++i) {
        const bool visible = buttons & ButtonInfos[i].button;
        FButtons[i]->setVisible(visible);
        if (visible) {
            FButtons[i]->move(x, 0);
            x += ButtonWidth;
        }
    }
    // The panel may have changed its height, and that sends no resize event to the overlay itself.
    PlacePanel();
}

void TESMessageFrm::ShowMessage(const QString& message)
{
    MessageDialog(message, TMsgDlgType::mtInformation, mbOK);
}

void TESMessageFrm::Dismiss(int modalResult)
{
    // Hidden before the call: a procedure that shows the next message would otherwise have it
    // hidden again.
    hide();
    // A copy: the procedure may fill the overlay with a new message.
    if (const TInputCloseDialogProc proc = FProc)
        proc(modalResult);
}

void TESMessageFrm::PlacePanel()
{
    FPanel->move((width() - FPanel->width()) / 2, (height() - FPanel->height()) / 2);
}

void TESMessageFrm::paintEvent(QPaintEvent*)
{
    // Children are painted after their parent, so the dimming lies under the panel and not over
    // it.
    QPainter(this).fillRect(rect(), QColor::fromRgba(DimFill));
}

void TESMessageFrm::resizeEvent(QResizeEvent*)
{
    // Moving is enough, since the panel's size depends on the message and not on the overlay's
    // size.
    PlacePanel();
}

}  // namespace kv
