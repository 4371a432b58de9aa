#include "scene/render/frame_renderer.h"

#include "platform/thread_cpu_time.h"
#include "platform/thread_handover.h"
#include "scene/render/frame_cost.h"
#include "scene/render/frame_layout.h"
#include "scene/render/frame_replay.h"
#include "scene/render/frame_scale.h"
#include "scene/render/pool_worker.h"

#include <QThread>
#include <algorithm>

namespace kv {

namespace {

// A third of the 30 ms tick is what a frame may cost before bands pay for
// their hand-over.
constexpr double BandingThreshold = 8;
constexpr int MinBands = 4, MaxBands = 8;

double Area(const QRegion& region)
{
    double area = 0;
    for (const QRect& r : region)
        area += double(r.width()) * r.height();
    return area;
}

}  // namespace

TFrameRenderer::TFrameRenderer()
{
    const int bands = std::clamp(QThread::idealThreadCount(), MinBands, MaxBands);
    for (int k = 1; k < bands; ++k)
        FBandWorkers.push_back(std::make_unique<TPoolWorker>());
    FRenderWorker = std::make_unique<TPoolWorker>();
}

TFrameRenderer::~TFrameRenderer()
{
    FRenderWorker.reset();
    FBandWorkers.clear();
}

void TFrameRenderer::SetTimeline(bool on)
{
    Wait();
    FTimeline = on ? std::make_unique<TFrameTimeline>() : nullptr;
}

const TFrameTimeline* TFrameRenderer::Timeline()
{
    Wait();
    return FTimeline.get();
}

void TFrameRenderer::Stamp(TStamp TFrameTimeline::*moment)
{
    if (FTimeline)
        FTimeline.get()->*moment = StampNow();
}

void TFrameRenderer::Submit(TDrawList frame)
{
    Wait();
    if (FTimeline) {
        *FTimeline = TFrameTimeline();
        Stamp(&TFrameTimeline::Submitted);
        FWaitStamped = false;
    }
    FFrame = std::move(frame);
    FRenderWorker->Post([this] {
        Stamp(&TFrameTimeline::Taken);
        ScaleToTarget(FFrame);
        Render(FFrame);
        Stamp(&TFrameTimeline::Rendered);
        HandOver(&OnFrameDone);
        QMetaObject::invokeMethod(
            this,
            [this, result = FResult] {
                TakeOver(&OnFrameDone);
                Settle();
                if (OnFrameDone)
                    OnFrameDone(result);
            },
            Qt::QueuedConnection);
    });
    Stamp(&TFrameTimeline::Posted);
}

TFrameResult TFrameRenderer::Wait()
{
    const bool stamp = FTimeline && !FWaitStamped;
    if (stamp)
        Stamp(&TFrameTimeline::WaitStart);
    FRenderWorker->Wait();
    if (stamp) {
        Stamp(&TFrameTimeline::WaitEnd);
        FWaitStamped = true;
    }
    Settle();
    return FResult;
}

bool TFrameRenderer::Busy()
{
    return !Settle();
}

const QImage& TFrameRenderer::Picture()
{
    Wait();
    return FPicture;
}

bool TFrameRenderer::Settle()
{
    if (!FRenderWorker->Done())
        return false;
    FFrame = TDrawList();
    return true;
}

void TFrameRenderer::Resize(QSize size)
{
    FHeaders.clear();
    FPicture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (FPicture.isNull())
        return;
    FPicture.fill(0);
    uchar* bits = FPicture.bits();
    for (size_t k = 0; k <= FBandWorkers.size(); ++k)
        FHeaders.emplace_back(bits, FPicture.width(), FPicture.height(), FPicture.bytesPerLine(), FPicture.format());
}

int TFrameRenderer::BandsFor(double estimate, const QRegion& region) const
{
    const int most = int(FBandWorkers.size()) + 1;
    const bool split = FBanding == TBanding::Always || (FBanding == TBanding::Auto && estimate > BandingThreshold);
    return split ? std::min(most, std::max(1, region.boundingRect().height())) : 1;
}

void TFrameRenderer::Render(const TDrawList& frame)
{
    const TFrameLayout layout = LayOutFrame(frame, FOpaque);
    QRegion damage = FDamage.Next(layout.Items);
    const bool resized = FPicture.size() != frame.Size;
    if (resized)
        Resize(frame.Size);
    const QRect screen(QPoint(0, 0), FPicture.size());
    damage &= screen;
    if (resized || frame.FullRedraw || 2 * Area(damage) > Area(screen))
        damage = screen;
    Stamp(&TFrameTimeline::LaidOut);
    FResult = TFrameResult();
    FResult.Damage = damage;
    if (damage.isEmpty() || FHeaders.empty())
        return;

    FResult.Estimate = EstimateMilliseconds(frame, layout, damage);
    const int bands = BandsFor(FResult.Estimate, damage);
    FResult.Bands = bands;
    if (FTimeline) {
        FTimeline->Estimate = FResult.Estimate;
        FTimeline->Bands.resize(size_t(bands));
        FTimeline->ThreadQueued.resize(size_t(bands));
    }
    if (bands == 1) {
        Stamp(&TFrameTimeline::Cut);
        DrawBand(0, 0, frame, layout, damage);
        return;
    }
    const QRect box = damage.boundingRect();
    const std::vector<int> cuts = BandCuts(frame, layout, box, bands);
    std::vector<QRegion> parts;
    for (int k = 0; k < bands; ++k)
        parts.push_back(damage & QRect(box.left(), cuts[k], box.width(), cuts[k + 1] - cuts[k]));
    Stamp(&TFrameTimeline::Cut);
    // A worker late from the frame before has found nothing by now, or soon.
    for (const auto& worker : FBandWorkers)
        worker->Wait();
    FNextBand = 0;
    for (int k = 1; k < bands; ++k) {
        if (FTimeline)
            FTimeline->ThreadQueued[size_t(k)] = StampNow();
        FBandWorkers[k - 1]->Post([&, k, bands] { TakeBands(k, bands, parts, frame, layout); });
    }
    Stamp(&TFrameTimeline::BandsPosted);
    if (FTimeline)
        FTimeline->ThreadQueued[0] = FTimeline->BandsPosted;
    TakeBands(0, bands, parts, frame, layout);
    FBandsDone.acquire(bands);
    TakeOver(&FBandsDone);
    Stamp(&TFrameTimeline::BandsDone);
}

void TFrameRenderer::DrawBand(int thread, int band, const TDrawList& frame, const TFrameLayout& layout,
                              const QRegion& region)
{
    if (!FTimeline) {
        ReplayFrame(FHeaders[size_t(thread)], frame, layout, region);
        return;
    }
    TBandStamps& stamps = FTimeline->Bands[size_t(band)];
    stamps.Start = StampNow();
    const std::chrono::nanoseconds cpu = ThreadCpuTime();
    ReplayFrame(FHeaders[size_t(thread)], frame, layout, region);
    stamps.Cpu = ThreadCpuTime() - cpu;
    stamps.End = StampNow();
    stamps.Thread = thread;
    stamps.Rows = region.boundingRect();
    const TReplayTally tally = TallyReplay(frame, layout, region);
    stamps.Ops = tally.Ops;
    stamps.Pixels = tally.Pixels;
}

void TFrameRenderer::TakeBands(int thread, int count, const std::vector<QRegion>& bands, const TDrawList& frame,
                               const TFrameLayout& layout)
{
    for (int k = FNextBand++; k < count; k = FNextBand++) {
        DrawBand(thread, k, frame, layout, bands[k]);
        HandOver(&FBandsDone);
        FBandsDone.release();
    }
}

}  // namespace kv
