/*
 * Captures raw sound through a parec child process, gathers it in one buffer and looks there for
 * the loudest sample. Start returns only once a first frame is in, so it must come before the
 * sound to be heard; HearsSound then waits for more frames and measures everything gathered.
 */
#include "window/sink_recorder.h"

#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <cstring>

namespace kv::test {
namespace {

constexpr int Rate = 44100;
// One left and one right sample, 2 × 4 = 8 bytes; this and Rate must agree with the format, rate
// and channels given to parec.
constexpr qint64 FrameBytes = 2 * sizeof(float);
// Far above the noise of an idle null sink (none), far below the chime.
constexpr float Audible = 0.02f;

QString Parec()
{
    return QStandardPaths::findExecutable(QStringLiteral("parec"));
}

}  // namespace

TSinkRecorder::~TSinkRecorder()
{
    // parec records until it is stopped, so it is killed here and waited for before FProcess goes.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

bool TSinkRecorder::Available()
{
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty() || Parec().isEmpty())
        return false;
    // pactl being installed is not enough: `info` succeeds only when a sound server answers.
    QProcess info;
    info.start(pactl, {QStringLiteral("info")});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

qint64 TSinkRecorder::Frames() const
{
    // Whole frames only: 20 bytes count as 2, so HearsSound never reads past the end.
    return FRecorded.size() / FrameBytes;
}

bool TSinkRecorder::Start(QString& why)
{
    FProcess.start(Parec(),
                   {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--format=float32le"),
                    QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                    QStringLiteral("--latency-msec=20")});
    if (!FProcess.waitForStarted(5000)) {
        why = QStringLiteral("parec did not start");
        return false;
    }
    // A running parec may not be recording yet; the first frame proves that it is.
    if (!QTest::qWaitFor(
            [this] {
                FRecorded += FProcess.readAllStandardOutput();
                return Frames() > 0;
            },
            10000)) {
        why = QStringLiteral("parec recorded nothing: ") + QString::fromLocal8Bit(FProcess.readAllStandardError());
        return false;
    }
    return true;
}

bool TSinkRecorder::HearsSound(double seconds, QString& why)
{
    // For 1.5 s that is 66150 frames beyond those gathered; the wait below allows 11.5 s for them.
    const qint64 until = Frames() + qint64(seconds * Rate);
    const bool recorded = QTest::qWaitFor(
        [&] {
            FRecorded += FProcess.readAllStandardOutput();
            return Frames() >= until;
        },
        int(seconds * 1000) + 10000);
    if (!recorded) {
        why =
            QStringLiteral("parec stopped recording: ") + QString::fromLocal8Bit(FProcess.readAllStandardError());
        return false;
    }
    float peak = 0;
    for (qint64 i = 0; i < Frames(); ++i) {
        float left;
        // Copied out because the byte buffer promises no alignment for a float. Only the left
        // channel is measured.
        std::memcpy(&left, FRecorded.constData() + i * FrameBytes, sizeof left);
        peak = std::max(peak, std::abs(left));
    }
    why = QStringLiteral("the loudest sample of %1 s recorded was %2").arg(double(Frames()) / Rate).arg(peak);
    return peak > Audible;
}

}  // namespace kv::test
