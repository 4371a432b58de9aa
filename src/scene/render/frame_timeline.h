#pragma once

#include <QRect>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

namespace kv {

using TStamp = std::chrono::steady_clock::time_point;

inline TStamp StampNow()
{
    return std::chrono::steady_clock::now();
}

// One band of a frame: where it lies, which thread drew it and when, the
// processor time it took, and how much it drew (operations replayed, and
// the pixels they may touch in it).
struct TBandStamps {
    QRect Rows;
    int Thread = -1;
    TStamp Start, End;
    std::chrono::nanoseconds Cpu{};
    int Ops = 0;
    int64_t Pixels = 0;
};

// A debug aid: where one frame's time went, from the UI thread's hand-over
// to its learning that the frame is drawn. The renderer keeps one only when
// asked to (TFrameRenderer::SetTimeline); each stamp is written by the one
// thread that passes it, and read once the frame is done.
struct TFrameTimeline {
    // The UI thread: Submit called, the frame posted, the wait for it.
    TStamp Submitted, Posted, WaitStart, WaitEnd;
    // The render thread: the frame taken up, laid out (damage included),
    // cut into bands, the band threads woken, all bands drawn, the frame done.
    // A frame with nothing damaged is never cut, and one drawn in a single
    // band wakes no band thread: those stamps stay unset (see Drawn, Banded).
    TStamp Taken, LaidOut, Cut, BandsPosted, BandsDone, Rendered;
    double Estimate = 0;
    std::vector<TBandStamps> Bands;

    // Something was damaged, so the frame was cut and drew.
    bool Drawn() const { return !Bands.empty(); }
    // Drawn in bands on several threads.
    bool Banded() const { return Bands.size() > 1; }
    // The band that ended last, the one the frame waited for; -1 for none.
    int SlowestBand() const;
    // One line per stamp, in microseconds since Submitted.
    QString Text() const;
};

}  // namespace kv
