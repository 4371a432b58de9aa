/*
 * Finds the lua5.4 executable, runs the program text with it and checks the printed numbers
 * against the expected ones. Each failure skips the benchmark and returns -1.
 */
#include "lua_run.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kv::bench {

double RunLuaNs(benchmark::State& state, const QString& program, const std::vector<double>& expected)
{
    const QString lua = QStandardPaths::findExecutable(QStringLiteral("lua5.4"));
    if (lua.isEmpty()) {
        state.SkipWithError("lua5.4 is not installed (scripts/setup installs it)");
        return -1;
    }
    QProcess process;
    process.start(lua, {QStringLiteral("-e"), program});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        state.SkipWithError("lua5.4 failed");
        return -1;
    }
    const QStringList answer = QString::fromLatin1(process.readAllStandardOutput()).split(u' ');
    // With two expected results the answer must have three parts, the time first. A wrong count
    // ends the loop below before it can index past the list.
    bool same = answer.size() == qsizetype(expected.size()) + 1;
    for (size_t i = 0; same && i < expected.size(); ++i)
        same = answer[qsizetype(i) + 1].toDouble() == expected[i];
    if (!same) {
        state.SkipWithError("lua5.4 gave another value");
        return -1;
    }
    return answer[0].toDouble();
}

}  // namespace kv::bench
