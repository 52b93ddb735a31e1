#pragma once
// Random-access files of fixed-length records, and whole-file copies.
#include <QByteArray>
#include <QString>

namespace brova::ui {

// Every read and write goes to the system at once, at its record's place: nothing is held
// back in a buffer, so a write that fails can never reach the disk later, nor at another
// record's place.
class recordfile {
public:
    recordfile() = default;
    ~recordfile() { close(); }
    recordfile(const recordfile&) = delete;
    recordfile& operator=(const recordfile&) = delete;

    // Opens the file for reading and writing records; creates it, empty, when it does not
    // exist. Answers false when it cannot be opened.
    bool open(const QString& path, int reclen);
    void close();
    bool isopen() const { return fd >= 0; }
    QString path() const { return name; }
    // Record n (from 1); false when the file holds no whole record n.
    bool read(int n, QByteArray& out);
    // Writes record n (from 1); false when the write fails. A write that fails changes no
    // record: bytes of it that went out before the failure (a disk that filled in the middle
    // of the record) are put back as they were, and a file it made longer is cut back.
    bool write(int n, const QByteArray& bytes);
    // How many whole records the file holds.
    int count() const;
    // Exchanges the open files (and their names and record lengths) of the two.
    void swap(recordfile& other);

private:
    int fd = -1;
    int length = 0;
    QString name;
};

// Replaces the target with a copy of the source, whole: written beside the target first,
// then renamed over it, so that a failed copy leaves the target as it was.
bool copyfile(const QString& from, const QString& to);

} // namespace brova::ui
