#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

namespace kv {

class TAudioMixer;
class TClock;
class TDGViewer;
class TMacroEngine;
class TMainDataObj;
class TObjectRegistry;

// The program's one window: full screen, holding the scene viewer that
// plays the course of the data folder from its start scene "User.gmf".
// Start-up checks the data folder and the resource pack, makes the viewer
// and opens the start scene; a step that fails leaves the chain there with its message shown in
// the window and written to the terminal. While the start scene plays, the
// player pauses when the window is deactivated and resumes 100 ms after it
// is active again.
class TMainFrm : public QWidget {
public:
    // Everything given must outlive the window.
    TMainFrm(TMainDataObj& data, TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry,
             TClock& clock);
    ~TMainFrm() override;

    // The data folder, resources, then the player and the start scene.
    // False when a step failed and its message is shown.
    bool StartUp();

    // The message shown, "" when none.
    QString MessageText() const;
    // Null until StartUp made it.
    TDGViewer* Viewer() const { return FViewer; }
    bool AppStarted() const { return FAppStarted; }

    static const QString ResourceMessage;
    static const QString SceneMessage;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool LoadResources();
    void ShowMessage(const QString& text, const QString& detail);
    void PausePlayer();
    void ResumePlayer();

    TMainDataObj& FData;
    TAudioMixer& FMixer;
    TMacroEngine& FEngine;
    const TObjectRegistry& FRegistry;
    TClock& FClock;
    TDGViewer* FViewer = nullptr;
    QLabel* FMessage = nullptr;
    QTimer* FResumeTimer = nullptr;
    bool FAppStarted = false;
    // What the player reported last when a scene did not open.
    QString FLastError;
};

}  // namespace kv
