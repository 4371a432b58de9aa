#pragma once

#include <QString>
#include <functional>

namespace kv::test {

// A disk that fills up, for the files of one test: while an object lives,
// every write to a file it picks fails as a full disk fails ("No space left
// on device"), whatever layer of the program makes the write. `fails` sees
// the file's full path and the byte the write would start at.
class TWriteFaults {
public:
    using TPick = std::function<bool(const QString& path, qint64 at)>;
    explicit TWriteFaults(TPick fails);
    ~TWriteFaults();
    TWriteFaults(const TWriteFaults&) = delete;
    TWriteFaults& operator=(const TWriteFaults&) = delete;
};

}  // namespace kv::test
