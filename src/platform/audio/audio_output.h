#pragma once

#include <QThread>
#include <functional>
#include <memory>

class QAudioSink;
class QIODevice;

namespace kv {

class TAudioMixer;

// The mixer's one output: a QAudioSink on the default device, on a thread of
// its own, pulling the mix as the device asks for it.
class TAudioOutput {
public:
    // Null when there is no default device or it does not start. `lost` runs
    // on the output thread when the device stops with an error.
    static std::unique_ptr<TAudioOutput> Open(TAudioMixer& mixer, std::function<void()> lost);
    ~TAudioOutput();

private:
    TAudioOutput() = default;

    QThread thread_;
    QObject* context_ = nullptr;  // lives on the thread: the sink is made and ended there
    std::unique_ptr<QIODevice> source_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace kv
