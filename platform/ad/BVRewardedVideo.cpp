/*
 * Picks the loader a client gets, from the factory in its runtime's slot or else the recording
 * one, and implements the recording loader's answers.
 */
#include "platform/ad/BVRewardedVideo.h"

#include "platform/ad/BVRecordingRewardedVideo.h"

#include "core/BVRuntime.h"

namespace BV::Platform {

namespace {
struct BVRewardedVideoSlot {
    BVRewardedVideo::Factory factory;
};
} // namespace

BVRewardedAdLoaderPtr BVRewardedVideo::loader()
{
    auto s = Common::BVRuntime::current().slot<BVRewardedVideoSlot>();
    if (s && s->factory)
        return s->factory();
    return std::make_shared<BVRecordingRewardedAdLoader>(BVRecordingRewardedAdLoader::Mode::automatic);
}

// Replaces the slot as a whole; loaders handed out earlier are not touched.
void BVRewardedVideo::install(Factory factory)
{
    auto s = std::make_shared<BVRewardedVideoSlot>();
    s->factory = std::move(factory);
    Common::BVRuntime::current().slotSet<BVRewardedVideoSlot>(std::move(s));
}

void BVRecordingRewardedAdLoader::load(const std::string& unitId)
{
    m_loads.push_back(unitId);
    // The answer comes inside this call, so onLoaded must be set before load().
    if (m_mode == Mode::automatic)
        loaded();
}

std::shared_ptr<BVRecordingRewardedAd> BVRecordingRewardedAdLoader::loaded()
{
    auto ad = std::make_shared<BVRecordingRewardedAd>();
    // Set before onLoaded runs, since that handler may call show() at once.
    ad->m_automatic = m_mode == Mode::automatic;
    m_ads.push_back(ad);
    if (onLoaded)
        onLoaded(ad);
    return ad;
}

void BVRecordingRewardedAdLoader::failed(const std::string& message)
{
    if (onFailed)
        onFailed(message);
}

} // namespace BV::Platform
