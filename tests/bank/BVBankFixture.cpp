/*
 * Sets up a bank over a scripted service, with recording objects for its host, video and address
 * opener, and signs a guest in. The constructor installs these under the client's runtime, and the
 * destructor removes them after the bank itself. Tests call loadList() and then read the offers
 * with lastList().
 */
#include "tests/bank/BVBankFixture.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test {

using Modules::Bank::BVBank;

BVBankFixture::BVBankFixture()
    : script(std::make_unique<BVPackPeerBank>(peer.authPeer(), BVPackPeer::key())), client(&peer)
{
    Common::BVRuntime::Scope scope(client.m_rt.runtime());
    platform = Platform::BVPlatform::makeForTests(client.m_host->m_dir);
    installed = std::make_unique<Platform::BVPlatform::Install>(platform);
    host = std::make_shared<BVTestBankHost>();
    host->m_session = client.m_session;
    Modules::Bank::BVBankHost::setCurrent(host);
    video = std::make_shared<Platform::BVRecordingRewardedAdLoader>();
    Platform::BVRewardedVideo::install([v = video] { return v; });
    opener = std::make_shared<Platform::BVRecordingUrlOpener>();
    Platform::BVUrlOpener::install(opener);
    bank = std::make_shared<BVBank>();
    EXPECT_TRUE(bank->create());
    // Listening starts before the sign-in, so a list that loads during it is counted too.
    client.m_events->listen({BVBank::eventLoaded, BVBank::eventGetPointsOk});
    EXPECT_TRUE(client.signInGuest());
}

BVBankFixture::~BVBankFixture()
{
    Common::BVRuntime::Scope scope(client.m_rt.runtime());
    // The bank goes first, while the host, video loader and opener are still installed.
    bank->destroy();
    bank.reset();
    Modules::Bank::BVBankHost::setCurrent(nullptr);
    Platform::BVRewardedVideo::install(nullptr);
    Platform::BVUrlOpener::install(nullptr);
    installed.reset();
}

// The count is a total since listening began, not a number of new events. That is why loadList()
// takes the count first and waits for one more.
bool BVBankFixture::waitEvent(const char* name, size_t count)
{
    return client.pump([&] { return client.m_events->count(name) >= count; });
}

std::vector<Modules::Bank::BVMBuyPtr> BVBankFixture::lastList() const
{
    // No event yet, or an event with other data, gives an empty list.
    auto item = last(BVBank::eventLoaded);
    auto offers = item ? std::dynamic_pointer_cast<Modules::Bank::BVBankOffers>(item->data) : nullptr;
    return offers ? offers->m_items : std::vector<Modules::Bank::BVMBuyPtr>{};
}

void BVBankFixture::loadList()
{
    size_t before = client.m_events->count(BVBank::eventLoaded);
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        bank->getStore();
    }
    EXPECT_TRUE(waitEvent(BVBank::eventLoaded, before + 1));
}

} // namespace BV::Test
