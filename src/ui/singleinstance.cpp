#include "ui/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace brova::ui {

bool claiminstance()
{
    static QLockFile* lock = nullptr;
    if (lock)
        return true; // this process holds it already
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name = QStringLiteral("brova.lock");
    if (dir.isEmpty() || !QDir(dir).exists()) {
        dir = QDir::tempPath(); // shared by all users: one lock per user
        name = QStringLiteral("brova-%1.lock").arg(::getuid());
    }
    auto* l = new QLockFile(QDir(dir).filePath(name));
    l->setStaleLockTime(0); // stale only when its process is gone
    if (!l->tryLock(0)) {
        delete l;
        return false;
    }
    lock = l; // kept for the life of the process
    return true;
}

} // namespace brova::ui
