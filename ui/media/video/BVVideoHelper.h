#pragma once
// Video on view templates. BVVideoHelper connects a template's video player to a raw-image
// view once the player has prepared its clip, and rewinds the clip at its end; what plays
// and how is the template's setting. BVVideo is the movie view's control, which plays
// nothing on this platform. Main thread only.

#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVideoHelper : public Platform::BVComponent {
public:
    BVVideoHelper() : BVComponent("BVVideoHelper") {}

    std::shared_ptr<Platform::BVRawImage> m_image;
    std::shared_ptr<Platform::BVVideoPlayer> m_videoPlayer;

    void sceneStart() override;
    // Checks once a frame until the player is prepared.
    void sceneLateUpdate() override;
    void endReached(Platform::BVVideoPlayer& player);

private:
    bool m_waiting = false;
};

class BVVideo : public Platform::BVComponent {
public:
    BVVideo() : BVComponent("BVVideo") {}

    std::string m_standaloneMovieMaterial;
    std::string m_mobileMovieMaterial;
    std::shared_ptr<Platform::BVImageGraphic> m_movieView;

    void sceneStart() override;
    void Play() {}
    void Pause() {}
    void Stop() {}
    void playPositionSet(double) {}
    bool isPlaying() const { return false; }
    double playPosition() const { return 0.0; }
    double duration() const { return 0.0; }
};

} // namespace BV::Views
