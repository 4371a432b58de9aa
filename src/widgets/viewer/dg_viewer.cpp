#include "widgets/viewer/dg_viewer.h"

#include "graphics/input/gesture_recognizer.h"
#include "scene/render/frame_renderer.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/viewer/snapshot_name.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int SnapshotQuality = 90;

}  // namespace

TDGViewer::TDGViewer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
                     QWidget* parent)
    : TDGViewer(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Platform, parent)
{
}

TDGViewer::TDGViewer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
                     TDGPlayer::TFrameTimer timer, QWidget* parent)
    : QWidget(parent), FPlayer(std::make_unique<TDGPlayer>(mixer, engine, registry, clock, timer)),
      FButtons(*FPlayer), FGestures(&GestureRecognizer())
{
    resize(640, 400);
    setFocusPolicy(Qt::StrongFocus);
    // A desktop's input method types Vietnamese into the scene's fields.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Moves reach the player with no button held: objects track the pointer.
    setMouseTracking(true);
    // The picture covers the whole control; Qt need not clear under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FPlayer->FViewer = this;
    BindPlayer();
    FTouchManager.SetOnItemDown([this](TDGTouchItem* item) { DoTouchDown(*item); });
    FTouchManager.SetOnItemMove([this](TDGTouchItem* item) { DoTouchMove(*item); });
    FTouchManager.SetOnItemUp([this](TDGTouchItem* item) { DoTouchUp(*item); });
    CheckResize();
}

TDGViewer::~TDGViewer()
{
    // The scenes go with the player after this: what they tell on their way
    // out must not reach a viewer that is half gone.
    TDGPlayer& p = *FPlayer;
    p.FViewer = nullptr;
    p.OnLoaded = nullptr;
    p.OnFinishInit = nullptr;
    p.OnError = nullptr;
    p.OnFocusChanged = nullptr;
    p.OnFocusedObjMoved = nullptr;
    p.OnRepaint = nullptr;
}

void TDGViewer::BindPlayer()
{
    TDGPlayer& p = *FPlayer;
    p.OnLoaded = [this](QObject*, const QString& file) {
        FButtons.Update(FPlayer->MainScene());
        if (OnLoaded)
            OnLoaded(this, file);
    };
    p.OnFinishInit = [this](QObject*) {
        update();
        if (OnFinishInit)
            OnFinishInit(this);
    };
    p.OnError = [this](QObject*, int code, const QString& msg) {
        if (OnError)
            OnError(this, code, msg);
    };
    p.OnFocusChanged = [this](QObject*, TDGObjBase* focused) { DoFocusChanged(focused); };
    p.OnFocusedObjMoved = [this](QObject*) { DoFocusedObjMoved(); };
    p.OnRepaint = [this](const TFrameResult& result) { Repaint(result); };
}

bool TDGViewer::LoadFromFile(const QString& file)
{
    if (!QFileInfo::exists(file))
        return false;
    const bool loaded = FPlayer->LoadFromFile(file) == 0;
    // A refused load reports no scene: the buttons follow the scene left.
    if (!loaded)
        FButtons.Update(FPlayer->MainScene());
    return loaded;
}

void TDGViewer::Play()
{
    FPlayer->SetUseDibCursor(FUseDibCursor);
    FPlayer->SetActive(true);
}

void TDGViewer::Resume()
{
    FPlayer->Resume();
    update();
}

void TDGViewer::SetUseDibCursor(bool value)
{
    FUseDibCursor = value;
    FPlayer->SetUseDibCursor(value);
}

int TDGViewer::ViewWidth() const
{
    return FPlayer->MainScene().ViewWidth();
}

int TDGViewer::ViewHeight() const
{
    return FPlayer->MainScene().ViewHeight();
}

void TDGViewer::SetMultiTouchEnabled(bool value)
{
    if (value == FMultiTouchEnabled)
        return;
    FMultiTouchEnabled = value;
    setAttribute(Qt::WA_AcceptTouchEvents, value);
    if (!value)
        FTouchManager.DisableTouches();
}

// --- display ---

QRectF TDGViewer::PictureRect() const
{
    return QRectF(0, FVKScroll, width(), height());
}

void TDGViewer::paintEvent(QPaintEvent* event)
{
    const QImage& picture = FPlayer->Renderer().Picture();
    if (picture.isNull())
        return;
    // Drawn as it is: the renderer keeps the picture in the window's own
    // format and, once the size is told, at its size; the painter's clip is
    // the changed region alone. A picture of another size (the frame drawn
    // before a resize), or shifted by part of a pixel, is stretched
    // smoothly. Only then: told to smooth a picture placed one pixel to
    // one, the painter gives up its straight blend for one span by span,
    // which it hands out to threads of the pool and waits for.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !OneToOne(picture));
    // One changed rectangle at a time, for the same reason: under a clip of
    // several the painter blends span by span on the pool's threads too.
    for (const QRect& changed : event->region()) {
        painter.setClipRect(changed);
        painter.drawImage(PictureRect(), picture);
    }
    DrawPreedit(painter);
}

bool TDGViewer::OneToOne(const QImage& picture) const
{
    const qreal ratio = devicePixelRatioF();
    const qreal shift = FVKScroll * ratio;
    return picture.size() == QSize(qRound(width() * ratio), qRound(height() * ratio)) &&
        shift == std::floor(shift);
}

QRegion TDGViewer::WidgetRegion(const QRegion& damage) const
{
    const QSize size = FPlayer->Renderer().Picture().size();
    if (size.isEmpty())
        return QRegion();
    const double sx = double(width()) / size.width();
    const double sy = double(height()) / size.height();
    QRegion region;
    for (const QRect& r : damage) {
        const QRectF scaled(r.x() * sx, r.y() * sy + FVKScroll, r.width() * sx, r.height() * sy);
        // Smooth stretching mixes each pixel with its neighbours: one unit more.
        region += scaled.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return region & rect();
}

void TDGViewer::Repaint(const TFrameResult& result)
{
    if (!result.Damage.isEmpty())
        update(WidgetRegion(result.Damage));
}

void TDGViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CheckResize();
}

void TDGViewer::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FPlayer->ControlMoved(SeenRect());
}

QRect TDGViewer::SeenRect() const
{
    QRect area;
    if (const QWidget* parent = parentWidget())
        area = parent->rect();
    else if (const QScreen* shown = screen())
        area = shown->geometry();
    return QRect(std::max(0, -x()), std::max(0, -y()), area.width(), area.height());
}

void TDGViewer::CheckResize()
{
    FPlayer->ControlResize(size(), SeenRect());
    // Frames are drawn at the window's own pixels, so the paint copies them
    // one to one instead of stretching the scene's view.
    const qreal ratio = devicePixelRatioF();
    FPlayer->SetTargetSize(QSize(qRound(width() * ratio), qRound(height() * ratio)));
    AnnounceOnScreenKeyboard();
    update();
}

QString TDGViewer::Snapshot(const QString& name)
{
    const QImage& picture = FPlayer->Renderer().Picture();
    if (picture.isNull())
        return QString();
    const QString folder = FSnapshotFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        : FSnapshotFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(SnapshotFileName(name, QDateTime::currentDateTime()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(SnapshotQuality);
    if (!writer.write(picture) || !file.commit())
        return QString();
    return path;
}

}  // namespace kv
