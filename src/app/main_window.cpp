#include "app/main_window.h"

#include "app/data_module.h"
#include "graphics/image/resource_pack.h"
#include "scene/player/dg_player.h"
#include "scene/viewer/dg_viewer.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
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

}  // namespace

const QString TMainFrm::ResourceMessage =
    QStringLiteral("Quá trình tải và cài đặt đã có lỗi. Bạn vui lòng gỡ bỏ ứng dụng và tải lại.");
const QString TMainFrm::SceneMessage =
    QStringLiteral("Không mở được file dữ liệu. Có thể do cài đặt hoặc tải bị lỗi. Bạn vui lòng tải và cài đặt lại.");

TMainFrm::TMainFrm(TMainDataObj& data, TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry,
                   TClock& clock)
    : FData(data), FMixer(mixer), FEngine(engine), FRegistry(registry), FClock(clock)
{
    setWindowTitle(QStringLiteral(" KAVOTI HỌC DIVO - LỚP 5"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("Message"));
    FMessage->setWordWrap(true);
    FMessage->setAlignment(Qt::AlignCenter);
    FMessage->setMargin(24);
    FMessage->setStyleSheet(QStringLiteral("background: #B3261E; color: white; font-size: 20px; border-radius: 12px;"));
    FMessage->hide();
    FResumeTimer = new QTimer(this);
    FResumeTimer->setSingleShot(true);
    FResumeTimer->setInterval(ResumeDelayMs);
    connect(FResumeTimer, &QTimer::timeout, this, [this] {
        if (FViewer)
            FViewer->Resume();
    });
}

TMainFrm::~TMainFrm() = default;

QString TMainFrm::MessageText() const
{
    return FMessage->isHidden() ? QString() : FMessage->text();
}

bool TMainFrm::LoadResources()
{
    // The pack is optional until the keyboards and the title bar use it;
    // one that is there must be whole.
    if (!QFileInfo(FData.GUIFilename()).isFile())
        return true;
    return FData.OpenResourceFile() != nullptr;
}

bool TMainFrm::StartUp()
{
    if (!QFileInfo(FData.DataFolder()).isDir()) {
        ShowMessage(SceneMessage, QStringLiteral("no course folder at ") + FData.DataFolder());
        return false;
    }
    if (!LoadResources()) {
        ShowMessage(ResourceMessage, FData.GUIFilename() + QStringLiteral(" is no valid resource pack"));
        return false;
    }
    FViewer = new TDGViewer(FMixer, FEngine, FRegistry, FClock, this);
    FViewer->setGeometry(rect());
    FViewer->OnError = [this](QObject*, int code, const QString& text) {
        FLastError = text;
        Log(QStringLiteral("error %1: %2").arg(code).arg(text));
    };
    TDGPlayer& player = FViewer->Player();
    player.OnLog = [](QObject*, const QString& text) { Log(text); };
    player.SetDataPath(FData.DataFolder());
    // Scenes must carry the digest of the name they are played under.
    player.MainScene().SetAutoCheckFileSecurity(true);
    const QString start = FData.AppAlias().GetFullPath(u"User.gmf");
    if (start.isEmpty() || !FViewer->LoadFromFile(start)) {
        ShowMessage(SceneMessage, FLastError.isEmpty() ? start + QStringLiteral(" cannot be opened") : FLastError);
        return false;
    }
    FViewer->Play();
    FViewer->show();
    FViewer->setFocus();
    FAppStarted = true;
    Log(QStringLiteral("playing %1").arg(start));
    return true;
}

void TMainFrm::ShowMessage(const QString& text, const QString& detail)
{
    Log(text + QStringLiteral(" (") + detail + u')');
    FMessage->setText(text);
    FMessage->show();
    FMessage->raise();
    resizeEvent(nullptr);
}

void TMainFrm::resizeEvent(QResizeEvent*)
{
    if (FViewer)
        FViewer->setGeometry(rect());
    const int w = std::min(width() * 3 / 4, 720);
    FMessage->setFixedWidth(std::max(w, 1));
    FMessage->adjustSize();
    FMessage->move((width() - FMessage->width()) / 2, (height() - FMessage->height()) / 2);
}

void TMainFrm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        ResumePlayer();
    else
        PausePlayer();
}

void TMainFrm::PausePlayer()
{
    FResumeTimer->stop();
    if (!FAppStarted || !FViewer->Playing() || FViewer->Pausing())
        return;
    FViewer->Pause();
    // Scene pictures are let go while paused, and read again on resume.
    FViewer->Player().Clean();
}

void TMainFrm::ResumePlayer()
{
    if (FAppStarted && FViewer->Pausing())
        FResumeTimer->start();
}

}  // namespace kv
