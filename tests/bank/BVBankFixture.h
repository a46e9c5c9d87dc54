#pragma once
// A signed-in client with the bank: the scripted service with its payment script on the TLS
// cgi host, a test platform over the client's data folder, the recording rewarded video and
// address opener, and a bank host that records what goes to the tracker and the web bridge.

#include "bank/BVBank.h"
#include "bank/BVBankHost.h"
#include "platform/ad/BVRecordingRewardedVideo.h"
#include "platform/device/BVPlatform.h"
#include "platform/device/BVUrlOpener.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerBank.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVTestBankHost : public Modules::Bank::BVBankHost {
public:
    std::shared_ptr<Modules::BVSession> session() const override { return m_session.lock(); }
    Platform platform() const override { return m_platform; }
    int32_t launchCount() const override { return m_launches; }
    std::string advertisingId() const override { return "123456"; }
    void trackBuy(const std::string& category, const std::string& action, const std::string& tr,
                  const std::string& name, const std::string& purchase, const std::string& currency,
                  const std::string& cash, const std::string& amount, int64_t error) override
    {
        m_buys.push_back(category + "/" + action + "/" + name + "/" + purchase + "/" + currency + "/" + cash + "/" +
                         amount + "/" + std::to_string(error));
    }
    void jsCall(const std::string& param) override { m_js.push_back(param); }
    bool isBonusGameScreen(const std::string& screen) const override { return screen == "BVSWordGame"; }

    std::weak_ptr<Modules::BVSession> m_session;
    Platform m_platform = Platform::android;
    int32_t m_launches = 10;
    std::vector<std::string> m_buys;
    std::vector<std::string> m_js;
};

struct BVBankFixture {
    BVBankFixture();
    ~BVBankFixture();

    // Steps the client until the bank's event of that name has come `count` times in all.
    bool waitEvent(const char* name, size_t count);
    std::optional<BVEventRecorder::Item> last(const char* name) const { return client.m_events->last(name); }
    std::vector<Modules::Bank::BVMBuyPtr> lastList() const;
    void loadList();

    BVPackPeer peer;
    std::unique_ptr<BVPackPeerBank> script;
    BVSessionClient client;
    std::shared_ptr<Platform::BVPlatform> platform;
    std::unique_ptr<Platform::BVPlatform::Install> installed;
    std::shared_ptr<BVTestBankHost> host;
    std::shared_ptr<Platform::BVRecordingRewardedAdLoader> video;
    std::shared_ptr<Platform::BVRecordingUrlOpener> opener;
    std::shared_ptr<Modules::Bank::BVBank> bank;
};

} // namespace BV::Test
