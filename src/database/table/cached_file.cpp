#include "database/table/cached_file.h"

#include "platform/ui_thread.h"

#include <QFileInfo>
#include <QHash>
#include <cstring>

namespace kv {

namespace {

// A read that jumps (a binary search through an index, one record by number)
// fills only this much, so a search does not copy a whole window per step.
constexpr qint64 JumpWindowSize = 4 * 1024;

// One write count per file path, alive while an object of that path is.
// Without a lock: tables are used on the user-interface thread only.
std::shared_ptr<uint64_t> WriteCountOf(const QString& path)
{
    Q_ASSERT(OnUiThread());
    static QHash<QString, std::weak_ptr<uint64_t>> counts;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto count = counts.value(key).lock())
        return count;
    for (auto it = counts.begin(); it != counts.end();)
        it = it->expired() ? counts.erase(it) : std::next(it);
    auto count = std::make_shared<uint64_t>(0);
    counts.insert(key, count);
    return count;
}

}  // namespace

TCachedFile::TCachedFile(const QString& path) : file_(path), writes_(WriteCountOf(path)) {}

TCachedFile::~TCachedFile()
{
    close();
}

bool TCachedFile::open(OpenMode mode)
{
    mode &= ReadWrite | Truncate;
    // Unbuffered, so that a write reaches the file before any other object reads it.
    if (!file_.open(mode | Unbuffered)) {
        setErrorString(file_.errorString());
        return false;
    }
    if (mode & Truncate)
        ++*writes_;
    seen_ = *writes_;
    size_ = file_.size();
    window_.clear();
    readable_ = (mode & ReadOnly) != 0;
    return QIODevice::open(mode | Unbuffered);
}

void TCachedFile::close()
{
    if (isOpen())
        QIODevice::close();
    file_.close();
    window_.clear();
    readable_ = false;
}

void TCachedFile::Refresh() const
{
    if (seen_ == *writes_)
        return;
    seen_ = *writes_;
    size_ = file_.size();
    window_.clear();
}

qint64 TCachedFile::size() const
{
    Refresh();
    return size_;
}

qint64 TCachedFile::readData(char* data, qint64 maxSize)
{
    return ReadFrom(pos(), data, maxSize);
}

bool TCachedFile::ReadAtFile(qint64 at, char* data, qint64 n)
{
    return readable_ && at >= 0 && n >= 0 && ReadFrom(at, data, n) == n;
}

qint64 TCachedFile::ReadFrom(qint64 at, char* data, qint64 maxSize)
{
    Refresh();
    const qint64 n = std::min(maxSize, size_ - at);
    if (n <= 0)
        return 0;
    const qint64 windowEnd = windowStart_ + window_.size();
    if (at >= windowStart_ && at + n <= windowEnd) {
        std::memcpy(data, window_.constData() + (at - windowStart_), size_t(n));
        return n;
    }
    if (file_.pos() != at && !file_.seek(at))
        return -1;
    if (n >= WindowSize)
        return file_.read(data, n);
    // A read that starts in the window or right after it walks on through
    // the file (a record may straddle the window's end): it gets a whole window.
    const bool continues = window_.isEmpty() || (at >= windowStart_ && at <= windowEnd);
    const qint64 fill = continues ? WindowSize : std::max(n, JumpWindowSize);
    window_.resize(fill);
    const qint64 got = file_.read(window_.data(), fill);
    if (got < 0) {
        window_.clear();
        return -1;
    }
    window_.resize(got);
    windowStart_ = at;
    const qint64 copied = std::min(n, got);
    std::memcpy(data, window_.constData(), size_t(copied));
    return copied;
}

qint64 TCachedFile::writeData(const char* data, qint64 size)
{
    Refresh();
    const qint64 at = pos();
    const qint64 written = file_.pos() == at || file_.seek(at) ? file_.write(data, size) : -1;
    if (written < size)
        setErrorString(file_.errorString());
    if (written <= 0)
        return written;
    // Keep the window true to the file where the write overlaps it.
    const qint64 windowEnd = windowStart_ + window_.size();
    const qint64 from = std::max(at, windowStart_), to = std::min(at + written, windowEnd);
    if (from < to)
        std::memcpy(window_.data() + (from - windowStart_), data + (from - at), size_t(to - from));
    size_ = std::max(size_, at + written);
    Written();
    return written;
}

bool TCachedFile::Resize(qint64 size)
{
    Refresh();
    if (!file_.resize(size)) {
        setErrorString(file_.errorString());
        return false;
    }
    size_ = size;
    window_.clear();
    Written();
    return true;
}

void TCachedFile::Written()
{
    seen_ = ++*writes_;
}

bool ReadStreamAt(QIODevice& stream, qint64 at, char* data, qint64 n)
{
    // The class is final, so its meta-object alone tells it apart: cheaper
    // than a cast, on a path taken for every record and memo block.
    if (stream.metaObject() == &TCachedFile::staticMetaObject)
        return static_cast<TCachedFile&>(stream).ReadAt(at, data, n);
    return stream.seek(at) && stream.read(data, n) == n;
}

}  // namespace kv
