#pragma once
// BVVSlotVideo: a video shown in place of a reel. play(id) takes clip id of the client's clip
// list (numbered from 1, filled by clipsSet; empty until then); once prepared the video shows and
// the reel it covers steps aside; the video loops until the next spin start, which hides it
// and gives the reel back. Retiring drops its subscriptions and its waiting. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/engine/BVRoutine.h"
#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVVSlotVideo : public Views::BVVObject {
public:
    BVVSlotVideo() : BVVObject("BVVSlotVideo") {}

    // The clips every reel video of this client plays from, by number from 1.
    static std::vector<std::string>& clips();
    static void clipsSet(std::vector<std::string> list) { clips() = std::move(list); }

    void play(int32_t id);
    void clean();

    int32_t m_id = 0;
    std::shared_ptr<Views::BVVObject> m_reel;
    std::shared_ptr<Platform::BVRawImage> m_image;
    std::shared_ptr<Platform::BVVideoPlayer> m_videoPlayer;

protected:
    void onAwake() override;
    void onStart() override;
    void onRetire() override;

private:
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    Platform::BVRoutine prepare();
    bool m_preparing = false;
};

} // namespace BV::Game::Slots
