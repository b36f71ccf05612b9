#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "content/audio/audio_library.h"
#include "content/audio/music_tracks.h"
#include "content/audio/sound_effects.h"
#include "content/audio/wav_file.h"
#include "platform/core/log.h"
#include "support/log_capture.h"

namespace qv::audio {
namespace {

namespace fs = std::filesystem;

// The names the game plays, written out here so a missing one fails.
const std::vector<std::string> kSounds = {"clickMenu", "showMenu", "map_select", "get", "coin", "capture_city",
                                          "upgrade_city", "click_upgrade", "shot_tower", "clip", "click",
                                          "horn", "march", "gallop", "drum", "bell"};
// Kept apart from kEndings because the list a name stands in is the expected value of Song::loop,
// and so picks the length bounds: 20 to 40 seconds here, 3 to 15 for an ending.
const std::vector<std::string> kLoops = {"main_theme", "gameplay_theme1", "gameplay_theme2", "gameplay_theme3",
                                         "gameplay_theme4", "gameplay_theme5", "forest_theme", "prairia_theme",
                                         "fjord_theme", "island_theme", "forest_ambient", "prairia_ambient",
                                         "fjord_ambient", "island_ambient"};
// The order counts: the silent-clip test takes the defeat track as kEndings[1].
const std::vector<std::string> kEndings = {"flawless_victory", "defeat"};

using test::LogCapture;

class AudioContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id too: other checkouts on the machine run the same tests at the same time.
        dir = fs::path(::testing::TempDir()) /
              ("qv_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
        // An earlier run with the same process id may have left files here, and a cached track
        // would make the render counts come out one short.
        fs::remove_all(dir);
        Resources::Clear();
        AudioLibrary::Register(dir.string());
    }
    void TearDown() override {
        Resources::Clear();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Works in int, so -32768 counts as 32768, which an int16_t could not hold. An empty vector gives
// 0.
int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// How far the last sample of a channel is from the first, against the signal's own large steps.
void ExpectSeamless(const std::vector<int16_t>& s, const std::string& what) {
    for (size_t ch = 0; ch < 2; ++ch) {
        std::vector<int> steps;
        // Samples are interleaved, so i - 2 is the same channel one frame earlier; starting at ch
        // + 2 skips the first frame, which has none before it. The signal needs at least two
        // frames, or there is no step to pick from below.
        for (size_t i = ch + 2; i < s.size(); i += 2) steps.push_back(std::abs(s[i] - s[i - 2]));
        // Puts the 99th percentile step at its index: of 1000 steps, index 990, with nine no
        // smaller behind it. The maximum would let a single click elsewhere in the signal excuse a
        // click at the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        // The floor of 64 keeps a very quiet signal from demanding an almost perfect join.
        const int large = std::max(steps[steps.size() * 99 / 100], 64);
        // A looping player goes straight from the last frame to the first, so this is the step
        // heard at the seam.
        const int jump = std::abs(s[s.size() - 2 + ch] - s[ch]);
        EXPECT_LE(jump, large) << what << " channel " << ch;
    }
}

TEST_F(AudioContent, EveryNamedSoundIsAShortCleanClip) {
    for (const std::string& name : kSounds) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>("Sound/" + name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0.05f);
        EXPECT_LT(clip->length, 3.f);
        ASSERT_TRUE(clip->samples);
        EXPECT_EQ(clip->channels, 2);
        // Frames times two channels: half a second at 44100 Hz is 22050 frames and 44100 samples.
        // Rounding matters because a float length can fall just under a whole frame.
        EXPECT_EQ(clip->samples->size(), size_t(std::lround(clip->length * clip->sampleRate)) * 2);
        EXPECT_GT(Peak(*clip->samples), 8000);  // audible
        // Starts and stops at silence: a one-shot never clicks.
        const auto& s = *clip->samples;
        EXPECT_LT(std::abs(s.front()), 200);
        EXPECT_LT(std::abs(s.back()), 200);
    }
    // Compared as sets, so order is free, but a name missing on either side fails.
    EXPECT_EQ(std::set<std::string>(kSounds.begin(), kSounds.end()),
              std::set<std::string>(SoundNames().begin(), SoundNames().end()));
    LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/no_such_sound"));
    // A real sound name under the wrong folder: the prefix has to be checked as well as the name.
    EXPECT_FALSE(Resources::Load<AudioClip>("Other/clickMenu"));
}

TEST_F(AudioContent, EveryTrackIsComposedDistinctAndOfLoopLength) {
    std::set<uint64_t> hashes;
    // Pointers rather than copies, so that comparing with &kLoops tells which kind of track is
    // expected.
    for (const auto* list : {&kLoops, &kEndings})
        for (const std::string& name : *list) {
            SCOPED_TRACE(name);
            Song song;
            ASSERT_TRUE(ComposeMusic(name, song));
            EXPECT_EQ(song.loop, list == &kLoops);
            if (song.loop) {
                EXPECT_GE(song.seconds(), 20.0);
                EXPECT_LE(song.seconds(), 40.0);
            } else {
                EXPECT_GE(song.seconds(), 3.0);
                EXPECT_LE(song.seconds(), 15.0);
            }
            EXPECT_GE(song.notes.size(), 4u);
            EXPECT_TRUE(hashes.insert(song.Hash()).second) << "same notes as another track";
            Song again;
            ComposeMusic(name, again);
            EXPECT_EQ(again.Hash(), song.Hash());  // the cache name is stable between runs
        }
    // The loop above shows that each listed name composes; the count catches a track added to the
    // library but not to these lists.
    EXPECT_EQ(MusicNames().size(), kLoops.size() + kEndings.size());
    Song none;
    EXPECT_FALSE(ComposeMusic("no_such_track", none));
}

TEST_F(AudioContent, AmbientBedsJoinAtTheLoopPoint) {
    for (const std::string& name : AmbientNames()) {
        Buffer b(32);
        // Only the bed goes into the buffer, so a bad seam cannot hide under notes.
        AddAmbientBed(name, b);
        Normalize(b, 0.6f);
        ExpectSeamless(ToPcm16(b), name);
    }
}

TEST_F(AudioContent, MusicIsRenderedOnceThenReadFromTheCache) {
    // A short loop and a short ending: enough to see the fold and the fade.
    const int before = AudioLibrary::RenderCount();
    auto loop = Resources::Load<AudioClip>("Music/prairia_theme");
    ASSERT_TRUE(loop);
    EXPECT_EQ(AudioLibrary::RenderCount(), before + 1);
    EXPECT_NEAR(loop->length, 24.f, 0.01f);
    ASSERT_FALSE(loop->file.empty());
    EXPECT_EQ(fs::path(loop->file).filename().string(), AudioLibrary::CacheFile("prairia_theme"));
    WavInfo info;
    std::vector<int16_t> pcm;
    ASSERT_TRUE(ReadWav(loop->file, info, pcm));
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_GT(Peak(pcm), 12000);
    ExpectSeamless(pcm, "prairia_theme");

    auto ending = AudioLibrary::Music("defeat");
    // An ending is not looped, so instead of the seam check it must begin and end near silence.
    ASSERT_TRUE(ending && ReadWav(ending->file, info, pcm));
    EXPECT_LT(std::abs(pcm[0]), 200);
    EXPECT_LT(std::abs(pcm[pcm.size() - 1]), 200);

    // A second run (a fresh registry over the same folder) reads the files.
    Resources::Clear();
    AudioLibrary::Register(dir.string());
    // Counted afresh, because the ending above was rendered too.
    const int rendered = AudioLibrary::RenderCount();
    auto again = Resources::Load<AudioClip>("Music/prairia_theme");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->file, loop->file);
    // Exact on purpose: a length read back from the file must equal the one given after rendering.
    EXPECT_EQ(again->length, loop->length);
    EXPECT_EQ(AudioLibrary::RenderCount(), rendered);
}

TEST_F(AudioContent, ATrackAskedForTwiceAtOnceRendersOnce) {
    const int before = AudioLibrary::RenderCount();
    std::shared_ptr<AudioClip> a, b;
    // Each thread writes its own pointer and both are read only after the join, so the sole
    // contest is inside the library: one call renders and the other must end up with the same
    // file.
    std::thread other([&] { a = AudioLibrary::Music("defeat"); });
    b = AudioLibrary::Music("defeat");
    other.join();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->file, b->file);
    EXPECT_EQ(AudioLibrary::RenderCount(), before + 1);
}

TEST_F(AudioContent, DamagedOrStaleCacheFilesAreReplaced) {
    const fs::path file = dir / AudioLibrary::CacheFile("defeat");
    // The right track name with another version and hash, as a leftover from different notes would
    // have.
    const fs::path stale = dir / "defeat-v0-0000000000000000.wav";
    // The streams are temporaries that close at the end of their statements, so the bytes are on
    // disk before the track is asked for.
    std::ofstream(file, std::ios::binary) << "RIFF....WAVEjunk";
    std::ofstream(stale, std::ios::binary) << "old";
    LogCapture log;
    const int before = AudioLibrary::RenderCount();
    auto clip = AudioLibrary::Music("defeat");
    ASSERT_TRUE(clip);
    EXPECT_EQ(AudioLibrary::RenderCount(), before + 1);
    EXPECT_EQ(log.lines.size(), 1u);
    WavInfo info;
    EXPECT_TRUE(ReadWavInfo(file.string(), info));
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(AudioContent, MissingSoundfontGivesSilenceInMemoryAndCachesNothing) {
    // The path is static and SetUp does not reset it, so it is put back at the end for the tests
    // that follow.
    const std::string saved = AudioLibrary::Soundfont();
    AudioLibrary::SetSoundfont((dir / "missing.sf2").string());
    {
        LogCapture log;
        auto clip = AudioLibrary::Music("defeat");
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->file.empty());
        ASSERT_TRUE(clip->samples);
        EXPECT_GT(clip->length, 3.f);
        EXPECT_EQ(log.lines.size(), 1u);
        // A silent file in the cache would go on being played after the soundfont came back.
        EXPECT_FALSE(fs::exists(dir / AudioLibrary::CacheFile("defeat")));
    }
    AudioLibrary::SetSoundfont(saved);
}

TEST_F(AudioContent, SilentClipsHaveTheirNamesAndLoopLengthsAndRenderNothing) {
    // SetUp has registered the rendering library; it is cleared so that only the silent clips can
    // answer.
    Resources::Clear();
    AudioLibrary::RegisterSilent();
    const int before = AudioLibrary::RenderCount();
    for (const std::string& name : SoundNames()) {
        auto clip = Resources::Load<AudioClip>("Sound/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_FALSE(clip->samples);
    }
    for (const std::string& name : MusicNames()) {
        auto clip = Resources::Load<AudioClip>("Music/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length, 0.f) << name;
        EXPECT_TRUE(clip->file.empty() && !clip->samples) << name;
    }
    EXPECT_EQ(AudioLibrary::RenderCount(), before);
    EXPECT_FALSE(Resources::TryLoad<AudioClip>("Sound/no_such_sound"));
    EXPECT_FALSE(Resources::TryLoad<AudioClip>("Music/no_such_track"));
    EXPECT_FALSE(Resources::TryLoad<AudioClip>("Other/clickMenu"));
    // The same length as the rendered track, for a loop and for an ending with its tail.
    const float loop = Resources::Load<AudioClip>("Music/prairia_theme")->length;
    const float ending = Resources::Load<AudioClip>("Music/" + kEndings[1])->length;
    Resources::Clear();
    AudioLibrary::Register(dir.string());
    EXPECT_NEAR(loop, Resources::Load<AudioClip>("Music/prairia_theme")->length, 0.01f);
    EXPECT_NEAR(ending, Resources::Load<AudioClip>("Music/" + kEndings[1])->length, 0.01f);
}

TEST(WavFile, RoundTripsAndRejectsWhatIsNotOne) {
    const fs::path dir = fs::path(::testing::TempDir()) / "qv_wav";
    fs::create_directories(dir);
    // Three stereo frames holding both ends of the 16-bit range, where a slip in sign or width
    // would show.
    const std::vector<int16_t> pcm = {0, 1, -1, 32767, -32768, 1234};
    ASSERT_TRUE(WriteWav((dir / "a.wav").string(), pcm, 22050, 2));
    WavInfo info;
    std::vector<int16_t> back;
    ASSERT_TRUE(ReadWav((dir / "a.wav").string(), info, back));
    EXPECT_EQ(back, pcm);
    EXPECT_EQ(info.frames, 3u);
    EXPECT_EQ(info.sampleRate, 22050);
    // The samples take 12 bytes. After a plain 44-byte header that makes 56, so 50 keeps the
    // header whole and loses half of the data it promises.
    fs::resize_file(dir / "a.wav", 50);  // cut short
    EXPECT_FALSE(ReadWavInfo((dir / "a.wav").string(), info));
    EXPECT_FALSE(ReadWavInfo((dir / "none.wav").string(), info));
    EXPECT_FALSE(WriteWav((dir / "no_dir" / "b.wav").string(), pcm, 44100, 2));
    fs::remove_all(dir);
}

TEST(Synth, EnvelopesAndLoopsBehave) {
    // Attack, decay, sustain level and release. With a note of length 1, 0.05 is halfway up the
    // attack, and the release runs inside the note from 0.8 to 1, so 0.9 gives half of the 0.5
    // sustain.
    const Envelope adsr{0.1, 0.1, 0.5, 0.2};
    EXPECT_NEAR(adsr.At(0.05, 1), 0.5, 1e-6);
    EXPECT_NEAR(adsr.At(0.1, 1), 1, 1e-6);
    EXPECT_NEAR(adsr.At(0.5, 1), 0.5, 1e-6);
    EXPECT_NEAR(adsr.At(0.9, 1), 0.25, 1e-6);
    EXPECT_EQ(adsr.At(1.1, 1), 0);
    EXPECT_LE(adsr.At(0.05, 0.06), 0.5);  // a note shorter than its envelope never jumps up

    Buffer b(2);
    AddBed(b, {}, 3);
    const size_t frames = b.frames();
    CrossfadeLoop(b, 0.5);
    // The overlap is folded into the rest, so the loop loses exactly the crossfaded frames.
    EXPECT_EQ(b.frames(), frames - size_t(0.5 * kSampleRate));
    Normalize(b, 0.5f);
    ExpectSeamless(ToPcm16(b), "noise bed");
    Buffer loud(0.01);
    loud.data.assign(loud.data.size(), 3.f);
    EXPECT_EQ(ToPcm16(loud)[0], 32767);  // saturates
}

}  // namespace
}  // namespace qv::audio
