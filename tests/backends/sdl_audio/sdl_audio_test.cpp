/*
 * Checks sound output at three levels: the mixer alone, the SDL backend's voices, and an
 * AudioSource playing through the installed backend. The mixer tests pull frames by hand, so their
 * results are exact and need no device. The backend tests run on SDL's dummy driver, which Open()
 * refuses and Open(true) accepts. The driver is chosen through environment variables shared by the
 * whole process, so a test that changes them has to put them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "backends/sdl_audio/sdl_audio_backend.h"
#include "backends/sdl_audio/stream_mixer.h"
#include "content/audio/audio_library.h"
#include "content/audio/wav_file.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"
#include "platform/core/log.h"
#include "support/log_capture.h"

namespace qv {
namespace {

// A ramp 0, 1, 2, ... on both channels: every frame says where it came from.
Pcm Ramp(size_t frames) {
    // Samples are interleaved, left then right, hence two per frame. The values stay distinct only
    // up to 32767 frames, the top of int16_t.
    auto v = std::make_shared<std::vector<int16_t>>(frames * 2);
    for (size_t i = 0; i < frames; ++i) (*v)[i * 2] = (*v)[i * 2 + 1] = int16_t(i);
    return v;
}

// Index i of the result belongs to frame i / 2, so out[8] is the left sample of frame 4.
std::vector<int16_t> Pull(StreamMixer& m, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    m.Mix(out.data(), frames);
    return out;
}

TEST(StreamMixer, PlaysLoopsAndEnds) {
    // At 100 frames per second a hundredth of a second is one frame, which keeps the times below
    // easy to convert.
    StreamMixer m(100);
    m.Start(1, Ramp(10), 1, true, 0);
    // The last argument is a position inside the clip, not a delay: 0.05 s skips to sample 5, so
    // this voice has samples 5 to 9 left and ends after five frames.
    m.Start(2, Ramp(10), 1, false, 0.05);  // starts at frame 5
    auto out = Pull(m, 8);
    EXPECT_EQ(out[0], 0 + 5);
    EXPECT_EQ(out[8], 4 + 9);
    EXPECT_EQ(out[10], 5 + 0);  // the one-time voice has ended; the loop goes on
    EXPECT_FALSE(m.Has(2));
    // The loop stood at frame 8 after the first pull, so these four frames are 8, 9, 0 and 1.
    out = Pull(m, 4);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[4], 0);  // wrapped
    EXPECT_TRUE(m.Has(1));
    // The voice is at frame 2 when looping is switched off. It plays out the remaining eight
    // frames and is then dropped, well within the 20 pulled.
    m.SetLoop(1, false);
    Pull(m, 20);
    EXPECT_FALSE(m.Has(1));
}

TEST(StreamMixer, PositionPauseAndStop) {
    StreamMixer m(100);
    m.Start(7, Ramp(50), 1, false, 0);
    Pull(m, 10);
    EXPECT_DOUBLE_EQ(m.Position(7), 0.1);
    m.SetPaused(7, true);
    auto out = Pull(m, 10);
    // A paused voice adds silence and holds its position, so the next check still reads 10 frames
    // / 100 = 0.1 s.
    EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0), 0);
    EXPECT_DOUBLE_EQ(m.Position(7), 0.1);
    EXPECT_TRUE(m.Paused(7));
    m.SetPosition(7, 0.3);
    m.SetPaused(7, false);
    EXPECT_EQ(Pull(m, 1)[0], 30);
    m.SetPosition(7, 99);  // past the end: clamped, not out of bounds
    EXPECT_EQ(Pull(m, 1)[0], 49);
    m.Stop(7);
    EXPECT_FALSE(m.Has(7));
    // An id the mixer no longer knows reads as position 0.
    EXPECT_EQ(m.Position(7), 0);
}

TEST(StreamMixer, VolumeGlidesAndLoudVoicesSaturate) {
    StreamMixer m(100);
    auto loud = std::make_shared<std::vector<int16_t>>(200, int16_t(30000));
    m.Start(1, loud, 1, true, 0);
    m.SetVolume(1, 0);
    // Index 0 is the first frame after the change and index 18 the tenth, so the glide must begin
    // near the old level and be finished within ten frames.
    auto out = Pull(m, 10);
    EXPECT_GT(out[0], 20000);  // no step to silence
    EXPECT_EQ(out[18], 0);
    m.SetVolume(1, 1);
    m.Start(2, loud, 1, true, 0);
    out = Pull(m, 10);
    // Two voices of 30000 add up to 60000, which has to stop at the int16_t maximum instead of
    // wrapping to a negative value. The last frame is read because voice 1 is still gliding up
    // before it.
    EXPECT_EQ(out[18], 32767);
}

using test::LogCapture;

class SdlAudio : public ::testing::Test {
protected:
    // The variable has to be set before a test opens the device, since SDL reads it when it picks
    // a driver.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudio, NoRealDeviceMeansNoBackendAndOneLine) {
    LogCapture log;
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SdlAudio, AFailedSoundLibraryKeepsItsOwnComplaintsOffTheTerminal) {
    // ALSA prints several lines of its own for a device that cannot be opened.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "qv_no_such_device", 1);
    const std::string errFile = ::testing::TempDir() + "qv_audio_stderr.txt";
    // Text still buffered has to leave before descriptor 2 is redirected, or it would land in the
    // file and count as output of the library.
    std::fflush(stderr);
    // The redirection works on the descriptor because a C library writes to it directly, where
    // swapping a C++ stream buffer would catch nothing.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    // Declared outside the block so that the result can be checked after the real stderr is back.
    std::shared_ptr<SdlAudioBackend> b;
    {
        LogCapture log;
        b = SdlAudioBackend::Open();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // Flushed while descriptor 2 still points at the file, so that anything buffered during Open()
    // is counted.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(b, nullptr);
    std::ifstream in(errFile);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
}

TEST_F(SdlAudio, InstallFallsBackToTheNullBackend) {
    LogCapture log;
    EXPECT_FALSE(InstallSdlAudioBackend());
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::Get()), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    // The backend is reached through a static, so it is reset here for the tests that follow.
    AudioBackend::Set(nullptr);
}

class SdlAudioSource : public test::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        test::EngineTest::SetUp();
        backend = SdlAudioBackend::Open(true);
        AudioBackend::Set(backend);
        Resources::Clear();
        audio::AudioLibrary::Register("");  // effects only: no music is rendered here
    }
    void TearDown() override {
        // The engine goes first, while the backend is still installed, so objects that are being
        // destroyed can still reach it; only then is the fixture's own reference dropped.
        test::EngineTest::TearDown();
        AudioBackend::Set(nullptr);
        backend.reset();
        Resources::Clear();
    }
    std::shared_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioSource, PlayersDriveTheDevice) {
    ASSERT_TRUE(backend);
    GameObject* go = GameObject::Create("audio");
    auto* player = go->AddComponent<AudioSource>();
    auto click = Resources::Load<AudioClip>("Sound/clickMenu");
    auto bell = Resources::Load<AudioClip>("Sound/bell");
    ASSERT_TRUE(click && bell);
    player->clip(bell);
    player->loop(true);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    player->Pause();
    // Set while paused, so that the device cannot move the position on between this call and the
    // reading below.
    player->time(0.75f);
    EXPECT_NEAR(player->time(), 0.75f, 1e-3);
    player->UnPause();
    EXPECT_TRUE(player->isPlaying());
    player->PlayOneShot(click);
    player->PlayOneShot(click);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(SdlAudio, VoicesOnTheDummyDevice) {
    auto backend = SdlAudioBackend::Open(true);
    ASSERT_TRUE(backend);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    // 44100 frames of two channels for two seconds, which agrees with the length of 2 set below.
    clip->samples = std::make_shared<const std::vector<int16_t>>(44100 * 2 * 2, int16_t(1000));
    clip->length = 2;

    VoiceParams music;
    music.loop = true;
    const VoiceId m = backend->Play(clip, music);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(backend->State(m), VoiceState::Playing);
    backend->SetPaused(m, true);
    EXPECT_EQ(backend->State(m), VoiceState::Paused);
    backend->SetTime(m, 1.25f);
    EXPECT_NEAR(backend->GetTime(m), 1.25f, 1e-3);
    backend->Stop(m);
    EXPECT_EQ(backend->State(m), VoiceState::Stopped);

    VoiceParams shot;
    shot.oneShot = true;
    // Both voices share one clip, yet each gets its own id and can be stopped by itself. Two
    // seconds of sound leave ample time for the state checks.
    const VoiceId a = backend->Play(clip, shot), b = backend->Play(clip, shot);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend->State(a), VoiceState::Playing);  // overlapping effects
    EXPECT_EQ(backend->State(b), VoiceState::Playing);
    backend->Stop(a);
    EXPECT_EQ(backend->State(a), VoiceState::Stopped);
    EXPECT_EQ(backend->State(b), VoiceState::Playing);
    // An id that was not handed out reads as Stopped, just like a voice that has ended.
    EXPECT_EQ(backend->State(12345), VoiceState::Stopped);

    // A mono clip at another rate is converted; a clip with nothing in it does not play.
    auto mono = std::make_shared<AudioClip>();
    mono->channels = 1;
    mono->sampleRate = 22050;
    mono->samples = std::make_shared<const std::vector<int16_t>>(22050, int16_t(500));
    const VoiceId v = backend->Play(mono, music);
    EXPECT_NE(v, 0u);
    EXPECT_EQ(backend->Play(std::make_shared<AudioClip>(), music), 0u);
    EXPECT_EQ(backend->Play(nullptr, music), 0u);
}

TEST_F(SdlAudio, FileClipsAreDecodedAndMissingOnesRefused) {
    auto backend = SdlAudioBackend::Open(true);
    ASSERT_TRUE(backend);
    const auto path = std::filesystem::path(::testing::TempDir()) / "qv_backend_clip.wav";
    ASSERT_TRUE(audio::WriteWav(path.string(), std::vector<int16_t>(44100 * 2, 300), 44100, 2));
    auto clip = std::make_shared<AudioClip>();
    clip->file = path.string();
    clip->length = 1;
    VoiceParams p;
    const VoiceId v = backend->Play(clip, p);
    ASSERT_NE(v, 0u);
    backend->SetPaused(v, true);
    backend->SetTime(v, 0.5f);
    EXPECT_NEAR(backend->GetTime(v), 0.5f, 1e-3);

    // Capturing starts after the good clip has played, so the single line counted belongs to the
    // missing file.
    LogCapture log;
    // The same clip object now names another path: Play() has to go by the current path, not by
    // what it decoded before.
    clip->file = (std::filesystem::path(::testing::TempDir()) / "qv_no_such.wav").string();
    EXPECT_EQ(backend->Play(clip, p), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qv
