#pragma once

#include "exercises/models/fields/exercise_common_edit.h"

namespace kv {

// The one-line typed answer (style 1): its text on one line, optionally
// over a dotted underline, or only its first character, centred, for a box
// that takes one letter. An invisible one is not drawn.
class TExerciseEdit : public TExerciseCommonEdit {
public:
    explicit TExerciseEdit(const QRectF& region);

    bool DrawDots = false;
    TColor DotColor = 0x00BE8634;
    bool OneChar = false;

    void DrawContent(TDibCanvas& canvas, QPointF origin) override;
    bool NeedScrolling() const override { return FTextWidth > FRegion.width(); }
};

// The several-line typed answer (style 2): its text wrapped into the field,
// line under line, LineHeightPts points apart (the font's line height for
// 0), each line aligned by Alignment.
class TExerciseMultilineEdit : public TExerciseCommonEdit {
public:
    explicit TExerciseMultilineEdit(const QRectF& region);

    int32_t LineHeightPts = 0;

    void DrawContent(TDibCanvas& canvas, QPointF origin) override;
};

}  // namespace kv
