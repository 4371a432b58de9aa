#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kv::test {

// Records the monitor of PulseAudio's default sink (the null sink that
// scripts/test starts) with parec, to hear what the program played.
class TSinkRecorder {
public:
    ~TSinkRecorder();

    // A daemon answers and parec is there.
    static bool Available();
    // False, with `why`, when recording does not begin.
    bool Start(QString& why);
    // Records `seconds` more and answers whether anything above a soft
    // level was heard since Start; `why` tells the loudest level heard.
    bool HearsSound(double seconds, QString& why);

private:
    qint64 Frames() const;
    QProcess FProcess;
    QByteArray FRecorded;
};

}  // namespace kv::test
