#include "ui/recordfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace brova::ui {

bool recordfile::open(const QString& path, int reclen)
{
    close();
    length = reclen;
    file.setFileName(path);
    return file.open(QIODevice::ReadWrite);
}

void recordfile::close()
{
    if (file.isOpen())
        file.close();
}

bool recordfile::read(int n, QByteArray& out)
{
    if (!file.isOpen() || n < 1 || !file.seek(qint64(n - 1) * length))
        return false;
    QByteArray b = file.read(length);
    if (b.size() != length)
        return false;
    out = b;
    return true;
}

bool recordfile::write(int n, const QByteArray& bytes)
{
    if (!file.isOpen() || n < 1 || bytes.size() != length)
        return false;
    // Records past the end leave a gap of zero bytes, as a seek past the end does.
    if (!file.seek(qint64(n - 1) * length))
        return false;
    if (file.write(bytes) != length)
        return false;
    return file.flush();
}

int recordfile::count() const
{
    return file.isOpen() && length > 0 ? static_cast<int>(file.size() / length) : 0;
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
