#include "app/main_window.h"

#include "app/data_module.h"
#include "app/display/display_sleep.h"
#include "app/splash/splash_panel.h"
#include "app/window/device_class.h"
#include "exercises/controls/edit/dib_edit.h"
#include "exercises/controls/tracker/tracker_control.h"
#include "graphics/files/app_version.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/resource_pack.h"
#include "scene/player/dg_player.h"
#include "widgets/viewer/dg_viewer.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace kv {
namespace {

constexpr int ResumeDelayMs = 100;

void Log(const QString& text)
{
    std::fprintf(stderr, "Kavoti5: %s\n", qPrintable(text));
    std::fflush(stderr);
}

// What the scenes report when their file does not open: the main scene's
// and the sub scene's.
constexpr int MainSceneError = 1;
constexpr int SubSceneError = 2;

// A failure that starts with its file's path, as the pupil sees it: the
// file by its name alone ("Lesson3.gmf: why"); the terminal has the path.
QString ShownDetail(const QString& detail)
{
    if (!detail.startsWith(u'/'))
        return detail;
    const QString path = detail.left(detail.indexOf(QStringLiteral(": ")));
    return QFileInfo(path).fileName() + detail.mid(path.size());
}

}  // namespace

const QString TMainFrm::ResourceMessage =
    QStringLiteral("Quá trình tải và cài đặt đã có lỗi. Bạn vui lòng gỡ bỏ ứng dụng và tải lại.");
const QString TMainFrm::IdentityMessage = QStringLiteral("Dữ liệu không hợp lệ!");
const QString TMainFrm::SceneMessage = QStringLiteral(
    "Không mở được file dữ liệu. Có thể do cài đặt hoặc tải bị lỗi. Bạn vui lòng tải và cài đặt lại.");

TMainFrm::TMainFrm(TMainDataObj& dataModule, TAudioMixer& mixer, TMacroEngine& engine,
                   const TObjectRegistry& registry, TClock& clock, TDisplaySleep* displaySleep)
    : FData(dataModule), FMixer(mixer), FEngine(engine), FRegistry(registry), FClock(clock),
      FDisplaySleep(displaySleep)
{
    setWindowTitle(QStringLiteral(" KAVOTI HỌC DIVO - LỚP 5"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    MakeFrame();
    FResumeTimer = new QTimer(this);
    FResumeTimer->setObjectName(QStringLiteral("Timer1"));
    FResumeTimer->setSingleShot(true);
    FResumeTimer->setInterval(ResumeDelayMs);
    // A system that sends the program to the background without taking its
    // window's activation (a phone's) pauses the lesson all the same.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            PausePlayer();
    });
    connect(FResumeTimer, &QTimer::timeout, this, [this] {
        if (FViewer) {
            FViewer->Resume();
            Log(QStringLiteral("resumed"));
        }
    });
}

TMainFrm::~TMainFrm() = default;

int TMainFrm::TopPos() const
{
    return FCaption->height();
}

int TMainFrm::WorkHeight() const
{
    return height() - TopPos();
}

QString TMainFrm::MessageText() const
{
    if (!FDialogText.isEmpty())
        return FDialogText;
    return FMessageBox && !FMessageBox->isHidden()
        ? FMessageBox->findChild<QLabel*>(QStringLiteral("lbMessage"))->text()
        : QString();
}

void TMainFrm::iMessageDialog(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                              TInputCloseDialogProc closeProc)
{
    if (!FMessageBox)
        FMessageBox = new TESMessageFrm(this);
    FMessageBox->MessageDialog(message, type, buttons, std::move(closeProc));
    FMessageBox->setGeometry(0, TopPos(), width(), WorkHeight());
    FMessageBox->show();
    FMessageBox->raise();
}

void TMainFrm::iShowMessage(const QString& message)
{
    iMessageDialog(message, TMsgDlgType::mtInformation, mbOK);
}

bool TMainFrm::LoadResources()
{
    const std::unique_ptr<TYolResourceFile> pack = FData.OpenResourceFile();
    if (!pack)
        return false;
    const struct {
        TTrackerControl* keyboard;
        int id;
    } keyboards[] = {{FKbUpper, 1}, {FKbLower, 2}, {FKbNumber, 3}};
    for (const auto& k : keyboards) {
        if (!k.keyboard->LoadFromResource(*pack, k.id))
            return false;
    }
    // A phone's window has no bottom bar to show them in.
    if (FData.PhoneDevice())
        return true;
    for (auto [image, id] : {std::pair{&FTitle, 4}, std::pair{&FLogo, 5}}) {
        if (const std::unique_ptr<TDibObject> dib = pack->GetDibObject(id))
            *image = dib->Image();
    }
    return true;
}

// A broken install: the pupil can do nothing but reinstall, so the window
// closes once the message is read.
void TMainFrm::InstallError(const QString& detail)
{
    Log(ResourceMessage + QStringLiteral(" (") + detail + u')');
    FDialogText = ResourceMessage;
    auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), ResourceMessage, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("InstallError"));
    box->setDefaultButton(QMessageBox::Ok);
    connect(box, &QMessageBox::finished, this, [this] { close(); });
    box->open();
}

void TMainFrm::SceneError(const QString& detail)
{
    Log(SceneMessage + QStringLiteral(" (") + detail + u')');
    iMessageDialog(SceneMessage + u'\n' + ShownDetail(detail), TMsgDlgType::mtError, mbOK);
}

void TMainFrm::SetupPlayer()
{
    FViewer->OnError = [this](QObject*, int code, const QString& text) {
        FLastError = text;
        Log(QStringLiteral("error %1: %2").arg(code).arg(text));
        // A lesson asked for later that does not open leaves the scene
        // that asked playing, and a lesson whose table does not read plays
        // on with its page empty; the pupil is told why and goes on.
        if (FAppStarted &&
            (code == MainSceneError || code == SubSceneError || code == TDGScene::DataFileErrorCode))
            SceneError(text);
    };
    TDGPlayer& player = FViewer->Player();
    player.OnLog = [](QObject*, const QString& text) { Log(text); };
    player.SetDataPath(FData.DataFolder());
    // Scenes must carry the digest of the name they are played under.
    player.MainScene().SetAutoCheckFileSecurity(true);
    player.OnUserEvent = [this](TDGScene*, TDGObjBase*, int32_t para1, int32_t para2) {
        PlayerUserEvent(para1, para2);
    };
    player.OnQueryString = [](QObject*, const QString& id, QString& value) {
        if (id.compare(u"Version", Qt::CaseInsensitive) == 0)
            value = GetAppVersion();
    };
    FViewer->OnFinishInit = [this](QObject*) {
        if (FSplash && FSplash->isVisible()) {
            FSplash->raise();
            FCaption->raise();
            FSplash->FadeOut();
        }
    };
    FViewer->OnLoaded = [this](QObject*, const QString& file) {
        // The start scene is asked once it plays, by the start-up.
        if (FAppStarted)
            CheckDataIdentity();
        FShowTitle = QFileInfo(file).completeBaseName().compare(u"User", Qt::CaseInsensitive) != 0;
        FBottomBar->update();
        SendToolButtons();
    };
    FViewer->SetUseCustomKeyboard(true);
    FViewer->OnCustomKeyboardShow = [this](QObject*, bool isNumber) { ShowCustomKeyboard(isNumber); };
    FViewer->OnCustomKeyboardHide = [this](QObject*) { HideCustomKeyboard(); };
}

void TMainFrm::StartSplash()
{
    FData.SetPhoneDevice(ReportsPhoneClass());
    FSplash = new TSplashPanel(this);
    FSplash->setGeometry(0, TopPos(), width(), WorkHeight());
    FSplash->show();
    FCaption->raise();
    FSplash->OnBadgeShown = [this] {
        if (InitSystem())
            FSplash->ShowPictures(height() - TopPos());
    };
    FSplash->OnPicturesShown = [this] {
        auto* wait = new QTimer(this);
        wait->setObjectName(QStringLiteral("timeWait"));
        wait->setSingleShot(true);
        connect(wait, &QTimer::timeout, this, [this, wait] {
            wait->deleteLater();
            StartPlayer();
        });
        wait->start(SplashWaitMs);
    };
    FSplash->Start();
}

bool TMainFrm::InitSystem()
{
    if (!QFileInfo(FData.DataFolder()).isDir()) {
        SceneError(QStringLiteral("no course folder at ") + FData.DataFolder());
        return false;
    }
    if (!LoadResources()) {
        InstallError(FData.GUIFilename() + QStringLiteral(" is missing or no valid resource pack"));
        return false;
    }
    return true;
}

bool TMainFrm::CheckDataIdentity()
{
    if (!FIdentity || !FViewer->Playing())
        return true;
    const int32_t answer = FViewer->Player().SetAppDataEx(FIdentity->QueryId, 0);
    if (answer == FIdentity->Value)
        return true;
    Log(IdentityMessage + QStringLiteral(" (the start scene answered %1)").arg(answer));
    iMessageDialog(IdentityMessage, TMsgDlgType::mtError, mbOK, [this](int) { close(); });
    return false;
}

bool TMainFrm::StartPlayer()
{
    FViewer = new TDGViewer(FMixer, FEngine, FRegistry, FClock, this);
    FViewer->lower();
    // The first frame on the screen is told, so a slow start can be timed;
    // under the opaque splash the viewer is painted only once the splash goes.
    FViewer->installEventFilter(this);
    SetupPlayer();
    const QString start = FData.AppAlias().GetFullPath(u"User.gmf");
    // A course without its start scene is a broken install, as one without
    // its pack is: nothing of it can be played.
    if (!start.isEmpty() && !QFileInfo(start).isFile()) {
        InstallError(start + QStringLiteral(" is missing"));
        return false;
    }
    if (start.isEmpty() || !FViewer->LoadFromFile(start)) {
        SceneError(FLastError.isEmpty() ? start + QStringLiteral(" cannot be opened") : FLastError);
        return false;
    }
    // Read, but it would never start: a course played under names it was
    // not made for.
    if (!FViewer->Player().MainScene().ValidFilename()) {
        SceneError(start + QStringLiteral(": its name does not match the name it was made for"));
        return false;
    }
    FViewer->Play();
    FViewer->show();
    FViewer->setFocus();
    if (!CheckDataIdentity())
        return false;
    FAppStarted = true;
    UpdateLayout();
    FToolButtons[0]->hide();
    Log(QStringLiteral("playing %1").arg(start));
    return true;
}

void TMainFrm::resizeEvent(QResizeEvent*)
{
    if (FMessageBox)
        FMessageBox->setGeometry(0, TopPos(), width(), WorkHeight());
    if (FSplash && FSplash->isVisible())
        FSplash->setGeometry(0, TopPos(), width(), WorkHeight());
    UpdateLayout();
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FViewer && event->type() == QEvent::Paint && !FFirstFrameShown && FViewer->Player().Active()) {
        FFirstFrameShown = true;
        FViewer->removeEventFilter(this);
        const int splashMs = FSplash ? SplashDelayMs + FSplash->AnimationsMs() + SplashWaitMs : 0;
        Log(QStringLiteral("first frame shown; %1 ms of the start were the splash's waits and animations")
                .arg(splashMs));
    }
    return QWidget::eventFilter(watched, event);
}

void TMainFrm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // The display stays awake while the pupil works in the window, and may
    // sleep while the window is in the background.
    const bool active = isActiveWindow();
    if (FDisplaySleep)
        FDisplaySleep->SetDisplaySleep(!active);
    if (active)
        FormActivate();
    else
        PausePlayer();
}

void TMainFrm::FormActivate()
{
    // Back from the minimised window: full screen again, on the display
    // that holds it. Moved first: a move takes a window out of full screen.
    if (const QScreen* display = screen()) {
        const QPoint corner = display->geometry().topLeft();
        if (pos() != corner)
            move(corner);
    }
    if (!isFullScreen())
        showFullScreen();
    ResumePlayer();
}

void TMainFrm::PausePlayer()
{
    FResumeTimer->stop();
    if (!FAppStarted || !FViewer->Playing() || FViewer->Pausing())
        return;
    FViewer->Pause();
    Log(QStringLiteral("paused"));
    // Scene pictures are let go while paused, and read again on resume.
    FViewer->Player().Clean();
}

void TMainFrm::ResumePlayer()
{
    if (FAppStarted && FViewer->Pausing())
        FResumeTimer->start();
}

}  // namespace kv
