#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/clock.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/render/recording_surface.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr int WaitingDots = 8;
constexpr uint16_t VeilOpacity = 45;
constexpr TColor VeilColor = 0x00000000;
constexpr TColor DotColor = 0x00FFFFFF;

}  // namespace

// The load holds the UI thread until it ends, so the indicator is drawn as
// a frame of its own over the last picture and shown before the load starts.
void TDGPlayer::ShowWaiting()
{
    if (FWaiting)
        return;
    FWaiting = true;
    const QImage& last = FRenderer->Picture();
    PrepareSurface();
    // A copy: the renderer goes on drawing into the picture's own pixels.
    FWaitingBackdrop = std::make_unique<TDibObject>();
    FWaitingBackdrop->AssignBitmap(last.copy());
    DrawWaiting(true);
    FWaitingOnScreen = true;
    // The viewer paints it now; frames wait while the indicator shows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDGPlayer::HideWaiting()
{
    if (!FWaiting)
        return;
    FWaiting = false;
    // A load that drew nothing since (one that failed or was refused) leaves
    // the last frame on screen as it was before.
    if (FWaitingOnScreen)
        DrawWaiting(false);
    FWaitingOnScreen = false;
    FWaitingBackdrop.reset();
    FFullRedraw = true;
}

void TDGPlayer::DrawWaiting(bool indicator)
{
    PrepareSurface();
    TDGDibContext& c = *FSurfaceContext;
    const float w = float(c.Width()), h = float(c.Height());
    c.BeginScene();
    c.Clear();
    const TDibObject& back = *FWaitingBackdrop;
    if (back.Width() > 0 && back.Height() > 0)
        c.DrawScale(&back, 0, 0, w / float(back.Width()), h / float(back.Height()), 100, QPointF(0, 0));
    if (indicator) {
        c.FillRect(QRectF(0, 0, w, h), VeilColor, VeilOpacity);
        // A ring of dots, the brightest one stepping round with the clock.
        const float radius = std::min(w, h) / 10, dot = std::max(2.0f, radius / 3);
        const int lead = int(FClock.NowMs() / 100 % WaitingDots);
        for (int k = 0; k < WaitingDots; ++k) {
            const double angle = 2 * std::numbers::pi * k / WaitingDots;
            const float x = w / 2 + radius * float(std::sin(angle)), y = h / 2 - radius * float(std::cos(angle));
            const int behind = (lead - k + WaitingDots) % WaitingDots;
            c.FillRect(QRectF(x - dot / 2, y - dot / 2, dot, dot), DotColor, uint16_t(100 - behind * 10));
        }
    }
    c.EndScene();
    Present(true);
    const TFrameResult result = FRenderer->Wait();
    if (OnRepaint)
        OnRepaint(result);
}

}  // namespace kv
