#pragma once
// A sound server of the tests' own: PulseAudio with its output going into a FIFO instead of a
// sound card, and a listener that reads the FIFO as the server writes it, so that a test can
// tell when a sound was heard. The server runs in a folder of its own, without a display or a
// session bus, and is stopped when the object goes away, or killed by the kernel when the
// program ends without that (killed, crashed, or gone through exit()).
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace brova::test {

// Nanoseconds of the monotonic clock, the clock the listener stamps the samples with.
int64_t nowns();

class soundserver {
public:
    static constexpr int rate = 48000; // the output: 16-bit stereo at a desktop's usual rate
    // A sample louder than this is sound (the game's sounds peak near 20 000).
    static constexpr int loud = 300;

    soundserver() = default;
    ~soundserver();
    // Starts the server and the listener; answers an empty string, or what went wrong. The
    // server dies with the thread that starts it (or restarts it): start it from the main thread.
    QString start();
    // Stops the server as a desktop's goes away; the listener stays, and `restart` starts it
    // again on the same socket and FIFO (answering as `start` does).
    void stop();
    QString restart();
    // Stops (SIGSTOP) and continues (SIGCONT) the server: a hung server that reads nothing.
    void freeze();
    void thaw();
    // Listens to a server that runs already (another server, for the benchmark), reached at
    // `address`, whose output of 16-bit stereo at `rate` goes into `fifo`.
    QString attach(const QString& fifo, const QString& address);
    // The value of PULSE_SERVER that reaches it.
    QString address() const;
    // The server process's id, or 0 while none runs.
    qint64 pid() const { return server.processId(); }

    // The time (nowns) of the first sound sample in [from, to), or -1 when none is there.
    int64_t firstsound(int64_t from, int64_t to) const;
    // The time (nowns) of the first sound sample in [from, to) that follows at least `quietns`
    // of silence (a sound that begins, not one that goes on), or -1 when none is there.
    int64_t onset(int64_t from, int64_t to, int64_t quietns) const;
    // When the frame heard at `t` left the server: the time the listener read it.
    int64_t deliveredat(int64_t t) const;
    // The share (0 to 1) of the 5 ms slices of [from, to) that hold sound.
    double soundshare(int64_t from, int64_t to) const;
    // The time when the listener has heard everything up to; checks of a span wait for it.
    int64_t heardupto() const;
    // The sound heard in [from, to) as (start, end) spans, gaps under `gapns` bridged.
    std::vector<std::pair<int64_t, int64_t>> spans(int64_t from, int64_t to, int64_t gapns) const;

private:
    void listen(int fd);
    QString listenfifo(const QString& fifo);
    // Starts the server process, and waits until its output runs after `since`; each answers
    // as `start` does.
    QString launch();
    QString running(int64_t since);
    // Index of the first frame at or after time t (under the lock).
    size_t frameat(int64_t t) const;
    // When a frame was heard (under the lock): the server writes each block of its output at
    // the moment the block's first frame is due, so a frame is due as long after the read that
    // brought it as the frames before it in that read last.
    int64_t timeof(size_t frame) const;

    QTemporaryDir dir;
    QString at; // the address of a server the listener was attached to
    QProcess server;
    std::thread listener;
    std::atomic<bool> stopping{false};
    mutable std::mutex lock;
    std::vector<uint16_t> level; // per frame: the louder channel's magnitude
    std::vector<std::pair<size_t, int64_t>> reads; // per read: its first frame, and when
    std::atomic<int64_t> upto{0};
};

} // namespace brova::test
