#include "write_faults.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace kv::test {

namespace {

TWriteFaults::TPick& Pick()
{
    static TWriteFaults::TPick pick;
    return pick;
}

// The file behind a descriptor, through the process's own table of them.
QString PathOf(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
    return n > 0 ? QString::fromLocal8Bit(target, n) : QString();
}

bool Fails(int fd)
{
    const TWriteFaults::TPick& pick = Pick();
    return pick && pick(PathOf(fd), lseek(fd, 0, SEEK_CUR));
}

}  // namespace

TWriteFaults::TWriteFaults(TPick fails)
{
    Pick() = std::move(fails);
}

TWriteFaults::~TWriteFaults()
{
    Pick() = nullptr;
}

}  // namespace kv::test

// Qt writes files through write(2); this program's own definition comes
// first, so it sees every write and passes on the ones not picked.
extern "C" ssize_t write(int fd, const void* data, size_t n)
{
    using TWrite = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<TWrite>(dlsym(RTLD_NEXT, "write"));
    if (kv::test::Fails(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, n);
}
