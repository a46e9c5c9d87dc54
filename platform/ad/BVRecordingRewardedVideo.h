#pragma once
// BVRecordingRewardedVideo: the rewarded-video component of this build. It reaches no
// advertising network: it records each load and show and answers as the scripted road asks.
// In `Mode::automatic` (the host's default) a load is answered at once with a video, and a
// shown video gives its impression and a reward of one; in `Mode::manual` (tests) nothing happens until the test calls loaded(),
// failed(), impression() or reward(). Main thread only.

#include "platform/ad/BVRewardedVideo.h"

#include <string>
#include <vector>

namespace BV::Platform {

class BVRecordingRewardedAd : public BVRewardedAd {
public:
    void show() override { ++m_shows; if (m_automatic) { impression("{}"); reward(1, "coins"); } }
    void destroy() override { ++m_destroys; }

    void impression(const std::string& text) { if (onImpression) onImpression(text); }
    void reward(int32_t amount, const std::string& type) { if (onRewarded) onRewarded(amount, type); }

    int32_t m_shows = 0;
    int32_t m_destroys = 0;
    bool m_automatic = false;
};

class BVRecordingRewardedAdLoader : public BVRewardedAdLoader {
public:
    enum class Mode { manual, automatic };
    explicit BVRecordingRewardedAdLoader(Mode mode = Mode::manual) : m_mode(mode) {}

    void load(const std::string& unitId) override;

    // Answers the last load with a fresh video (returned) or with a failure.
    std::shared_ptr<BVRecordingRewardedAd> loaded();
    void failed(const std::string& message);

    std::vector<std::string> m_loads; // unit ids in the order asked
    std::vector<std::shared_ptr<BVRecordingRewardedAd>> m_ads;
    Mode m_mode;
};

} // namespace BV::Platform
