#pragma once

#include "graphics/draw/colors.h"
#include "platform/clock.h"
#include "widgets/controls/keyboard_layout.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

class TDexButton;

enum class TReturnKeyType { Default, Done, Go, Next, Search, Send };

// The on-screen keyboard: it slides in at the bottom of the active window and
// types into the focus widget. Letters with a one-shot Shift, numbers,
// symbols, small numbers and a phone pad; a top bar with caret keys and
// Backspace, where after a vowel or d/D a row of its Vietnamese accented forms
// pops up. The keyboard never takes the focus, so a tap leaves it where the
// text is. Slides take their time from the clock.
class TYolKeyboardControl : public QWidget {
public:
    enum TKeyLayout { klLetters, klNumbers, klSymbols, klSmallNums, klPhone };

    explicit TYolKeyboardControl(QWidget* owner = nullptr, const TClock& clock = TClock::System());
    ~TYolKeyboardControl() override;

    // The active window is told when the keyboard comes and goes, with the
    // screen rectangle the keyboard takes when fully shown.
    std::function<void(TYolKeyboardControl&sender, bool keyboardVisible, const QRect&bounds)>
        OnVirtualKeyboardShown, OnVirtualKeyboardHidden;

    void ShowNormalKeyboard();
    // The small numbers.
    void ShowNumbersKeyboard();
    void ShowPhoneKeyboard();
    void HideKeyboard();
    void SetReturnKeyType(TReturnKeyType value);
    // The letters' quote key types "@" for e-mail addresses.
    void SetABCType(bool email);
    void SetColor(TAlphaColor color);
    // Shown and not sliding out.
    bool IsVisible() const { return isVisible() && !FHidingAnimation; }
    // Tells the active window the keyboard's state again.
    void Announce() { NotifyForm(IsVisible()); }
    // -1 before the first show, 0 letters, 1 numbers, 2 phone.
    int CurrentType() const { return FCurrentType; }
    // The keyboard's height in units for the current type.
    int KeyboardHeight() const;
    // The screen rectangle of the fully shown keyboard; empty without an
    // active window.
    QRect GetScreenBounds() const;

    // What tests and the host read of the keys.
    TKeyLayout ShownLayout() const { return FShown; }
    const TKeyMetrics& Metrics() const { return FMetrics; }
    // The visible key with that caption, or nullptr.
    TDexButton* FindKey(const QString& caption) const;
    // The captions of the accent row while it shows, else empty.
    QStringList AccentRow() const;
    TDexButton& ShiftKey() const { return *FShift; }

    // The slide's tick and the width watch's tick; public so that tests
    // drive them with their clock. A stopped timer's tick does nothing.
    void SlideTick();
    void Timer1Timer();
    bool Sliding() const { return FSlideTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class TKeyRole { Type, Shift, ToLetters, ToNumbers, ToSymbols, Accent, Caret, HideAccents };
    struct TKey {
        TDexButton* Button;
        TKeyRole Role;
        int Tag;
    };

    void BuildRows();
    TKey MakeKey(const QString& caption, TKeyRole role, int tag);
    void Show(int type);
    void ShowLayout(TKeyLayout layout);
    void FitToScreenHeight(int height);
    void PlaceKeyboard();
    void LayoutKeys();
    void NotifyForm(bool shown);
    void StartSlide(int to);
    void FloatAnimation1Finish();

    void KeyClicked(const TKey& key);
    void TypeText(const QString& text);
    void ExtentKeyClicked(const TKey& key);
    void ShowAccentRow(const QStringList& letters);
    void HideAccentRow();
    void UpdateShift();

    const TClock& FClock;
    int FButtonHeight = 44;
    int FVSpace = 4;
    int FCurrentType = -1;
    float FScale;
    bool FHidingAnimation = false;
    TAlphaColor FColor;
    TKeyMetrics FMetrics;
    TKeyLayout FShown = klLetters;
    bool FTopBar = true;
    bool FAccentsShown = false;
    // Per layout, its rows of keys, top to bottom.
    std::array<std::vector<std::vector<TKey>>, 5> FLayouts;
    std::vector<TKey> FExtButtons;
    std::vector<TKey> FControls;
    std::vector<TDexButton*> FEnterKeys;
    TDexButton* FShift = nullptr;
    TDexButton* FQuote = nullptr;
    TDexButton* FHideExtend = nullptr;
    QTimer FSlideTimer;
    QTimer FWidthTimer;
    int64_t FSlideStart = 0;
    int FSlideFrom = 0;
    int FSlideTo = 0;
};

}  // namespace kv
