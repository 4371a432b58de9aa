#pragma once

#include "graphics/draw/colors.h"
#include "graphics/geometry/path_data_ex.h"

#include <QRectF>

class QPainter;

namespace kv {

// Whole-path operations on the editable outlines of vector glyphs. The
// outlines keep their close entries, so the point numbers that stretching
// relies on stay those of the stored path text.

// Bounds of every end and control point; empty for an empty path.
QRectF PathBounds(const TPathDataEx& path);
void TranslatePath(TPathDataEx& path, QPointF offset);
void ScalePath(TPathDataEx& path, qreal sx, qreal sy);
// Whether the path has entries 0..count - 1, so that a stretch that names
// them can neither fail nor read past the list.
inline bool HasPoints(const TPathDataEx& path, qsizetype count)
{
    return path.Count() >= count;
}
// Moves the entries first..last by (dx, dy).
void MovePoints(TPathDataEx& path, qsizetype first, qsizetype last, qreal dx, qreal dy);
// Fills the outline, smoothed, in a colour at an opacity from 0 to 1.
void FillPath(QPainter& painter, const TPathDataEx& path, TAlphaColor color, qreal opacity);

}  // namespace kv
