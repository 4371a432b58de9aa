#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TSentenceList;

// A region text that may mark a read-along span: any prefix, ":", the
// start, "-", the end (milliseconds); its number for the log, and how the
// region takes its new name.
struct TReadAlongMark {
    QString Text;
    int Number = 0;
    std::function<void(const QString& text)> Rename;
};

// The spans the marks give, one per distinct pair of times, in the order
// of their start: each marked region is renamed "0:" and the two times in
// seven digits, the name its span's Content has, so that selecting that
// text selects its regions. A mark whose times are no whole numbers gives
// no span, keeps its text, and is logged as `what` and its number.
std::unique_ptr<TSentenceList> SentencesFromMarks(const std::vector<TReadAlongMark>& marks, QStringView what);

}  // namespace kv
