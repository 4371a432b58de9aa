#pragma once

#include "scene/render/draw_list.h"
#include "scene/render/frame_damage.h"
#include "scene/render/frame_timeline.h"
#include "scene/render/opaque_cache.h"
#include "scene/render/scaled_cache.h"

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSemaphore>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class TBandCrew;
class TPoolWorker;
struct TFrameTimeline;

struct TFrameResult {
    // The pixels of the picture the frame changed: what the viewer presents.
    // They are the picture's own, at the frame's target size when it has one.
    QRegion Damage;
    // How many threads drew it: 0 when nothing changed, 1, or the bands.
    int Bands = 0;
    // The replay's estimated cost in milliseconds, which chose the bands.
    double Estimate = 0;
};

// When frames are cut into bands drawn at once: Auto for frames estimated
// heavier than a third of a render budget, or always, or never.
enum class TBanding { Auto, Always, Never };

// Replays recorded frames into a retained picture on one persistent render
// thread, and heavy frames in bands on several (see TPoolWorker and TBandCrew). Only what
// changed since the frame before is drawn again, unless the frame asks for
// a full redraw, its size changed, or the damage passes half the screen.
//
// The UI thread submits a frame and goes on; the render thread owns the
// picture until the frame is done. Picture() waits for that, so the viewer
// reads the picture (the damage of each frame, in its paint event) without
// ever meeting the render thread; it keeps no copy of it.
class TFrameRenderer : public QObject {
public:
    // The band threads: as many as the machine has cores, within these.
    static constexpr int MinBands = 4, MaxBands = 8;

    TFrameRenderer();
    ~TFrameRenderer() override;

    void SetBanding(TBanding banding) { FBanding = banding; }
    // The most bands a frame is cut into, fewer than the crew has threads
    // where the machine has fewer cores than the crew (a two-core school
    // computer is timed so).
    void SetMostBands(int most) { FMostBands = std::max(1, most); }
    // A debug aid: keeps the timeline of each frame from the next one on, or
    // stops. Off, the renderer stamps nothing.
    void SetTimeline(bool on);
    // The last submitted frame's timeline, once drawn; null when off.
    const TFrameTimeline* Timeline();

    // Hands the frame over; a frame still being drawn is finished first.
    void Submit(TDrawList frame);
    // Blocks until the submitted frame is drawn; its result.
    TFrameResult Wait();
    // Whether a submitted frame is still being drawn.
    bool Busy();
    // The picture of the last submitted frame, once drawn, at the frame's
    // target size (TDrawList::Target) or else the size it was recorded at.
    const QImage& Picture();

    // Called on the UI thread, from its event loop, after each frame is drawn.
    std::function<void(const TFrameResult&)> OnFrameDone;

protected:
    // Where the render thread tells that a frame is done.
    bool event(QEvent* event) override;

private:
    // Lets go of the frame once it is drawn; whether it is.
    bool Settle();
    // On the render thread.
    void Render(const TDrawList& frame);
    void Resize(QSize size);
    int BandsFor(double estimate, const QRegion& region) const;
    // Replays bands of the frame being drawn into the thread's own header
    // while its tickets last; a thread that finds none reads nothing else.
    void TakeBands(int thread);
    void DrawBand(int thread, int band, const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);
    // Stamps the moment into the timeline, when one is kept.
    void Stamp(TStamp TFrameTimeline::*moment);

    TBanding FBanding = TBanding::Auto;
    int FMostBands = MaxBands;
    // The frame being drawn. It is let go on the submitting thread, as soon
    // as that one sees the render thread done with it (Settle): what it
    // shares with the scene (pictures, pens, outlines) is then freed, where
    // this was its last holder, on the thread that made it, in the order
    // the hand-over gives. Freed on the render thread, it would be freed in
    // an order only Qt's reference counts know, which the thread sanitizer
    // cannot see.
    TDrawList FFrame;
    // The look of the last frame handed over, as it was recorded, to know
    // the next one alike; only the UI thread touches it.
    std::optional<uint64_t> FSubmittedStamp;
    QImage FPicture;
    // Headers over FPicture's pixels, one per band thread: one image takes
    // one painter at a time, and the bands paint at once.
    std::vector<QImage> FHeaders;
    TFrameDamage FDamage;
    TOpaqueCache FOpaque;
    TScaledCache FScaled;
    TFrameResult FResult;
    std::unique_ptr<TFrameTimeline> FTimeline;
    bool FWaitStamped = false;
    // The bands of a frame go to whichever thread asks first, so a band
    // thread the system wakes late leaves its band to the others. A ticket
    // holds the frame's number, its count of bands and the next band, from
    // the high bits down: a thread that wakes after its frame is done finds
    // none left, and one that slept while it was taking a band finds
    // another ticket than it read and reads again. Only a thread holding a
    // band reads the frame, which the band fields below describe.
    std::atomic<uint64_t> FTicket = 0;
    uint64_t FGeneration = 0;  // the render thread's own
    std::vector<QRegion> FBands;
    const TDrawList* FBandFrame = nullptr;
    const TFrameLayout* FBandLayout = nullptr;
    QSemaphore FBandsDone;
    std::unique_ptr<TBandCrew> FCrew;
    std::unique_ptr<TPoolWorker> FRenderWorker;  // last: stopped first
};

}  // namespace kv
