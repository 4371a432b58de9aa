#pragma once

#include "app/message/message_frm.h"
#include "app/window/main_layout.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QTimer;
class QVariantAnimation;

namespace kv {

class TAudioMixer;
class TClock;
class TDGObjBase;
class TDGScene;
class TDGViewer;
class TDexButton;
class TDisplaySleep;
class TMacroEngine;
class TMainDataObj;
class TObjectRegistry;
class TSplashPanel;
class TTrackerControl;

// The program's one window: full screen, a caption bar whose close button
// always lets the pupil leave, and the scene viewer that plays the course
// from its start scene "User.gmf" at the lessons' aspect, framed by a tool
// bar, a bottom bar with the course title and side panels. Start-up reads the
// resource pack (keyboards, title, logo), makes the viewer and opens the
// start scene; a step that fails stops the chain with its message, which is
// also written to the terminal. While the start scene plays, the player
// pauses when the window is deactivated and resumes 100 ms after it is
// active again; the display stays awake while the window is active.
class TMainFrm : public QWidget {
public:
    // Everything given must outlive the window; `displaySleep` may be null
    // (no desktop service to ask).
    TMainFrm(TMainDataObj& data, TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry,
             TClock& clock, TDisplaySleep* displaySleep = nullptr);
    ~TMainFrm() override;

    // The splash, during which InitSystem runs, then StartPlayer; the
    // splash fades once the first frame is drawn.
    void StartSplash();
    // The data folder and the resources (keyboards, title, logo).
    bool InitSystem();
    // The player and the start scene.
    bool StartPlayer();
    // Both at once, without the splash and its waits (the offscreen tests).
    // False when a step failed and its message is shown.
    bool StartUp() { return InitSystem() && StartPlayer(); }
    // The integer a course's start scene must answer to the query with
    // this id; without it no scene is asked.
    struct TDataIdentity {
        int32_t QueryId;
        int32_t Value;
    };
    void SetDataIdentity(std::optional<TDataIdentity> identity) { FIdentity = identity; }

    // The message shown, in the overlay or the install-error dialog; "" when none.
    QString MessageText() const;
    // Null until StartUp made it.
    TDGViewer* Viewer() const { return FViewer; }
    TESMessageFrm* MessageBox() const { return FMessageBox; }
    bool AppStarted() const { return FAppStarted; }
    // The caption bar's height, and the window's height below it.
    int TopPos() const;
    int WorkHeight() const;
    const TMainLayout& Layout() const { return FLayout; }
    bool UseToolButtons() const { return FLayout.UseToolButtons && FAppStarted; }

    // The overlay, made on first use, over the work area.
    void iMessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        TInputCloseDialogProc closeProc = {});
    void iShowMessage(const QString& message);

    void UpdateLayout();
    // What the scenes' scripts raise to the window (ids 100 to 900).
    void PlayerUserEvent(int32_t para1, int32_t para2);
    void ShowCustomKeyboard(bool isNumber);
    void HideCustomKeyboard();
    // What a press on a key of an on-screen keyboard does.
    void KeyboardHottrack(const QString& id);

    // The splash's waits: from the window's showing to the splash, and from
    // its pictures at rest to the player.
    static constexpr int SplashDelayMs = 25;
    static constexpr int SplashWaitMs = 1000;

    static const QString ResourceMessage;
    static const QString SceneMessage;
    static const QString IdentityMessage;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeFrame();
    // False, with the message shown, when the scene does not answer the
    // course's identity.
    bool CheckDataIdentity();
    bool LoadResources();
    void InstallError(const QString& detail);
    void SceneError(const QString& detail);
    void FormActivate();
    void PausePlayer();
    void ResumePlayer();
    void SetupPlayer();
    void ShowResults(int32_t value);
    void PlaceResults();
    void ShowToolItem(int32_t item, bool visible);
    void SendToolButtons();
    void SlideKeyboard(double from, double to, int tag);

    TMainDataObj& FData;
    TAudioMixer& FMixer;
    TMacroEngine& FEngine;
    const TObjectRegistry& FRegistry;
    TClock& FClock;
    TDisplaySleep* FDisplaySleep;
    TDGViewer* FViewer = nullptr;
    TESMessageFrm* FMessageBox = nullptr;
    // The install-error message shown in the platform's dialog, "" when none.
    QString FDialogText;
    QTimer* FResumeTimer = nullptr;
    bool FAppStarted = false;
    bool FFirstFrameShown = false;
    TMainLayout FLayout;
    // What the player reported last when a scene did not open.
    QString FLastError;

    std::optional<TDataIdentity> FIdentity;
    TSplashPanel* FSplash = nullptr;
    QWidget* FCaption = nullptr;
    TDexButton* FMinimize = nullptr;
    TDexButton* FClose = nullptr;
    QWidget* FToolBar = nullptr;
    QWidget* FTools = nullptr;
    TDexButton* FToolButtons[4] = {};  // back, explains, multiple, remember
    QWidget* FResults = nullptr;
    QProgressBar* FPercentBar = nullptr;
    QLabel* FPercent = nullptr;
    QWidget* FBottomBar = nullptr;
    QWidget* FLeftPanel = nullptr;
    QWidget* FRightPanel = nullptr;
    QWidget* FKeyboard = nullptr;
    TTrackerControl* FKbUpper = nullptr;
    TTrackerControl* FKbLower = nullptr;
    TTrackerControl* FKbNumber = nullptr;
    QVariantAnimation* FKeyboardSlide = nullptr;
    int FKeyboardTag = 0;
    QImage FTitle, FLogo;
    bool FShowTitle = false;
};

}  // namespace kv
