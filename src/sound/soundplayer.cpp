// The sound player, a module of its own that the game loads at its first sound, so that the
// audio libraries are not loaded before they are needed.
//
// It keeps one playback stream open on the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio service) for the whole run. A sound is read once into memory; playing it throws
// away whatever the stream still holds and writes the new sound at the server's read position,
// so it starts at once and cuts off the one before. Between sounds the stream stays open,
// paused once the last sound is over. The connection runs on the client library's own thread;
// the game's thread only hands sounds over and never waits on the server.
//
// Without a server the game is silent, and the player tries again a second after each failed
// attempt for as long as the game runs: a server that comes up late, or goes away and comes
// back, is heard again within about a second. A failed connection or stream is never revived
// (the client library cannot): both are thrown away and made anew.
//
// A sound is written only when the server has read the one before (it has answered a request
// sent after it), so a server that stops reading holds at most one sound of the game's
// queued. A sound that cannot go out at once (no stream yet, or the server still busy with
// the one before) waits, the latest alone, and is played when the stream can take it if
// it still belongs to its moment; a sound older than that is dropped, and one that the server
// took that late is cut off, so that nothing bursts out seconds after it was asked for.
#include "wavfile.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int streamrate = 22050; // the game's sounds are 22 050 Hz mono
// How long after it was asked for a sound is still played: the time a first connection takes,
// with room to spare; later than that it no longer goes with what the player sees.
constexpr pa_usec_t moment = 200 * PA_USEC_PER_MSEC;
// The wait before the next connection attempt while no server answers.
constexpr pa_usec_t retrywait = PA_USEC_PER_SEC;
// How long after a sound is over the stream is paused.
constexpr pa_usec_t idlewait = PA_USEC_PER_SEC;

struct player {
    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    // No client thread: silent for the whole run (set before the thread starts).
    bool broken = false;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    bool ready = false; // the stream is open and can take sounds
    // The server has not yet read the last sound written (it has not answered the request
    // that followed it).
    bool unanswered = false;
    pa_usec_t sentat = 0; // when that sound was written
    // A sound asked for while the stream could not take it, and when.
    const std::vector<short>* waiting = nullptr;
    pa_usec_t askedat = 0;
    pa_time_event* retry = nullptr; // the next connection attempt

    // A second after a sound is over the stream is paused, so that an idle game is not woken
    // by the server's requests for more; the next sound resumes it. Sounds that follow each
    // other closely (a roll, a car's steps) find it running.
    pa_time_event* idle = nullptr;
    bool corked = false;

    // Sets `e` (made at its first use) to call `cb` `after` from now. The mainloop takes the
    // time of day and keeps the deadline on its monotonic clock.
    void at(pa_time_event*& e, pa_usec_t after, pa_time_event_cb_t cb)
    {
        timeval tv;
        pa_timeval_add(pa_gettimeofday(&tv), after);
        if (e)
            api->time_restart(e, &tv);
        else
            e = api->time_new(api, &tv, cb, this);
    }

    // Lets go of an operation the client library has sent; false when it could not send it.
    static bool sent(pa_operation* o)
    {
        if (o)
            pa_operation_unref(o);
        return o != nullptr;
    }
    static void quiet(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto* p = static_cast<player*>(self);
        if (p->ready && !p->corked) {
            sent(pa_stream_cork(p->stream, true, nullptr, nullptr));
            p->corked = true;
        }
    }

    // All under the loop's lock.
    void start(const std::vector<short>& pcm)
    {
        if (corked)
            sent(pa_stream_cork(stream, false, nullptr, nullptr));
        corked = false;
        sent(pa_stream_flush(stream, nullptr, nullptr));
        if (!pcm.empty())
            pa_stream_write(stream, pcm.data(), pcm.size() * sizeof(short), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ);
        // The server answers this request once it has read the sound before it.
        if (!sent(pa_stream_update_timing_info(stream, taken, this))) { // the stream is no longer good
            lost();
            return;
        }
        unanswered = true;
        sentat = pa_rtclock_now();
        at(idle, pa_usec_t(pcm.size()) * PA_USEC_PER_SEC / streamrate + idlewait, quiet);
    }
    // The stream can take a sound again: the one waiting is played if it still belongs to its
    // moment.
    bool takewaiting()
    {
        const std::vector<short>* w = waiting;
        waiting = nullptr;
        if (!w || pa_rtclock_now() - askedat > moment)
            return false;
        start(*w);
        return true;
    }
    // The server has answered the request that followed a sound: it has read that sound.
    static void taken(pa_stream* s, int success, void* self)
    {
        auto* p = static_cast<player*>(self);
        if (s != p->stream)
            return;
        p->unanswered = false;
        if (!success) { // not answered within the client library's time: the server is hung
            p->lost();
            return;
        }
        const bool late = pa_rtclock_now() - p->sentat > moment;
        if (!p->takewaiting() && late)
            sent(pa_stream_flush(s, nullptr, nullptr));
    }

    // The connection or the stream failed: both are made anew a second from now.
    void lost()
    {
        ready = false;
        unanswered = false;
        at(retry, retrywait, attempt);
    }
    void drop()
    {
        if (stream) {
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        ready = false;
        unanswered = false;
    }
    static void attempt(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto* p = static_cast<player*>(self);
        p->drop();
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "BROVA");
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        p->context = pa_context_new_with_proplist(p->api, "BROVA", props);
        pa_proplist_free(props);
        if (!p->context) {
            p->lost();
            return;
        }
        pa_context_set_state_callback(p->context, contextstate, p);
        // The server is never started for the game; one that is not there means silence
        // until it is.
        if (pa_context_connect(p->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            p->lost();
    }

    static void streamstate(pa_stream* s, void* self)
    {
        auto* p = static_cast<player*>(self);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            p->ready = true;
            p->takewaiting();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            p->lost();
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
                p->lost();
                break;
            }
            pa_stream_set_state_callback(p->stream, streamstate, p);
            // A short target buffer keeps the server's own latency low; playback never
            // waits for a prebuffer, so a sound starts as soon as it is written. The stream
            // opens paused: the first sound resumes it.
            pa_buffer_attr attr;
            attr.maxlength = uint32_t(-1);
            attr.tlength = uint32_t(pa_usec_to_bytes(20 * PA_USEC_PER_MSEC, &format));
            attr.prebuf = 0;
            attr.minreq = uint32_t(-1);
            attr.fragsize = uint32_t(-1);
            p->corked = true;
            if (pa_stream_connect_playback(p->stream, nullptr, &attr,
                                           pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY |
                                                             PA_STREAM_START_CORKED),
                                           nullptr, nullptr) < 0)
                p->lost();
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            p->lost();
            break;
        default:
            break;
        }
    }

    player()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop) {
            broken = true;
            return;
        }
        api = pa_threaded_mainloop_get_api(loop);
        // The first attempt at once, on the client thread.
        at(retry, 0, attempt);
        if (pa_threaded_mainloop_start(loop) < 0)
            broken = true;
    }

    ~player()
    {
        // The client thread is stopped (a pending attempt with it) before the program's
        // memory goes away.
        if (loop)
            pa_threaded_mainloop_stop(loop);
    }

    void play(const std::vector<short>& pcm)
    {
        if (broken)
            return;
        pa_threaded_mainloop_lock(loop);
        if (ready && !unanswered) {
            start(pcm);
        } else {
            waiting = &pcm;
            askedat = pa_rtclock_now();
        }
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
    auto it = sounds.find(path);
    if (it == sounds.end())
        it = sounds.emplace(path, brova::readwav(path, streamrate)).first;
    if (!it->second.empty())
        p.play(it->second);
}
