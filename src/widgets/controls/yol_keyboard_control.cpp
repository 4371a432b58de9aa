#include "widgets/controls/yol_keyboard_control.h"

#include "graphics/draw/display_settings.h"
#include "platform/rounding.h"
#include "widgets/controls/accent_rows.h"
#include "widgets/controls/dex_button.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/controls/send_key.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

constexpr int SlideMs = 200;
constexpr int AccentCount = 7;
// The phone pad keeps its drawn size and key places.
constexpr float PhoneWidth = 321;
constexpr float PhoneColumns[] = {1, 81, 161, 241};
constexpr float PhoneRows[] = {4, 52, 100, 148};

// Shown on the Enter keys, by the kind of return the text asks for.
QString EnterCaption(TReturnKeyType type)
{
    switch (type) {
    case TReturnKeyType::Done: return QStringLiteral("Xong");
    case TReturnKeyType::Go:
    case TReturnKeyType::Next: return QStringLiteral("Tiếp");
    case TReturnKeyType::Search: return QStringLiteral("Tìm");
    case TReturnKeyType::Send: return QStringLiteral("Gửi");
    case TReturnKeyType::Default: break;
    }
    return QStringLiteral("↵");
}

}  // namespace

TYolKeyboardControl::TYolKeyboardControl(QWidget* owner, const TClock& clock)
    : QWidget(owner), FClock(clock), FScale(ScreenScale()), FColor(KeyboardColor)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    FSlideTimer.setInterval(16);
    QObject::connect(&FSlideTimer, &QTimer::timeout, this, [this] { SlideTick(); });
    FWidthTimer.setInterval(1000);
    QObject::connect(&FWidthTimer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    BuildRows();
    hide();
}

TYolKeyboardControl::~TYolKeyboardControl() = default;

TYolKeyboardControl::TKey TYolKeyboardControl::MakeKey(const QString& caption, TKeyRole role, int tag)
{
    auto* button = new TDexButton(this);
    button->SetText(caption);
    button->SetFill(true);
    button->SetOutline(false);
    button->SetXRadius(5);
    button->SetYRadius(5);
    TDexButtonColorSettings& colours = button->Colors();
    colours.SetBackColor(RGBToColor(48, 54, 64));
    colours.SetHighlightColor(RGBToColor(0, 110, 200));
    colours.SetTextNormal(RGBToColor(255, 255, 255));
    colours.SetTextHot(RGBToColor(255, 255, 255));
    const bool small =
        role == TKeyRole::ToLetters || role == TKeyRole::ToNumbers || role == TKeyRole::ToSymbols || tag == 32;
    if (small && tag != 32)
        colours.SetTextNormal(RGBToColor(0x00, 0xA7, 0xFD));
    button->SetFont({QStringLiteral("Arial"), (small ? 14 : 20) * FScale, {}});
    button->hide();
    TKey key{button, role, tag};
    button->OnClick = [this, key](TDexButton&) { KeyClicked(key); };
    return key;
}

void TYolKeyboardControl::BuildRows()
{
    const auto chars = [this](QStringView letters) {
        std::vector<TKey> row;
        for (QChar ch : letters)
            row.push_back(MakeKey(QString(ch), TKeyRole::Type, 0));
        return row;
    };
    const auto join = [](std::vector<TKey> row, const std::vector<TKey>& more) {
        row.insert(row.end(), more.begin(), more.end());
        return row;
    };
    const auto type = [this](const QString& caption, int tag = 0) {
        return MakeKey(caption, TKeyRole::Type, tag);
    };
    const auto space = [&] { return type(QStringLiteral("Space"), 32); };
    const auto enter = [&] {
        TKey key = type(EnterCaption(TReturnKeyType::Default), 13);
        FEnterKeys.push_back(key.Button);
        return key;
    };
    const auto back = [&] { return type(QStringLiteral("⌫"), 8); };
    const auto to = [this](const char* caption, TKeyRole role) {
        return MakeKey(QString::fromUtf8(caption), role, 0);
    };

    TKey shift = MakeKey(QStringLiteral("⇧"), TKeyRole::Shift, 0);
    FShift = shift.Button;
    FShift->SetStaysPressed(true);
    TKey quote = type(QStringLiteral("'"));
    FQuote = quote.Button;

    const QString digits = QStringLiteral("1234567890");
    FLayouts[klLetters] = {chars(u"qwertyuiop"),
                           chars(u"asdfghjkl"),
                           join({shift}, chars(u"zxcvbnm,.")),
                           {to("123", TKeyRole::ToNumbers), to("#+-", TKeyRole::ToSymbols), space(), quote,
                            type(QStringLiteral("!")), type(QStringLiteral("?")), enter()}};
    FLayouts[klNumbers] = {chars(digits),
                           chars(u"@#°&*()'\""),
                           chars(u"_%-+=/;:,."),
                           {to("ABC", TKeyRole::ToLetters), to("#+-", TKeyRole::ToSymbols), space(),
                            type(QStringLiteral("\\")), type(QStringLiteral("!")), type(QStringLiteral("?")),
                            enter()}};
    FLayouts[klSymbols] = {chars(digits),
                           chars(u"$¥€£^[]{}"),
                           chars(u"_§|~…×÷`,."),
                           {to("ABC", TKeyRole::ToLetters), to("123", TKeyRole::ToNumbers), space(),
                            type(QStringLiteral("/")), type(QStringLiteral("!")), type(QStringLiteral("?")),
                            enter()}};
    FLayouts[klSmallNums] = {chars(digits),
                             join(chars(u"_+-*/=,."), {back()}),
                             {type(QStringLiteral("(")), type(QStringLiteral(")")), space(),
                              type(QStringLiteral(";")), type(QStringLiteral(":")), type(QStringLiteral("?")),
                              enter()}};
    FLayouts[klPhone] = {chars(u"123*"),
                         chars(u"456#"),
                         join(chars(u"789"), {back()}),
                         {type(QStringLiteral("0")), space(), enter()}};

    for (int i = 0; i < AccentCount; ++i)
        FExtButtons.push_back(MakeKey(QString(), TKeyRole::Accent, i));
    const char* controls[] = {"⇤", "⇥", "←", "→"};
    for (int tag = 0; tag < 4; ++tag)
        FControls.push_back(MakeKey(QString::fromUtf8(controls[tag]), TKeyRole::Caret, tag));
    FControls.push_back(back());
    FHideExtend = MakeKey(QStringLiteral("✕"), TKeyRole::HideAccents, 0).Button;
}

int TYolKeyboardControl::KeyboardHeight() const
{
    const int row = FButtonHeight + FVSpace;
    if (FCurrentType == 1)
        return 3 * row + 8;
    if (FCurrentType == 2)
        return 196;
    return FButtonHeight + 2 * FVSpace + 4 * row + 8;
}

void TYolKeyboardControl::FitToScreenHeight(int height)
{
    const bool tall = height >= 400;
    FButtonHeight = tall ? 44 : 40;
    FVSpace = tall ? 4 : 2;
}

void TYolKeyboardControl::ShowNormalKeyboard()
{
    Show(0);
}
void TYolKeyboardControl::ShowNumbersKeyboard()
{
    Show(1);
}
void TYolKeyboardControl::ShowPhoneKeyboard()
{
    Show(2);
}

void TYolKeyboardControl::Show(int type)
{
    if (!IsVisible() || type != FCurrentType) {
        FSlideTimer.stop();
        QWidget* form = QApplication::activeWindow();
        if (!form || form == this)
            return;
        if (parentWidget() != form)
            setParent(form);
        FCurrentType = type;
        const int W = form->width(), H = form->height();
        // Numbers and the phone pad keep the keys of the last letters.
        if (type == 0)
            FitToScreenHeight(H);
        const int h = RoundHalfEven(KeyboardHeight() * double(FScale));
        setGeometry(0, H, W, h);
        ShowLayout(type == 0 ? klLetters : type == 1 ? klSmallNums : klPhone);
        show();
        raise();
        FHidingAnimation = false;
        StartSlide(H - h);
    }
    NotifyForm(true);
}

void TYolKeyboardControl::HideKeyboard()
{
    FHidingAnimation = true;
    if (isVisible())
        StartSlide(y() + height());
    NotifyForm(false);
}

void TYolKeyboardControl::StartSlide(int to)
{
    FSlideFrom = y();
    FSlideTo = to;
    FSlideStart = FClock.NowMs();
    FSlideTimer.start();
}

void TYolKeyboardControl::SlideTick()
{
    if (!FSlideTimer.isActive())
        return;
    const double t = std::min(1.0, double(FClock.NowMs() - FSlideStart) / SlideMs);
    move(x(), FSlideFrom + RoundHalfEven((FSlideTo - FSlideFrom) * t));
    if (t < 1)
        return;
    FSlideTimer.stop();
    FloatAnimation1Finish();
}

void TYolKeyboardControl::FloatAnimation1Finish()
{
    if (!FHidingAnimation)
        return;
    hide();
    setParent(nullptr);
}

void TYolKeyboardControl::NotifyForm(bool shown)
{
    if (!QApplication::activeWindow())
        return;
    const auto& event = shown ? OnVirtualKeyboardShown : OnVirtualKeyboardHidden;
    if (event)
        event(*this, shown, GetScreenBounds());
}

QRect TYolKeyboardControl::GetScreenBounds() const
{
    const QWidget* form = QApplication::activeWindow();
    if (!form)
        return QRect();
    return QRect(form->mapToGlobal(QPoint(0, form->height() - height())), size());
}

void TYolKeyboardControl::Timer1Timer()
{
    if (!FWidthTimer.isActive() || !IsVisible())
        return;
    const QWidget* form = QApplication::activeWindow();
    if (form && form != this && form->width() != width())
        PlaceKeyboard();
}

void TYolKeyboardControl::PlaceKeyboard()
{
    QWidget* form = QApplication::activeWindow();
    if (!form || form == this)
        return;
    if (parentWidget() != form)
        setParent(form);
    const int W = form->width(), H = form->height();
    FitToScreenHeight(H);
    const int h = RoundHalfEven(KeyboardHeight() * double(FScale));
    setGeometry(0, H - h, W, h);
    show();
}

void TYolKeyboardControl::showEvent(QShowEvent*)
{
    FWidthTimer.start();
}

void TYolKeyboardControl::hideEvent(QHideEvent*)
{
    FWidthTimer.stop();
}

void TYolKeyboardControl::resizeEvent(QResizeEvent*)
{
    LayoutKeys();
}

void TYolKeyboardControl::ShowLayout(TKeyLayout layout)
{
    FShown = layout;
    FTopBar = layout == klLetters || layout == klNumbers || layout == klSymbols;
    HideAccentRow();
}

void TYolKeyboardControl::LayoutKeys()
{
    const float S = width() / FScale;
    FMetrics = TKeyMetrics::ForWidth(S, FButtonHeight, FVSpace);
    const TKeyMetrics& m = FMetrics;
    const auto place = [this](TDexButton* button, QPointF origin, const QRectF& r, bool visible) {
        const QRectF px((r.translated(origin).topLeft()) * FScale, r.size() * FScale);
        button->setGeometry(px.toRect());
        button->setVisible(visible);
    };
    const float topBar = float(FButtonHeight + 2 * FVSpace);
    for (int layout = klLetters; layout <= klPhone; ++layout) {
        const bool shown = layout == FShown;
        const auto& rows = FLayouts[layout];
        if (layout == klPhone) {
            const QPointF origin((S - PhoneWidth) / 2, 0);
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t i = 0; i < rows[r].size(); ++i) {
                    // The last row's Space spans two columns, and Enter takes the last.
                    const bool lastRow = r == rows.size() - 1;
                    const size_t column = lastRow && i == 2 ? 3 : i;
                    const float width = lastRow && i == 1 ? 156 : r == 2 && i == 3 ? 74 : 75;
                    place(rows[r][i].Button, origin, QRectF(PhoneColumns[column], PhoneRows[r], width, 44), shown);
                }
            continue;
        }
        const QPointF origin(0, layout == klSmallNums ? 0 : topBar);
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = int(r) + 1;
            const bool bottom = r == rows.size() - 1;
            const std::vector<QRectF> rects = bottom ? m.BottomRow(row, S) : m.Row(row, int(rows[r].size()));
            for (size_t i = 0; i < rows[r].size(); ++i)
                place(rows[r][i].Button, origin, rects[i], shown);
        }
    }
    const float top = float(FVSpace);
    for (size_t i = 0; i < FExtButtons.size(); ++i) {
        const bool visible = FTopBar && FAccentsShown && !FExtButtons[i].Button->Text().isEmpty();
        place(FExtButtons[i].Button, {}, QRectF(4 + i * m.u, top, m.w, FButtonHeight), visible);
    }
    const float controls = S - (5 * m.u + 4);
    for (size_t i = 0; i < FControls.size(); ++i)
        place(FControls[i].Button, {}, QRectF(controls + i * m.u, top, m.w, FButtonHeight),
              FTopBar && !FAccentsShown);
    place(FHideExtend, {}, QRectF(S - 4 - m.w, top, m.w, FButtonHeight), FTopBar && FAccentsShown);
    update();
}

void TYolKeyboardControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(FColor));
    painter.setOpacity(0.4);
    const double line = 2 * double(FScale);
    painter.fillRect(QRectF(0, 0, width(), line), Qt::white);
    if (FTopBar)
        painter.fillRect(QRectF(0, (FButtonHeight + 2 * FVSpace) * double(FScale), width(), line), Qt::white);
}

void TYolKeyboardControl::KeyClicked(const TKey& key)
{
    switch (key.Role) {
    case TKeyRole::Type: {
        const QString text = key.Tag == 32 ? QStringLiteral(" ")
            : key.Tag == 13                ? QStringLiteral("\r")
            : key.Tag == 8                 ? QStringLiteral("\b")
                                           : key.Button->Text();
        TypeText(text);
        // Shift holds for one key.
        if (FShown == klLetters) {
            FShift->SetIsPressed(false);
            UpdateShift();
        }
        break;
    }
    case TKeyRole::Shift: UpdateShift(); break;
    case TKeyRole::ToLetters: ShowLayout(klLetters); break;
    case TKeyRole::ToNumbers: ShowLayout(klNumbers); break;
    case TKeyRole::ToSymbols: ShowLayout(klSymbols); break;
    case TKeyRole::Accent: ExtentKeyClicked(key); break;
    case TKeyRole::Caret: {
        static constexpr uint16_t codes[] = {36, 35, 37, 39};
        SendCaretKey(codes[key.Tag]);
        break;
    }
    case TKeyRole::HideAccents: HideAccentRow(); break;
    }
}

void TYolKeyboardControl::TypeText(const QString& text)
{
    const QStringList row = AccentKeys ? AccentRowFor(text) : QStringList();
    if (row.isEmpty())
        HideAccentRow();
    else
        ShowAccentRow(row);
    const QChar first = text.isEmpty() ? QChar() : text[0];
    const uint16_t code = first == u'\b' ? 8 : first == u'\r' ? 13 : 0;
    SendKey(code, first, false);
}

void TYolKeyboardControl::ExtentKeyClicked(const TKey& key)
{
    const QChar letter = key.Button->Text()[0];
    SendKey(0, letter, true);
    const QStringList tones = ToneRowFor(letter);
    if (!tones.isEmpty())
        ShowAccentRow(tones);
}

void TYolKeyboardControl::ShowAccentRow(const QStringList& letters)
{
    for (size_t i = 0; i < FExtButtons.size(); ++i)
        FExtButtons[i].Button->SetText(qsizetype(i) < letters.size() ? letters[qsizetype(i)] : QString());
    FAccentsShown = true;
    LayoutKeys();
}

void TYolKeyboardControl::HideAccentRow()
{
    FAccentsShown = false;
    LayoutKeys();
}

QStringList TYolKeyboardControl::AccentRow() const
{
    QStringList row;
    for (const TKey& key : FExtButtons)
        if (key.Button->isVisibleTo(this))
            row.append(key.Button->Text());
    return row;
}

void TYolKeyboardControl::UpdateShift()
{
    const QLocale locale;
    const bool upper = FShift->IsPressed();
    for (size_t r = 0; r < 3; ++r)
        for (const TKey& key : FLayouts[klLetters][r])
            if (key.Role == TKeyRole::Type)
                key.Button->SetText(upper ? locale.toUpper(key.Button->Text())
                                          : locale.toLower(key.Button->Text()));
}

TDexButton* TYolKeyboardControl::FindKey(const QString& caption) const
{
    for (TDexButton* button : findChildren<TDexButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(this) && button->Text() == caption)
            return button;
    return nullptr;
}

void TYolKeyboardControl::SetReturnKeyType(TReturnKeyType value)
{
    for (TDexButton* enter : FEnterKeys)
        enter->SetText(EnterCaption(value));
}

void TYolKeyboardControl::SetABCType(bool email)
{
    FQuote->SetText(email ? QStringLiteral("@") : QStringLiteral("'"));
}

void TYolKeyboardControl::SetColor(TAlphaColor color)
{
    FColor = color;
    update();
}

}  // namespace kv
