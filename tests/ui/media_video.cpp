/*
 * Tests the helper that shows a video player's picture in a raw image, and a movie view that plays
 * nothing. place() puts image, player and helper on one node and links them; the frames stepped
 * afterwards let the helper prepare the player and pass its texture to the image.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/media/video/BVVideoHelper.h"

#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"

#include <gtest/gtest.h>

using namespace BV::Views;

namespace {

struct Video : BV::Test::BVUiFixture {
    std::shared_ptr<BV::Platform::BVRecordingVideoPlayer> player;
    std::shared_ptr<BV::Platform::BVRawImage> image;
    std::shared_ptr<BVVideoHelper> helper;

    void place(int32_t framesToPrepare)
    {
        auto n = node("Video");
        image = n->addComponent<BV::Platform::BVRawImage>();
        player = n->addComponent<BV::Platform::BVRecordingVideoPlayer>();
        player->framesToPrepare = framesToPrepare;
        helper = n->addComponent<BVVideoHelper>();
        helper->m_image = image;
        helper->m_videoPlayer = player;
    }
};

} // namespace

TEST_F(Video, PictureArrivesInTheFrameThePlayerIsPrepared)
{
    place(4);
    int32_t frames = 0;
    // The limit of 10 ends the loop if the player is never prepared, so the count below fails
    // instead of the test hanging.
    while (!player->isPrepared() && frames < 10) {
        EXPECT_EQ(image->texture, nullptr) << frames;
        probe.step();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture, player->texture());
    EXPECT_EQ(player->prepareCalls(), 1);
}

TEST_F(Video, EndOfClipRewinds)
{
    place(1);
    probe.step(2);
    // Moved away from 0 first, as a rewind could not be told from a clip that had not advanced.
    player->setTime(4.0);
    player->playToEnd();
    EXPECT_EQ(player->time(), 0.0);
}

TEST_F(Video, MovieViewPlaysNothing)
{
    auto n = node("Movie");
    auto view = n->addComponent<BV::Platform::BVImageGraphic>();
    auto movie = n->addComponent<BVVideo>();
    probe.step();
    // The test does not assign m_movieView; the component picks up the image on its own node.
    EXPECT_EQ(movie->m_movieView, view);
    movie->Play();
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_EQ(movie->duration(), 0.0);
    EXPECT_EQ(movie->playPosition(), 0.0);
}
