#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kv {

// The exercise data texts come from scene files, tables and scripts. A
// model reads every one through these, so that what it takes is bounded and
// what it cannot read becomes a neutral value and a line in this log, never
// a failed scene.
Q_DECLARE_LOGGING_CATEGORY(lcExercises)

// The most UTF-16 units of one data text a model reads, and of one text in
// it (a question, an answer, a statement, an item, a title); the rest is
// cut. Laying a text out costs more than its length (a word wider than its
// line, much more), so these keep the worst exercise quick to lay out
// while holding far more than any lesson's.
inline constexpr qsizetype MaxDataTextLength = 1 << 16;
inline constexpr qsizetype MaxItemTextLength = 2000;
// The most entries of one list of an exercise (questions, answers of one
// question, statements, items of a column, rows, columns); the rest is
// left out.
inline constexpr int MaxDataItems = 200;

// The text cut to MaxDataTextLength, with a log line naming the model when
// it was longer.
QStringView BoundedDataText(QStringView text, const char* model);
// The text split at CR LF, CR and LF. A line break at the very end closes
// the last line rather than starting an empty one, so an empty text has no
// lines.
QList<QStringView> DataLines(QStringView text);
// One text of the data as a string, cut to MaxItemTextLength with a log
// line naming the model.
QString DataItemText(QStringView text, const char* model);
// True while a list of `count` entries may take one more; logs at the
// first entry refused, naming what the list holds: a reader stops there.
bool RoomForDataItem(qsizetype count, const char* model, const char* what);
// A decimal number, blanks around it allowed. An empty field is the
// fallback silently; one that is not a whole number from lo to hi is the
// fallback and a log line naming the model and the field.
int DataNumber(QStringView field, int fallback, int lo, int hi, const char* model, const char* what);

}  // namespace kv
