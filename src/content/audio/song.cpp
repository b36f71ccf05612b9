/*
 * Collects notes timed in beats and turns them into stereo samples offline. The Song methods fill
 * the instrument and note lists. RenderSong sets up a synth of its own, applies the instruments,
 * converts the notes to on and off events in frames and sorts them, then alternates between
 * rendering audio up to an event and applying it. At the end a loop gets its tail mixed back onto
 * its start, while other songs keep the tail.
 */
#include "content/audio/song.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/log.h"

namespace qv::audio {

void Song::Use(int channel, int program, int volume, int pan, int reverb) {
    instruments.push_back({channel, program, volume, pan, reverb, 0});
}

// Keys outside 0 to 127 and lengths of zero or less are dropped silently, so transposed parts may
// lose notes. Velocity is raised to at least 1 because MIDI reads a note-on with velocity 0 as a
// note-off.
void Song::Add(int channel, double beat, double length, int key, int velocity) {
    if (key < 0 || key > 127 || length <= 0) return;
    notes.push_back({beat, length, key, std::clamp(velocity, 1, 127), channel});
}

void Song::Chord(int channel, double beat, double length, const std::vector<int>& keys, int velocity) {
    for (int k : keys) Add(channel, beat, length, k, velocity);
}

// Runs an FNV-1a style hash over the eight bytes of each value, lowest byte first. The order of
// instruments and notes counts, but the song name is not mixed in.
uint64_t Song::Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](double v) {
        // Values are compared in thousandths: beats 0.3331 and 0.3334 both become 333, so a
        // smaller edit can leave the hash unchanged.
        const int64_t q = std::llround(v * 1000);
        for (int i = 0; i < 8; ++i) h = (h ^ uint64_t((q >> (i * 8)) & 0xff)) * 1099511628211ull;
    };
    mix(bpm), mix(beatsPerBar), mix(bars), mix(loop), mix(tailSeconds);
    for (auto& i : instruments) mix(i.channel), mix(i.program), mix(i.volume), mix(i.pan), mix(i.reverb), mix(i.chorus);
    for (auto& n : notes) mix(n.beat), mix(n.length), mix(n.key), mix(n.velocity), mix(n.channel);
    return h;
}

namespace {

// FluidSynth's log handlers belong to the whole process, so they are replaced once, even if
// several threads render at the same time.
void QuietFluid() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

struct Event {
    size_t frame;
    bool on;
    int channel, key, velocity;
};

}  // namespace

bool RenderSong(const Song& song, const std::string& soundfont, Buffer& out) {
    QuietFluid();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.6);
    // The synth stays on the calling thread from creation to deletion, so its internal locking is
    // turned off. Sharing it between threads would need this setting back on.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const bool loaded = synth && fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;
    if (!loaded) {
        QV_LOG_ERROR("audio: soundfont \"%s\" did not load; \"%s\" stays silent", soundfont.c_str(), song.name.c_str());
        // The synth goes before the settings it was created from, here and at the normal exit.
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return false;
    }
    for (const Instrument& in : song.instruments) {
        // The drum channel keeps its default kit, so the program given for it is ignored.
        if (in.channel != kDrums) fluid_synth_program_change(synth, in.channel, in.program);
        fluid_synth_cc(synth, in.channel, 7, in.volume);
        fluid_synth_cc(synth, in.channel, 10, in.pan);
        fluid_synth_cc(synth, in.channel, 91, in.reverb);
        fluid_synth_cc(synth, in.channel, 93, in.chorus);
    }

    const double framesPerBeat = 60.0 / song.bpm * kSampleRate;
    // At 120 bpm, 16 bars of 4 beats are 64 beats of half a second, so the length is 32 seconds of
    // frames.
    const size_t length = size_t(std::llround(song.beats() * framesPerBeat));
    const size_t total = length + size_t(song.tailSeconds * kSampleRate);
    std::vector<Event> events;
    for (const Note& n : song.notes) {
        const size_t on = size_t(std::llround(n.beat * framesPerBeat));
        // Notes starting at or after the end are skipped, and longer ones are released at the end,
        // so the tail holds only decaying sound.
        if (on >= length) continue;
        const size_t off = std::min(length, size_t(std::llround((n.beat + n.length) * framesPerBeat)));
        events.push_back({on, true, n.channel, n.key, n.velocity});
        // The release comes at least one frame after the start. At the same frame the sort would
        // put it before its own note-on and the note would hang.
        events.push_back({std::max(off, on + 1), false, n.channel, n.key, 0});
    }
    // Note-offs first at equal times, so a repeated key is released before it strikes again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    std::vector<float> left(total), right(total);
    size_t pos = 0;
    // Advances both channels to the given frame in blocks of up to 4096. Events that share a frame
    // render nothing between them.
    auto renderTo = [&](size_t frame) {
        while (pos < frame) {
            const int n = int(std::min<size_t>(frame - pos, 4096));
            fluid_synth_write_float(synth, n, left.data() + pos, 0, 1, right.data() + pos, 0, 1);
            pos += size_t(n);
        }
    };
    for (const Event& e : events) {
        renderTo(e.frame);
        if (e.on)
            fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(synth, e.channel, e.key);
    }
    renderTo(total);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);

    const size_t keep = song.loop ? length : total;
    out = Buffer();
    out.Resize(keep);
    for (size_t i = 0; i < keep; ++i) out.data[i * 2] = left[i], out.data[i * 2 + 1] = right[i];
    // The write position wraps, so a tail longer than the loop is folded several times: with a
    // 2-second loop, sound from second 5 lands on second 1.
    if (song.loop) {
        // What rings past the end is heard over the start of the next time round.
        for (size_t i = length, j = 0; i < total; ++i, j = (j + 1) % length)
            out.data[j * 2] += left[i], out.data[j * 2 + 1] += right[i];
    }
    return true;
}

}  // namespace qv::audio
