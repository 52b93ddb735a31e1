// The sound player, a module of its own that the game loads at its first sound, so that the
// audio libraries are not loaded before they are needed.
//
// It keeps one playback stream open on the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio service) for the whole run. A sound is read once into memory; playing it throws
// away whatever the stream still holds and writes the new sound at the server's read position,
// so it starts at once and cuts off the one before. Between sounds the stream stays open,
// paused once the last sound is over. The connection runs on the client
// library's own thread; the game's thread only hands sounds over and never waits on the server.
// Without a reachable server the game stays silent.
#include "wavfile.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int streamrate = 22050; // the game's sounds are 22 050 Hz mono

struct player {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    bool ready = false;  // the stream is open and can take sounds
    // No server, or the connection broke: silent from now on (set on the client thread, read
    // on the game's).
    std::atomic<bool> failed{false};
    // A sound asked for before the stream was open, played as soon as it is.
    const std::vector<short>* waiting = nullptr;

    // A second after a sound is over the stream is paused, so that an idle game is not woken
    // by the server's requests for more; the next sound resumes it. Sounds that follow each
    // other closely (a roll, a car's steps) find it running.
    pa_time_event* idle = nullptr;
    bool corked = false;

    static void cork(pa_stream* s, bool on)
    {
        if (pa_operation* o = pa_stream_cork(s, on, nullptr, nullptr))
            pa_operation_unref(o);
    }
    static void quiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto* p = static_cast<player*>(self);
        if (p->ready && !p->corked) {
            cork(p->stream, true);
            p->corked = true;
        }
    }

    // All under the loop's lock.
    void start(const std::vector<short>& pcm)
    {
        if (corked)
            cork(stream, false);
        corked = false;
        if (pa_operation* o = pa_stream_flush(stream, nullptr, nullptr))
            pa_operation_unref(o);
        if (!pcm.empty())
            pa_stream_write(stream, pcm.data(), pcm.size() * sizeof(short), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ);
        const pa_usec_t over = pa_rtclock_now() + pa_usec_t(pcm.size()) * PA_USEC_PER_SEC / streamrate +
                               1000 * PA_USEC_PER_MSEC;
        if (idle)
            pa_context_rttime_restart(context, idle, over);
        else
            idle = pa_context_rttime_new(context, over, quiet, this);
    }
    void fail()
    {
        ready = false;
        failed = true;
        waiting = nullptr;
    }

    static void streamstate(pa_stream* s, void* self)
    {
        auto* p = static_cast<player*>(self);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            p->ready = true;
            if (p->waiting)
                p->start(*p->waiting);
            p->waiting = nullptr;
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            p->fail();
            break;
        default:
            break;
        }
    }

    static void contextstate(pa_context* c, void* self)
    {
        auto* p = static_cast<player*>(self);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: {
            const pa_sample_spec format{PA_SAMPLE_S16LE, streamrate, 1};
            pa_proplist* props = pa_proplist_new();
            pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
            p->stream = pa_stream_new_with_proplist(c, "BROVA", &format, nullptr, props);
            pa_proplist_free(props);
            if (!p->stream) {
                p->fail();
                break;
            }
            pa_stream_set_state_callback(p->stream, streamstate, p);
            // A short target buffer keeps the server's own latency low; playback never
            // waits for a prebuffer, so a sound starts as soon as it is written.
            pa_buffer_attr attr;
            attr.maxlength = uint32_t(-1);
            attr.tlength = uint32_t(pa_usec_to_bytes(20 * PA_USEC_PER_MSEC, &format));
            attr.prebuf = 0;
            attr.minreq = uint32_t(-1);
            attr.fragsize = uint32_t(-1);
            if (pa_stream_connect_playback(p->stream, nullptr, &attr,
                                           PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
                p->fail();
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            p->fail();
            break;
        default:
            break;
        }
    }

    player()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop) {
            failed = true;
            return;
        }
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "BROVA");
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "BROVA", props);
        pa_proplist_free(props);
        if (!context) {
            failed = true;
            return;
        }
        pa_context_set_state_callback(context, contextstate, this);
        // The server is never started for the game; one that is not there means silence.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop) < 0)
            failed = true;
    }

    ~player()
    {
        // The client thread is stopped before the program's memory goes away.
        if (loop)
            pa_threaded_mainloop_stop(loop);
    }

    void play(const std::vector<short>& pcm)
    {
        if (failed)
            return;
        pa_threaded_mainloop_lock(loop);
        if (ready)
            start(pcm);
        else if (!failed)
            waiting = &pcm;
        pa_threaded_mainloop_unlock(loop);
    }
};

} // namespace

// Plays the WAV file at `path` (UTF-8) asynchronously; a new sound cuts off one still playing.
extern "C" __attribute__((visibility("default"))) void brova_playsound(const char* path)
{
    // Each sound is read once; a file that cannot be read is remembered as silent. The
    // sounds outlive the player, whose client thread may still hold one at the program's end.
    static std::map<std::string, std::vector<short>> sounds;
    static player p;
    if (p.failed)
        return;
    auto it = sounds.find(path);
    if (it == sounds.end())
        it = sounds.emplace(path, brova::readwav(path, streamrate)).first;
    if (!it->second.empty())
        p.play(it->second);
}
