#pragma once
// Random-access files of fixed-length records, and whole-file copies.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace brova::ui {

class recordfile {
public:
    // Opens the file for reading and writing records; creates it, empty, when it does not
    // exist. Answers false when it cannot be opened.
    bool open(const QString& path, int reclen);
    void close();
    bool isopen() const { return file.isOpen(); }
    QString path() const { return file.fileName(); }
    // Record n (from 1); false when the file holds no whole record n.
    bool read(int n, QByteArray& out);
    // Writes record n (from 1); false when the write fails.
    bool write(int n, const QByteArray& bytes);
    // How many whole records the file holds.
    int count() const;

private:
    QFile file;
    int length = 0;
};

// Replaces the target with a copy of the source, whole: written beside the target first,
// then renamed over it, so that a failed copy leaves the target as it was.
bool copyfile(const QString& from, const QString& to);

} // namespace brova::ui
