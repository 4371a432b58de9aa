#pragma once

#include <QFile>
#include <QIODevice>
#include <cstring>
#include <memory>

namespace kv {

// A table or memo file as the table database reads it: the file behind a
// window of recently read bytes, so that walking a table record by record or
// reading memo after memo costs memory copies, not system calls. Writes go
// straight to the file. Every TCachedFile of the same path in the program
// shares a write count, so a table opened twice never reads bytes that the
// other object has since written.
class TCachedFile final : public QIODevice {
    Q_OBJECT

public:
    // The window's size; a read at least this long goes straight to the
    // file, past the window.
    static constexpr qint64 WindowSize = 64 * 1024;

    explicit TCachedFile(const QString& path);
    ~TCachedFile() override;

    // ReadOnly, WriteOnly or ReadWrite, with Truncate when asked.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool Resize(qint64 size);
    // Reads exactly n bytes at a place, from the window when it holds them,
    // without the device's position moving; false when the file is shorter.
    // The window's answer is inline: a walk through a table asks it for
    // every record.
    bool ReadAt(qint64 at, char* data, qint64 n)
    {
        if (readable_ && seen_ == *writes_ && at >= windowStart_ && n >= 0 &&
            at + n <= windowStart_ + window_.size()) {
            std::memcpy(data, window_.constData() + (at - windowStart_), size_t(n));
            return true;
        }
        return ReadAtFile(at, data, n);
    }

    QString FileName() const { return file_.fileName(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool ReadAtFile(qint64 at, char* data, qint64 n);
    qint64 ReadFrom(qint64 at, char* data, qint64 maxSize);
    void Refresh() const;
    void Written();

    QFile file_;
    std::shared_ptr<uint64_t> writes_;  // shared by every object of this path
    mutable uint64_t seen_ = 0;
    mutable qint64 size_ = 0;
    mutable QByteArray window_;
    mutable qint64 windowStart_ = 0;
    bool readable_ = false;  // what isReadable() says, without a call into Qt per read
};

// Reads exactly n bytes at a place of any device: a cached file answers
// without moving its position, another device is moved there and read.
bool ReadStreamAt(QIODevice& stream, qint64 at, char* data, qint64 n);

}  // namespace kv
