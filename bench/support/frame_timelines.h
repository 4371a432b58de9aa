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
        // Over all frames: the processor time of the bands, the steps until
        // they were handed out, and the spread of their ends.
        const auto ms = [](TStamp from, TStamp to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
        double cpu = 0, taken = 0, laidOut = 0, cut = 0, posted = 0, spread = 0;
        for (const auto& [seconds, t] : FFrames) {
            TStamp first = t.BandsDone, last = t.Cut;
            for (const TBandStamps& b : t.Bands) {
                cpu += std::chrono::duration<double, std::milli>(b.Cpu).count();
                first = std::min(first, b.End);
                last = std::max(last, b.End);
            }
            taken += ms(t.Submitted, t.Taken);
            laidOut += ms(t.Taken, t.LaidOut);
            cut += ms(t.LaidOut, t.Cut);
            posted += ms(t.Cut, t.BandsPosted);
            spread += ms(first, last);
        }
        const double n = double(FFrames.size());
        std::fprintf(stderr,
                     "mean of %zu frames, ms: bands' processor time %.2f; taken up after %.2f, laid out in %.2f, "
                     "cut in %.2f, handed out in %.2f; band ends %.2f apart\n",
                     FFrames.size(), cpu / n, taken / n, laidOut / n, cut / n, posted / n, spread / n);
        std::sort(FFrames.begin(), FFrames.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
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
