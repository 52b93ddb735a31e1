/*
 * Runs a private PulseAudio server that writes its mixed output into a FIFO, and records when that
 * output was loud. A listener thread drains the FIFO, keeping one level per frame in `level` and,
 * in `reads`, the first frame and the time of each read. The queries turn a time window into frame
 * numbers, look for loud frames and turn those back into times. `lock` guards both vectors, while
 * `upto` is read without it. start() or attach() must come first, as they start the listener;
 * restart() goes on with the same FIFO, thread and recording.
 */
#include "soundserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace brova::test {

// The monotonic clock does not jump when the wall clock is set, and on Linux it is common to all
// processes, so times printed by a child compare with those recorded here.
int64_t nowns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

soundserver::~soundserver()
{
    // The listener sees the flag within one poll timeout, about 100 ms. It must be joined before
    // the members it uses go, and destroying a joinable std::thread would end the program.
    stopping = true;
    if (listener.joinable())
        listener.join();
    stop();
}

void soundserver::stop()
{
    if (server.state() == QProcess::NotRunning)
        return;
    thaw(); // a stopped process takes no SIGTERM
    server.terminate();
    // A server that ignores SIGTERM for 3 s gets SIGKILL.
    if (!server.waitForFinished(3000)) {
        server.kill();
        server.waitForFinished(3000);
    }
}

void soundserver::freeze()
{
    // Without a running process processId() is 0, and kill() with pid 0 would signal the caller's
    // own process group.
    if (server.state() == QProcess::Running)
        ::kill(pid_t(server.processId()), SIGSTOP);
}

void soundserver::thaw()
{
    if (server.state() == QProcess::Running)
        ::kill(pid_t(server.processId()), SIGCONT);
}

QString soundserver::address() const
{
    return at.isEmpty() ? QStringLiteral("unix:") + dir.filePath("native") : at;
}

QString soundserver::attach(const QString& fifo, const QString& address)
{
    at = address;
    // Such a server may keep its output still until a client plays.
    return listenfifo(fifo);
}

QString soundserver::listenfifo(const QString& fifo)
{
    // O_NONBLOCK lets the open succeed at once even if no writer has the FIFO open yet.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return QStringLiteral("cannot read the server's output");
    // The thread owns `fd` from here on and closes it. Assigning to a thread that is still
    // joinable ends the program, so only one listener may be started per object.
    listener = std::thread([this, fd] { listen(fd); });
    return {};
}

QString soundserver::running(int64_t since)
{
    // Ready once the output runs and the socket is there.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && server.state() == QProcess::Running) {
        if (upto.load() > since && QFileInfo::exists(dir.filePath("native")))
            return {};
        usleep(10000);
    }
    QFile log(dir.filePath("server.log"));
    log.open(QIODevice::ReadOnly);
    return QStringLiteral("the server does not run: ") + QString::fromLocal8Bit(log.readAll());
}

QString soundserver::start()
{
    if (!dir.isValid())
        return QStringLiteral("no scratch folder");
    const QString fifo = dir.filePath("out");
    const QString runtime = dir.filePath("rt");
    // mkfifo() fails if the FIFO exists, so a second start() on the same object ends here;
    // restart() is the way to launch again.
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0 || !QDir().mkpath(runtime) ||
        chmod(QFile::encodeName(runtime).constData(), 0700) != 0)
        return QStringLiteral("cannot make the server's folder");
    QString failure = launch();
    if (failure.isEmpty())
        failure = listenfifo(fifo);
    // Ready once the output runs.
    return failure.isEmpty() ? running(0) : failure;
}

QString soundserver::restart()
{
    if (!listener.joinable())
        return QStringLiteral("the server was never started");
    // `upto` still holds a value from the former run, which running(0) would take for a ready
    // server. The mark is taken before the launch so that new output has to pass it.
    const int64_t since = nowns();
    const QString failure = launch();
    return failure.isEmpty() ? running(since) : failure;
}

QString soundserver::launch()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty())
        return QStringLiteral("pulseaudio is not installed");
    const QString fifo = dir.filePath("out");
    const QString runtime = dir.filePath("rt");

    // Only what the server needs: no display, no session bus, nothing of the caller's audio.
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
    env.insert("HOME", dir.path());
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("PULSE_RUNTIME_PATH", runtime);
    env.insert("PULSE_STATE_PATH", runtime);
    server.setProcessEnvironment(env);
    // The server logs to stderr; merged into the output file, that log is what running() quotes
    // when it gives up.
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(dir.filePath("server.log"));
    // The server ends with this program, however the program ends: the kernel sends it SIGKILL
    // (a frozen server takes no other signal) when the thread that forked it ends. That is the
    // thread calling launch(), the main thread in the tests and the benchmark. A child whose
    // parent is gone before the prctl() is adopted already and never gets the signal: it ends.
    const pid_t parent = getpid();
    // This runs in the forked child before the exec. _exit() leaves out the exit handlers and
    // stream flushes, which belong to the parent's copy.
    server.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    });
    // The system clock makes the sink write at the pace of playback, which the times in listen()
    // rest on. The s16le format with 2 channels is the 4-byte frame that listen() cuts the stream
    // into.
    server.start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                           "--disable-shm=yes", "-F/dev/null", "--log-target=stderr",
                           QStringLiteral("--load=module-pipe-sink file=%1 format=s16le rate=%2 "
                                          "channels=2 use_system_clock_for_timing=yes")
                               .arg(fifo)
                               .arg(rate),
                           QStringLiteral("--load=module-native-protocol-unix socket=%1 "
                                          "auth-anonymous=1")
                               .arg(dir.filePath("native"))});
    if (!server.waitForStarted(5000))
        return QStringLiteral("pulseaudio does not start");
    return {};
}

void soundserver::listen(int fd)
{
    std::vector<char> buf(1 << 17); // more than the FIFO holds
    bool backlog = true; // what the server wrote before anyone read is not timed
    size_t partial = 0;  // bytes of a frame cut by a read
    char carry[4];
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 100);
        if (r == 0)
            continue;
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        const int64_t t = nowns();
        // With no writer left, poll() returns at once and read() gives 0. The sleep keeps this
        // from spinning, and the thread lives on for a server started by restart().
        if (n <= 0) {
            usleep(5000);
            continue;
        }
        if (backlog) {
            // A read that does not fill the buffer has drained the FIFO: from here on, the
            // data comes as the server writes it.
            backlog = size_t(n) == buf.size();
            continue;
        }
        std::lock_guard<std::mutex> g(lock);
        const size_t before = level.size();
        reads.push_back({before, t});
        size_t at = 0;
        // Keeps the louder channel of a frame. The samples are little-endian; -32768 has the
        // magnitude 32768 and is capped to 32767.
        auto frame = [&](const char* f) {
            auto mag = [](const char* s) {
                const int v = int16_t(uint16_t(uint8_t(s[0])) | uint16_t(uint8_t(s[1])) << 8);
                return uint16_t(std::min(32767, std::abs(v)));
            };
            level.push_back(std::max(mag(f), mag(f + 2)));
        };
        // A read may end inside a frame: 10 bytes give two frames and 2 carried bytes, which the
        // first 2 bytes of the next read complete.
        if (partial) {
            while (partial < 4 && at < size_t(n))
                carry[partial++] = buf[at++];
            if (partial < 4)
                continue;
            frame(carry);
            partial = 0;
        }
        for (; at + 4 <= size_t(n); at += 4)
            frame(buf.data() + at);
        while (at < size_t(n))
            carry[partial++] = buf[at++];
        // The time at which the frames of this read end if played from t: at a rate of 48000, 480
        // frames reach 10 ms past it.
        upto = t + int64_t(level.size() - before) * 1000000000 / rate;
    }
    ::close(fd);
}

// Output after this time has not come in yet, so a query window reaching beyond it covers only
// what has been recorded.
int64_t soundserver::heardupto() const { return upto.load(); }

// The caller holds `lock`, which is not recursive. A frame's time is that of its read plus its
// offset within it: at a rate of 48000, the 48th frame after the read's first lies 1 ms later.
// Answers 0 when nothing is recorded.
int64_t soundserver::timeof(size_t frame) const
{
    auto r = std::upper_bound(reads.begin(), reads.end(), frame,
                              [](size_t f, const std::pair<size_t, int64_t>& e) { return f < e.first; });
    if (r == reads.begin())
        return 0;
    --r;
    return r->second + int64_t(frame - r->first) * 1000000000 / rate;
}

// Also needs `lock` held. Gives the first frame not before t, or 0 if t precedes the recording.
size_t soundserver::frameat(int64_t t) const
{
    // The last read at or before t; its frames run on from its time.
    auto r = std::upper_bound(reads.begin(), reads.end(), t,
                              [](int64_t v, const std::pair<size_t, int64_t>& e) { return v < e.second; });
    if (r == reads.begin())
        return 0;
    const size_t end = r == reads.end() ? level.size() : r->first;
    --r;
    // Rounds up: at a rate of 48000, 10 µs after a read gives frame 1, not 0. The cap at `end`
    // sends a time in a gap between two reads to the first frame of the later one.
    const size_t k = r->first + size_t(((t - r->second) * rate + 999999999) / 1000000000);
    return std::min(k, end);
}

int64_t soundserver::firstsound(int64_t from, int64_t to) const
{
    std::lock_guard<std::mutex> g(lock);
    for (size_t k = frameat(from), end = frameat(to); k < end; ++k)
        if (level[k] > loud)
            return timeof(k);
    return -1;
}

// Finds the first loud frame in the window that has at least `quietns` of quiet right before it,
// so a sound already running at `from` is not taken for a new one.
int64_t soundserver::onset(int64_t from, int64_t to, int64_t quietns) const
{
    std::lock_guard<std::mutex> g(lock);
    const size_t quiet = size_t(quietns * rate / 1000000000);
    size_t still = 0; // quiet frames just before k
    const size_t begin = frameat(from);
    // Starts early to count the quiet before `from`: 20 ms at a rate of 48000 is 960 frames. Loud
    // frames in this lead only reset the count.
    for (size_t k = begin >= quiet ? begin - quiet : 0, end = frameat(to); k < end; ++k) {
        if (level[k] <= loud) {
            ++still;
            continue;
        }
        if (k >= begin && still >= quiet)
            return timeof(k);
        still = 0;
    }
    return -1;
}

// Tells when the read holding the frame for t came in. That can be later than t if t falls between
// two reads; past the end it is the last read, and -1 means nothing is recorded.
int64_t soundserver::deliveredat(int64_t t) const
{
    std::lock_guard<std::mutex> g(lock);
    const size_t k = frameat(t);
    auto r = std::upper_bound(reads.begin(), reads.end(), k,
                              [](size_t f, const std::pair<size_t, int64_t>& e) { return f < e.first; });
    return r == reads.begin() ? -1 : std::prev(r)->second;
}

double soundserver::soundshare(int64_t from, int64_t to) const
{
    std::lock_guard<std::mutex> g(lock);
    const int64_t slice = 5000000;
    int all = 0, heard = 0;
    // Only whole 5 ms slices count: a window of 12 ms has two. One loud frame makes a slice heard,
    // and a slice without recorded frames counts as silent.
    for (int64_t t = from; t + slice <= to; t += slice) {
        ++all;
        for (size_t k = frameat(t), end = frameat(t + slice); k < end; ++k)
            if (level[k] > loud) {
                ++heard;
                break;
            }
    }
    return all ? double(heard) / all : 0;
}

std::vector<std::pair<int64_t, int64_t>> soundserver::spans(int64_t from, int64_t to,
                                                            int64_t gapns) const
{
    std::lock_guard<std::mutex> g(lock);
    std::vector<std::pair<int64_t, int64_t>> out;
    for (size_t k = frameat(from), end = frameat(to); k < end; ++k) {
        if (level[k] <= loud)
            continue;
        const int64_t t = timeof(k);
        // With a gap of 10 ms, loud frames at 0, 5, 12 and 30 ms give the spans 0 to 12 and 30 to
        // 30. A span ends at the time of its last loud frame, so a single one has equal ends.
        if (!out.empty() && t - out.back().second <= gapns)
            out.back().second = t;
        else
            out.push_back({t, t});
    }
    return out;
}

} // namespace brova::test
