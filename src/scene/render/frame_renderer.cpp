#include "scene/render/frame_renderer.h"

#include "platform/thread_cpu_time.h"
#include "platform/thread_handover.h"
#include "scene/render/band_crew.h"
#include "scene/render/frame_cost.h"
#include "scene/render/frame_layout.h"
#include "scene/render/frame_replay.h"
#include "scene/render/frame_scale.h"
#include "scene/render/pool_worker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <algorithm>

namespace kv {

namespace {

// A third of the 30 ms tick is what a frame may cost before bands pay for
// their hand-over.
constexpr double BandingThreshold = 8;

// Tells the UI thread that a frame is drawn. An event rather than a queued
// call: the thread that handles an event frees it, whereas a queued call may
// be freed by its sender after the UI thread read it, in an order only Qt's
// own reference count knows, which the thread sanitizer cannot see.
class TFrameDoneEvent : public QEvent {
public:
    explicit TFrameDoneEvent(const TFrameResult& result) : QEvent(Kind()), Result(result) {}

    static QEvent::Type Kind()
    {
        static const int kind = QEvent::registerEventType();
        return QEvent::Type(kind);
    }

    const TFrameResult Result;
};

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
    const int threads = std::clamp(QThread::idealThreadCount(), MinBands, MaxBands);
    FCrew = std::make_unique<TBandCrew>(threads - 1, [this](int thread) { TakeBands(thread); });
    FRenderWorker = std::make_unique<TPoolWorker>();
}

TFrameRenderer::~TFrameRenderer()
{
    FRenderWorker.reset();
    FCrew.reset();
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
    // A scene standing still records the same frame every tick: it changes
    // no pixel, so neither the render thread nor, by the frame's end, the UI
    // thread is woken for it. A timeline, kept to time frames, times each.
    // Only a stamp of it is kept: the pictures it draws are let go with it.
    const uint64_t stamp = StampFrame(frame);
    if (!frame.FullRedraw && !FTimeline && FSubmittedStamp == stamp) {
        FResult = TFrameResult();
        return;
    }
    FSubmittedStamp = stamp;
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
        auto* done = new TFrameDoneEvent(FResult);
        HandOver(&OnFrameDone);
        QCoreApplication::postEvent(this, done);
    });
    Stamp(&TFrameTimeline::Posted);
}

bool TFrameRenderer::event(QEvent* event)
{
    // Taken over before the event is read at all: the render thread made it.
    TakeOver(&OnFrameDone);
    if (event->type() != TFrameDoneEvent::Kind())
        return QObject::event(event);
    Settle();
    if (OnFrameDone)
        OnFrameDone(static_cast<const TFrameDoneEvent*>(event)->Result);
    return true;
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
    for (int k = 0; k <= FCrew->Size(); ++k)
        FHeaders.emplace_back(bits, FPicture.width(), FPicture.height(), FPicture.bytesPerLine(),
                              FPicture.format());
}

int TFrameRenderer::BandsFor(double estimate, const QRegion& region) const
{
    const int most = std::min(FCrew->Size() + 1, FMostBands);
    const bool split = FBanding == TBanding::Always || (FBanding == TBanding::Auto && estimate > BandingThreshold);
    return split ? std::min(most, std::max(1, region.boundingRect().height())) : 1;
}

void TFrameRenderer::Render(const TDrawList& frame)
{
    TFrameLayout layout = LayOutFrame(frame, FOpaque);
    const bool resized = FPicture.size() != frame.Size;
    if (resized)
        Resize(frame.Size);
    const QRect screen(QPoint(0, 0), FPicture.size());
    // A frame drawn whole needs its looks only for the damage of the next
    // one: they are stamped while its bands draw.
    const bool whole = resized || frame.FullRedraw;
    QRegion damage = screen;
    if (!whole) {
        StampItems(frame, layout);
        damage = FDamage.Next(layout.Items) & screen;
        if (2 * Area(damage) > Area(screen))
            damage = screen;
    }
    FScaled.Plan(frame, layout, damage, FOpaque);
    Stamp(&TFrameTimeline::LaidOut);
    FResult = TFrameResult();
    FResult.Damage = damage;
    const auto remember = [&] {
        if (whole) {
            StampItems(frame, layout);
            FDamage.Next(layout.Items);
        }
    };
    if (damage.isEmpty() || FHeaders.empty()) {
        remember();
        return;
    }

    FResult.Estimate = EstimateMilliseconds(frame, layout, damage);
    const int bands = BandsFor(FResult.Estimate, damage);
    FResult.Bands = bands;
    if (FTimeline) {
        FTimeline->Estimate = FResult.Estimate;
        FTimeline->Bands.resize(size_t(bands));
    }
    if (bands == 1) {
        Stamp(&TFrameTimeline::Cut);
        DrawBand(0, 0, frame, layout, damage);
        remember();
        return;
    }
    const QRect box = damage.boundingRect();
    const std::vector<int> cuts = BandCuts(frame, layout, box, bands);
    FBands.clear();
    for (int k = 0; k < bands; ++k)
        FBands.push_back(damage & QRect(box.left(), cuts[k], box.width(), cuts[k + 1] - cuts[k]));
    FBandFrame = &frame;
    FBandLayout = &layout;
    Stamp(&TFrameTimeline::Cut);
    FTicket = ++FGeneration << 32 | uint64_t(bands) << 16;
    FCrew->Wake(bands - 1);
    Stamp(&TFrameTimeline::BandsPosted);
    remember();
    TakeBands(0);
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

void TFrameRenderer::TakeBands(int thread)
{
    uint64_t ticket = FTicket;
    for (;;) {
        const int count = int(ticket >> 16 & 0xFFFF), band = int(ticket & 0xFFFF);
        if (band >= count)
            return;
        if (!FTicket.compare_exchange_weak(ticket, ticket + 1))
            continue;
        DrawBand(thread, band, *FBandFrame, *FBandLayout, FBands[size_t(band)]);
        HandOver(&FBandsDone);
        FBandsDone.release();
        ticket = FTicket;
    }
}

}  // namespace kv
