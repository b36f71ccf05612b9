/*
 * Plays clips through an AudioSource into a NullAudioBackend and checks what the backend recorded:
 * the plays, their voices and their volumes. The fixture registers two clips by path, one of 120 s
 * and one of 0.2 s, and the tests load them from Resources. Sound advances with Frames, where 60
 * frames make one second.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

class AudioTest : public test::EngineTest {
protected:
    // The backend is installed before the source exists, and the clips are registered after
    // Resources::Clear, which would drop them.
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<NullAudioBackend>();
        AudioBackend::Set(backend);
        Resources::Clear();
        Clip("Music/main_theme", 120);
        Clip("Sound/clickMenu", 0.2f);
        source = GameObject::Create("music")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioBackend::Set(nullptr);
        Resources::Clear();
        EngineTest::TearDown();
    }
    static void Clip(const char* path, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = path;
        c->length = length;
        Resources::Register<AudioClip>(path, c);
    }
    std::shared_ptr<NullAudioBackend> backend;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, MusicPlaysLoopsPausesAndSeeksOnTheRealClock) {
    source->clip(Resources::Load<AudioClip>("Music/main_theme"));
    source->loop(true);
    source->Play();
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clip, "Music/main_theme");
    EXPECT_TRUE(backend->plays()[0].params.loop);
    Time::timeScale(0);  // a paused battle: the music goes on
    Frames(60);
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    // A pause holds the position: 60 more frames leave it at 1.0 s. UnPause resumes, so after the
    // seek to 30, half a second of frames gives 30.5.
    source->Pause();
    Frames(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    source->UnPause();
    source->time(30);
    Frames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 30.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Time::timeScale(1);
}

TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourceVolume) {
    auto click = Resources::Load<AudioClip>("Sound/clickMenu");
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);
    EXPECT_EQ(backend->PlayingCount(), 2);
    source->volume(0);  // sound switched off
    EXPECT_EQ(backend->Volume(backend->plays()[1].voice), 0);
    source->volume(0.8f);
    // The source's volume multiplies the one-shot's own scale, also while it plays: 0.8 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(backend->Volume(backend->plays()[1].voice), 0.4f);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
    // 13 frames are about 0.217 s, just past the clip's 0.2 s.
    Frames(13);
    EXPECT_EQ(backend->PlayingCount(), 0) << "a 0.2 s effect is over";
}

TEST_F(AudioTest, ANewClipOrADestroyedSourceStopsWhatPlays) {
    source->clip(Resources::Load<AudioClip>("Music/main_theme"));
    source->Play();
    source->clip(Resources::Load<AudioClip>("Sound/clickMenu"));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(Resources::Load<AudioClip>("Sound/clickMenu"));
    Destroy(source->gameObject());
    // One frame is about 0.017 s, far less than either 0.2 s sound needs to end by itself, so the
    // silence comes from the destroy.
    Frames(1);
    EXPECT_EQ(backend->PlayingCount(), 0);
    EXPECT_EQ(Resources::TryLoad<AudioClip>("Sound/missing"), nullptr);
}

}  // namespace
}  // namespace qv
