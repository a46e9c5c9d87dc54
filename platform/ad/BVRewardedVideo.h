#pragma once
// BVRewardedVideo: the rewarded-video advertising component. A loader asks for a video of an ad
// unit and reports a loaded video or a failed load; a loaded video is shown, reports an
// impression and a reward, and is destroyed by its holder. The handlers run on the client's main
// thread (an implementation that works on threads of its own hands its notices over first).
// One loader per client: BVRewardedVideo::loader() reads the calling runtime's slot, which holds
// the recording implementation until the host or a test installs another.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {

class BVRewardedAd {
public:
    virtual ~BVRewardedAd() = default;
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void(const std::string& impression)> onImpression;
    std::function<void(int32_t amount, const std::string& type)> onRewarded;
};
using BVRewardedAdPtr = std::shared_ptr<BVRewardedAd>;

class BVRewardedAdLoader {
public:
    virtual ~BVRewardedAdLoader() = default;
    virtual void load(const std::string& unitId) = 0;

    std::function<void(const BVRewardedAdPtr& ad)> onLoaded;
    std::function<void(const std::string& message)> onFailed;
};
using BVRewardedAdLoaderPtr = std::shared_ptr<BVRewardedAdLoader>;

class BVRewardedVideo {
public:
    // A new loader of the calling client's component.
    static BVRewardedAdLoaderPtr loader();
    // Makes the loaders of the calling client; null brings back the recording one.
    using Factory = std::function<BVRewardedAdLoaderPtr()>;
    static void install(Factory factory);
};

} // namespace BV::Platform
