/*
 * Turns one frame's stamps into text, all measured from Submitted so that threads and bands share
 * one time axis. The number of bands decides which render stamps are printed, and SlowestBand
 * which band line is marked. Nothing here locks, so the stamps must all be written before the
 * call.
 */
#include "scene/render/frame_timeline.h"

#include <QStringList>

namespace kv {

namespace {

double Duration(TStamp from, TStamp to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

}  // namespace

int TFrameTimeline::SlowestBand() const
{
    // Compares time from Start to End, not the moment of ending; on a tie the lower index stays,
    // and without bands -1 does.
    int slowest = -1;
    for (int k = 0; k < int(Bands.size()); ++k)
        if (slowest < 0 ||
            Duration(Bands[k].Start, Bands[k].End) > Duration(Bands[slowest].Start, Bands[slowest].End))
            slowest = k;
    return slowest;
}

QString TFrameTimeline::Text() const
{
    const auto at = [&](TStamp stamp) { return QString::number(Duration(Submitted, stamp), 'f', 0); };
    QStringList lines;
    lines << QStringLiteral("frame: %1 band(s), estimate %2 ms; microseconds since submitted")
                 .arg(Bands.size())
                 .arg(Estimate, 0, 'f', 2);
    lines << QStringLiteral("ui thread: posted %1, wait %2 .. %3").arg(at(Posted), at(WaitStart), at(WaitEnd));
    QString render = QStringLiteral("render thread: taken %1, laid out %2, ").arg(at(Taken), at(LaidOut));
    // A stamp never set holds the clock's epoch and would print as a meaningless offset, so each
    // branch names only stamps its kind of frame has passed.
    if (!Drawn())
        render += QStringLiteral("nothing damaged");
    else if (!Banded())
        render += QStringLiteral("cut %1, drawn in one band on this thread").arg(at(Cut));
    else
        render += QStringLiteral("cut %1, band threads woken %2, bands done %3")
                      .arg(at(Cut), at(BandsPosted), at(BandsDone));
    lines << render + QStringLiteral(", done %1").arg(at(Rendered));
    const int slowest = SlowestBand();
    for (int k = 0; k < int(Bands.size()); ++k) {
        const TBandStamps& b = Bands[k];
        // QRect's bottom is inclusive: a band with top 0 and height 100 prints rows 0-99. Each arg
        // fills the lowest marker left, so the order of calls matters.
        lines << QStringLiteral("band %1: rows %2-%3, thread %4, %5 .. %6 (%7, cpu %8), %9 ops, %10 pixels%11")
                     .arg(k)
                     .arg(b.Rows.top())
                     .arg(b.Rows.bottom())
                     .arg(b.Thread)
                     .arg(at(b.Start), at(b.End), QString::number(Duration(b.Start, b.End), 'f', 0),
                          QString::number(std::chrono::duration<double, std::micro>(b.Cpu).count(), 'f', 0))
                     .arg(b.Ops)
                     .arg(b.Pixels)
                     .arg(k == slowest ? QStringLiteral("  <- slowest") : QString());
    }
    return lines.join(u'\n');
}

}  // namespace kv
