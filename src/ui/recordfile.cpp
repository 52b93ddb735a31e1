#include "ui/recordfile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <utility>

namespace brova::ui {

namespace {

// Reads up to `n` bytes at `at`; answers how many came (fewer at the end of the file), or -1.
ssize_t readat(int fd, char* to, size_t n, off_t at)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, to + got, n - got, at + off_t(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += size_t(r);
    }
    return ssize_t(got);
}

// Writes `n` bytes at `at`; answers how many went out before the first failure (n when all).
size_t writeat(int fd, const char* from, size_t n, off_t at)
{
    size_t put = 0;
    while (put < n) {
        const ssize_t r = ::pwrite(fd, from + put, n - put, at + off_t(put));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        put += size_t(r);
    }
    return put;
}

} // namespace

bool recordfile::open(const QString& path, int reclen)
{
    close();
    const int f = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (f < 0)
        return false;
    fd = f;
    length = reclen;
    name = path;
    return true;
}

void recordfile::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool recordfile::read(int n, QByteArray& out)
{
    if (fd < 0 || n < 1 || length <= 0)
        return false;
    QByteArray b(length, '\0');
    if (readat(fd, b.data(), size_t(length), off_t(n - 1) * length) != length)
        return false;
    out = b;
    return true;
}

bool recordfile::write(int n, const QByteArray& bytes)
{
    if (fd < 0 || n < 1 || length <= 0 || bytes.size() != length)
        return false;
    const off_t at = off_t(n - 1) * length;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    // The bytes the record replaces, to put back should the write fail part way.
    QByteArray old(length, '\0');
    const ssize_t had = readat(fd, old.data(), size_t(length), at);
    if (had < 0)
        return false;
    // Records past the end leave a gap of zero bytes before them.
    const size_t put = writeat(fd, bytes.constData(), size_t(length), at);
    if (put == size_t(length))
        return true;
    // Neither putting the old bytes back in their place nor cutting the file back to its
    // length needs more room than the file had.
    if (put > 0)
        writeat(fd, old.constData(), std::min(put, size_t(had)), at);
    if (at + off_t(put) > st.st_size) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
    }
    return false;
}

int recordfile::count() const
{
    struct stat st;
    if (fd < 0 || length <= 0 || ::fstat(fd, &st) != 0)
        return 0;
    return static_cast<int>(st.st_size / length);
}

void recordfile::swap(recordfile& other)
{
    std::swap(fd, other.fd);
    std::swap(length, other.length);
    std::swap(name, other.name);
}

bool copyfile(const QString& from, const QString& to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QSaveFile dst(to);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a buffered
    // QSaveFile can commit a cut copy.
    if (!dst.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray all = src.readAll();
    if (src.error() != QFileDevice::NoError || dst.write(all) != all.size()) {
        dst.cancelWriting();
        return false;
    }
    return dst.commit();
}

} // namespace brova::ui
