#pragma once

// With KV_FRAME_TIMELINE set in the environment, a frame benchmark keeps the
// renderer's timeline of every frame and prints, when it is done, those of
// its median and its 95th-percentile frame to the standard error, before
// the benchmark's own line. Unset,
// the renderer keeps none.

#include "scene/render/frame_renderer.h"
#include "scene/render/frame_timeline.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace kv::bench {

class TTimelines {
public:
    explicit TTimelines(TFrameRenderer& renderer)
        : FRenderer(renderer), FOn(!qgetenv("KV_FRAME_TIMELINE").isEmpty())
    {
        FRenderer.SetTimeline(FOn);
    }
    TTimelines(const TTimelines&) = delete;
    TTimelines& operator=(const TTimelines&) = delete;

    ~TTimelines()
    {
        FRenderer.SetTimeline(false);
        if (FFrames.empty())
            return;
        // Over all frames: the processor time of the bands and the steps to
        // the layout; over the frames that drew, the cut; over those drawn in
        // bands, the hand-out to the band threads and the spread of the
        // bands' ends (a frame in one band hands nothing out).
        const auto ms = [](TStamp from, TStamp to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        const auto mean = [](double sum, size_t n) { return n ? sum / double(n) : 0.0; };
        double cpu = 0, taken = 0, laidOut = 0, cut = 0, posted = 0, spread = 0;
        size_t drawn = 0, banded = 0;
        for (const auto& [seconds, t] : FFrames) {
            for (const TBandStamps& b : t.Bands)
                cpu += std::chrono::duration<double, std::milli>(b.Cpu).count();
            taken += ms(t.Submitted, t.Taken);
            laidOut += ms(t.Taken, t.LaidOut);
            if (!t.Drawn())
                continue;
            ++drawn;
            cut += ms(t.LaidOut, t.Cut);
            if (!t.Banded())
                continue;
            ++banded;
            const auto [first, last] =
                std::minmax_element(t.Bands.begin(), t.Bands.end(),
                                    [](const TBandStamps& a, const TBandStamps& b) { return a.End < b.End; });
            posted += ms(t.Cut, t.BandsPosted);
            spread += ms(first->End, last->End);
        }
        const size_t n = FFrames.size();
        std::fprintf(stderr,
                     "mean of %zu frames, ms: bands' processor time %.2f; taken up after %.2f, laid out in %.2f; "
                     "%zu drew, cut in %.2f; %zu in bands, handed out in %.2f, band ends %.2f apart\n",
                     n, mean(cpu, n), mean(taken, n), mean(laidOut, n), drawn, mean(cut, drawn), banded,
                     mean(posted, banded), mean(spread, banded));
        std::sort(FFrames.begin(), FFrames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const double q : {0.50, 0.95}) {
            const auto& [seconds, timeline] = FFrames[std::min(FFrames.size() - 1, size_t(q * FFrames.size()))];
            std::fprintf(stderr, "frame at p%.0f (%.2f ms):\n%s\n\n", q * 100, seconds * 1e3,
                         qPrintable(timeline.Text()));
        }
    }

    // After the frame is drawn: keeps its timeline with its time.
    void Keep(double seconds)
    {
        if (const TFrameTimeline* timeline = FOn ? FRenderer.Timeline() : nullptr)
            FFrames.emplace_back(seconds, *timeline);
    }

private:
    TFrameRenderer& FRenderer;
    bool FOn;
    std::vector<std::pair<double, TFrameTimeline>> FFrames;
};

}  // namespace kv::bench
