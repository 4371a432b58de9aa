#pragma once

#include "exercises/models/base/exercise_model.h"

#include <QString>
#include <QStringList>

namespace kv::test {

// A host that wires a model's five events and writes down each one in
// order: "refresh", "changed", "origin", "stop", and "scroll max pos
// shown" with the scroll bar's values.
struct TRecordingHost {
    QStringList events;

    explicit TRecordingHost(TExerciseModel& model)
    {
        model.OnRefreshEvent = [this](TExerciseModel&) { events << u"refresh"_qs; };
        model.OnChanged = [this](TExerciseModel&) { events << u"changed"_qs; };
        model.OnOriginChanged = [this](TExerciseModel&) { events << u"origin"_qs; };
        model.OnStopSwiping = [this](TExerciseModel&) { events << u"stop"_qs; };
        model.OnScrollbarUpdate = [this](TExerciseModel&, int32_t max, int32_t pos, bool visible) {
            events << QStringLiteral("scroll %1 %2 %3").arg(max).arg(pos).arg(visible ? u"shown" : u"hidden");
        };
    }
    // The events since the last call.
    QStringList Take()
    {
        QStringList taken;
        taken.swap(events);
        return taken;
    }
    qsizetype Count(const QString& event) const { return events.count(event); }
};

}  // namespace kv::test
