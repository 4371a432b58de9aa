#pragma once

#include "course_spots.h"

#include "sample_course/course_layout.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

namespace kv::test {

// Where a rectangle of the scene stands on a picture of it (a frame, or the
// screen that shows the viewer).
using TScenePlace = std::function<QRect(const QRect& sceneRect)>;

// The quarters of the fraction on each line of the put-in-order exercise,
// read from the bars beside them: the lines ranked by how much of the bars'
// colour each shows. Empty when two lines show as much, or one none.
inline std::vector<int> QuartersOnLines(const QImage& picture, const TScenePlace& place)
{
    constexpr int Lines = 4;
    std::vector<int> cells(Lines);
    for (int line = 0; line < Lines; ++line)
        cells[size_t(line)] = CountColour(picture, place(course::ArrangerLineRect(line)), course::FractionFill);
    std::vector<int> ranked(Lines);
    std::iota(ranked.begin(), ranked.end(), 0);
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) { return cells[size_t(a)] < cells[size_t(b)]; });
    std::vector<int> quarters(Lines);
    for (int rank = 0; rank < Lines; ++rank) {
        const int seen = cells[size_t(ranked[size_t(rank)])];
        if (seen == 0 || (rank > 0 && seen == cells[size_t(ranked[size_t(rank - 1)])]))
            return {};
        quarters[size_t(ranked[size_t(rank)])] = rank + 1;
    }
    return quarters;
}

// The connector's right row that holds the reading of each fraction's row,
// told by the reading's colour. Empty when a colour shows in no row, or two
// readings seem to stand in one.
inline std::vector<int> ReadingRows(const QImage& picture, const TScenePlace& place)
{
    constexpr int Rows = int(std::size(course::ReadingColours));
    std::vector<int> rows;
    for (const QRgb colour : course::ReadingColours) {
        int best = -1, most = 0;
        for (int row = 0; row < Rows; ++row) {
            const int seen = CountColour(picture, place(course::ConnectorReadingRect(row)), colour);
            if (seen > most) {
                most = seen;
                best = row;
            }
        }
        if (best < 0 || std::find(rows.begin(), rows.end(), best) != rows.end())
            return {};
        rows.push_back(best);
    }
    return rows;
}

}  // namespace kv::test
