/*
 * Carries both sides of a test binary's child modes: the test side starts the child with a mode
 * variable in its environment, and the child's main() calls the mode functions, which answer -1
 * when their variable is empty. A playing child prints a line per call and a last one with its CPU
 * time, which childreport::read() turns back into numbers, so the printed formats and that parser
 * must change together.
 */
#include "soundchild.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include "soundserver.h"
#include "ui/layer.h"

namespace brova::test {

namespace {
// User plus system time of the whole process, all threads included, in ns.
int64_t cpuns()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (int64_t(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000 +
           (int64_t(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000;
}

// Starts this binary as a child, with `set` in its environment and `unset` taken out of it.
void startchild(QProcess& p, std::initializer_list<std::pair<const char*, QString>> set, const char* unset)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : set)
        env.insert(name, value);
    env.remove(unset);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
}
} // namespace

int soundchild()
{
    const QString script = qEnvironmentVariable("BROVA_SOUND_CHILD");
    if (script.isEmpty())
        return -1;
    int64_t cpu = -1;
    for (const QString& step : script.split(',')) {
        QString files = step.section('/', 0, 0);
        const int gap = step.section('/', 1).toInt();
        if (files.isEmpty()) {
            QTest::qWait(gap);
            continue;
        }
        const int count = files.contains('*') ? files.section('*', 1).toInt() : 1;
        // "a+b*3/40" gives gap 40, count 3 and names a and b: it plays a, b, a, waiting 40 ms
        // before each. A file name therefore cannot hold a comma, slash, star or plus.
        const QStringList names = files.section('*', 0, 0).split('+');
        for (int i = 0; i < count; ++i) {
            if (gap > 0)
                QTest::qWait(gap);
            const int64_t t = nowns();
            // Taken just before the first call, so start-up and earlier waits stay out of the
            // figure.
            if (cpu < 0)
                cpu = cpuns();
            ui::playsound(names[i % names.size()]);
            std::printf("call %lld %lld\n", static_cast<long long>(t), static_cast<long long>(nowns() - t));
            std::fflush(stdout);
        }
    }
    std::printf("cpu %lld\n", static_cast<long long>(cpuns() - cpu));
    return 0;
}

void startsoundchild(QProcess& p, const QString& script, const QString& server)
{
    startchild(p, {{"BROVA_SOUND_CHILD", script}, {"PULSE_SERVER", server}}, "BROVA_NO_SOUND");
}

int serverchild()
{
    const QString ending = qEnvironmentVariable("BROVA_SERVER_CHILD");
    if (ending.isEmpty())
        return -1;
    soundserver server;
    const QString failure = server.start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    if (ending == "frozen")
        server.freeze();
    const rlimit nocore{0, 0};
    setrlimit(RLIMIT_CORE, &nocore);
    std::printf("server %lld\n", static_cast<long long>(server.pid()));
    std::fflush(stdout);
    char line[8];
    // Whatever the line says will do. On a closed input the return destroys `server`, which stops
    // it.
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    if (ending == "segv")
        std::raise(SIGSEGV);
    else if (ending == "abort")
        std::abort();
    else if (ending == "exit")
        std::exit(3);
    for (;;)
        pause();
}

void startserverchild(QProcess& p, const QString& ending, const QString& tmp)
{
    // main() asks soundchild() first, so an inherited BROVA_SOUND_CHILD would make the child play
    // a script instead.
    startchild(p, {{"BROVA_SERVER_CHILD", ending}, {"TMPDIR", tmp}}, "BROVA_SOUND_CHILD");
}

void childreport::read(QProcess& p)
{
    // A line that has only half arrived stays buffered for the next call.
    while (p.canReadLine()) {
        const QList<QByteArray> f = p.readLine().trimmed().split(' ');
        if (f.size() == 3 && f[0] == "call")
            calls.push_back({f[1].toLongLong(), f[2].toLongLong()});
        else if (f.size() == 2 && f[0] == "cpu")
            cpu = f[1].toLongLong();
    }
}

int64_t childreport::longest() const
{
    // Stays 0 with fewer than two calls.
    int64_t l = 0;
    for (size_t i = 1; i < calls.size(); ++i)
        l = std::max(l, calls[i].second);
    return l;
}

} // namespace brova::test
