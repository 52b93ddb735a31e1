// The sound latency benchmark (bench/sound.sh runs it; not part of the test suite).
//
//   soundlatency MODULE SOUNDDIR [events]
//   BENCH_FIFO=fifo BENCH_SERVER=unix:/path/native soundlatency ...   (a server that runs)
//
// Starts a sound server of its own whose output goes into a FIFO, points the sound player
// MODULE (a build of brovasound.so) at it, and plays the game's sounds as the game does:
//   first      the first sound, which loads the player: how long the call takes, and when the
//              sound is heard;
//   latency    single sounds ("dice.wav", "move.wav", "town.wav") at odd moments 150 to 350 ms
//              apart, each timed from the call to the moment the server writes the first
//              sample of it to its output
//              (median, 99th percentile, and how many were never heard);
//   roll       the dice's 50 ms ticks, each restarting "dice.wav", for 3 s: the share of the
//              roll's time that carries sound.
#include <QCoreApplication>
#include <QLibrary>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <time.h>
#include <vector>

#include "soundserver.h"

using brova::test::nowns;

namespace {

// Waits until t with the event loop running, as the game's thread would (a player may need
// it).
void sleepuntil(int64_t t)
{
    for (int64_t now = nowns(); now < t; now = nowns()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const int64_t wake = std::min(t, nowns() + 1000000);
        timespec ts{time_t(wake / 1000000000), long(wake % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    }
}

double pct(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundlatency MODULE SOUNDDIR [events]\n");
        return 2;
    }
    const std::string dir = argv[2];
    const int events = argc > 3 ? std::atoi(argv[3]) : 200;
    brova::test::soundserver server;
    // BENCH_FIFO and BENCH_SERVER: measure on a server that runs already (PipeWire's
    // PulseAudio service, say) with a pipe sink writing 16-bit stereo at 48 kHz into BENCH_FIFO.
    const QString failure = qEnvironmentVariableIsSet("BENCH_FIFO")
                                ? server.attach(qEnvironmentVariable("BENCH_FIFO"),
                                                qEnvironmentVariable("BENCH_SERVER"))
                                : server.start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QLibrary module(QString::fromLocal8Bit(argv[1]));
    using player = void (*)(const char*);
    const auto play = reinterpret_cast<player>(module.resolve("brova_playsound"));
    if (!play) {
        std::fprintf(stderr, "%s\n", qPrintable(module.errorString()));
        return 1;
    }
    const int64_t ms = 1000000;
    // Waits until the server's output has reached t; a server that stops its output while
    // nothing plays (PipeWire does) is waited for 300 ms at most.
    auto settle = [&](int64_t t) {
        while (server.heardupto() < t && nowns() < t + 300 * ms)
            sleepuntil(nowns() + 5 * ms);
    };
    // The first sound loads the player and connects it to the server: timed on its own.
    const int64_t start = nowns();
    play((dir + "/move.wav").c_str());
    const double call = double(nowns() - start) / ms;
    sleepuntil(start + 500 * ms);
    settle(start + 500 * ms);
    const int64_t firstsample = server.firstsound(start - 20 * ms, start + 500 * ms);
    const int64_t firstheard = firstsample < 0 ? -1 : server.deliveredat(firstsample);

    std::mt19937 g(7);
    std::uniform_int_distribution<int> gap(150, 350);
    const char* names[] = {"dice.wav", "move.wav", "town.wav"};
    std::vector<double> lat;
    int missed = 0;
    int64_t t = nowns() + 100 * ms;
    for (int i = 0; i < events; ++i) {
        sleepuntil(t);
        const int64_t e = nowns();
        play((dir + "/" + names[i % 3]).c_str());
        // Before the next sound, the one before must have been quiet for 100 ms at least:
        // town.wav lasts 0.8 s, so the next comes after it.
        const int64_t next = e + (i % 3 == 2 ? 900 : gap(g)) * ms;
        settle(std::min(next, e + 150 * ms));
        // The sound's own start: sound after 10 ms of silence (none of the game's sounds
        // pauses that long within itself). The listener's clock for a frame may run up to a
        // block of the server's output early; the latency is taken to when the server handed
        // the frame out.
        const int64_t on = server.onset(e - 20 * ms, std::min(next, e + 150 * ms), 10 * ms);
        const int64_t s = on < 0 ? -1 : server.deliveredat(on);
        if (s < 0 && qEnvironmentVariableIsSet("BENCH_DEBUG")) {
            std::fprintf(stderr, "%s at %lld ms: unheard;", names[i % 3], (long long)(e / ms));
            for (auto [a, b] : server.spans(e - 300 * ms, e + 150 * ms, 10 * ms))
                std::fprintf(stderr, " [%+.1f, %+.1f]", double(a - e) / ms, double(b - e) / ms);
            std::fprintf(stderr, "\n");
        }
        if (s < 0)
            ++missed;
        else
            lat.push_back(double(s - e) / ms);
        t = next;
    }
    sleepuntil(t + 900 * ms);

    const int64_t roll = nowns() + 50 * ms;
    for (int i = 0; i < 60; ++i) {
        sleepuntil(roll + i * 50 * ms);
        play((dir + "/dice.wav").c_str());
    }
    const int64_t end = roll + 60 * 50 * ms;
    settle(end + 300 * ms);
    // The roll's time as a listener hears it: from its first sound for as long as it lasts.
    const int64_t first = server.firstsound(roll, end + 300 * ms);
    const double share = first < 0 ? 0 : server.soundshare(first, first + 60 * 50 * ms);

    std::printf("first_sound_call_ms %.1f\n", call);
    std::printf("first_sound_heard_ms %.1f\n", firstheard < 0 ? -1.0 : double(firstheard - start) / ms);
    std::printf("latency_median_ms %.1f\n", pct(lat, 0.5));
    std::printf("latency_p99_ms %.1f\n", pct(lat, 0.99));
    std::printf("latency_max_ms %.1f\n", pct(lat, 1.0));
    std::printf("unheard %d of %d\n", missed, events);
    std::printf("roll_share %.2f\n", share);
    return 0;
}
