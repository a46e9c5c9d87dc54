#pragma once
// A signed-in session client and the scripted bonus endpoints on its cgi host (the TLS peer),
// with an activity offer naming them as the bank's list would.

#include "model/users/BVMBuy.h"
#include "session/BVSession.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerBonus.h"

#include <memory>
#include <string>

namespace BV::Test {

struct BVBonusClient {
    explicit BVBonusClient(BVBonusScript script = {}) : cgi(peer.authPeer()), bonus(cgi, std::move(script)) {}

    bool signIn() { return c.signInGuest(); }

    std::shared_ptr<Models::BVMBuy> offer(const std::string& game)
    {
        auto buy = std::make_shared<Models::BVMBuy>();
        buy->setId(5);
        buy->m_bonusId = 5;
        buy->m_actionType = "minigame";
        const std::string base = "https://" + c.m_session->getUrlCgi() + "/bonus/" + game + "/";
        buy->m_api = {{"path_info", base + "info"}, {"path_turn", base + "turn"}, {"path_end", base + "end"}};
        return buy;
    }

    BVPackPeer peer;
    BVPeer& cgi;
    BVBonusPeer bonus;
    BVSessionClient c{&peer};
};

} // namespace BV::Test
