#pragma once

#include "exercises/models/fields/exercise_common_edit.h"

#include <QStringList>

namespace kv {

// The choice-list answer (style 5): the pupil picks one of its items in the
// host's control; right only when the text is the answer exactly, letter
// case and spaces included, since the pupil chose it rather than typed it.
// Drawn with the shared drop-down arrow at its right end.
class TExerciseList : public TExerciseCommonEdit {
public:
    explicit TExerciseList(const QRectF& region);

    const QStringList& Items() const { return FItems; }
    // Appends the pieces between "\" (empty ones skipped); the first piece
    // that begins with "`" loses it and becomes the answer.
    void SetItemText(QStringView value);

    void DoAnswer() override;
    bool Check() override;
    void DrawContent(TDibCanvas& canvas, QPointF origin) override;

private:
    QStringList FItems;
};

}  // namespace kv
