// The navigation bar's notice buttons in a complete client: an award or a gift that the service
// pushes while the user sits in the lobby makes the bar show its notice button, and pressing it
// walks the road to the own award or gift list ("road: BVSUserAward", "road: BVSUserGift"),
// which confirms the waiting record once ("add_approve_mobile") and so puts the notice away.

#include "tests/social/presents/BVPresentsClient.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "tests/support/BVPackPeerChat.h"
#include "social/chat/BVContact.h"
#include "social/presents/BVPresentScreens.h"
#include "ui/bars/BVVNavBars.h"

#include <gtest/gtest.h>

using namespace BV;
using BV::Test::BVPresentsClient;

namespace {

// The notice button of the bar on screen, once it shows.
std::shared_ptr<Platform::BVButton> shownNotice(Platform::BVScene& scene, bool award)
{
    std::shared_ptr<Platform::BVButton> found;
    scene.root()->visit(true, [&](const Platform::BVNode& n) {
        if (auto bar = n.component<Views::BVVNavBarLobby>()) {
            auto b = award ? bar->awardsButton : bar->GiftsButton;
            if (b && b->node() && b->node()->activeInHierarchy())
                found = b;
        }
        return !found;
    });
    return found;
}

TEST(BarNotices, AWaitingAwardOrGiftShowsItsButtonWhichOpensTheOwnList)
{
    struct Case {
        bool award;
        const char* path;
        int32_t record;
        const char* screen;
    };
    for (const auto& k : {Case{true, "/contact/message_award", 301, Social::BVSUserAward::sceneName},
                          Case{false, "/contact/message_gift", 401, Social::BVSUserGift::sceneName}}) {
        SCOPED_TRACE(k.screen);
        BVPresentsClient c;
        auto promotion = std::make_shared<BV::Test::BVPromotionScript>();
        BV::Test::servePromotion(c.service, promotion);
        // The confirmations the promotion endpoint was sent: the ids of each.
        auto approvals = [&] {
            std::vector<std::string> out;
            std::lock_guard lock(promotion->mutex);
            for (const auto& body : promotion->bodies) {
                auto data = Common::BVData::bvDataFromString(body);
                if (data && data->attrStr("notify.cm").value_or("") == "add_approve_mobile")
                    out.push_back(data->attrStr(k.award ? "notify.award.ids" : "notify.gift.ids").value_or("?"));
            }
            return out;
        };
        c.befriend({501});
        ASSERT_TRUE(c.signIn()) << "not signed in";
        ASSERT_TRUE(c.friendsKnown()) << "the contact list never held the sender";
        EXPECT_FALSE(c.client.with([&] { return shownNotice(c.client.scene(), k.award) != nullptr; }));
        ASSERT_TRUE(c.service.push(k.path, "<contact guid=\"n\" userFrom=\"501\" message=\"" +
                                               std::to_string(k.record) + "\"/>"));
        // Found and pressed in one step: the bar may lay itself out again between two steps.
        ASSERT_TRUE(c.until([&] {
            auto button = shownNotice(c.client.scene(), k.award);
            return button && c.settled() && Platform::BVSceneProbe(c.client.scene()).press(button->node());
        })) << "the bar shows no notice to press";
        ASSERT_TRUE(c.until([&] {
            auto* top = c.top();
            return top && top->className() == k.screen && c.settled();
        })) << "the press opened no list: " << c.client.with([&] { return c.top() ? c.top()->className() : std::string("none"); });
        const std::string log = c.client.with([] { return Common::BVCommon::logHistory(); });
        EXPECT_NE(log.find(std::string("scene create '") + k.screen + " scene'"), std::string::npos)
            << "what the road prints comes from this line";
        ASSERT_TRUE(c.until([&] { return !approvals().empty(); })) << "the list confirmed nothing";
        ASSERT_TRUE(c.until([&] {
            auto contact = Social::BVContact::contact();
            return !(k.award ? contact->hasAwards() : contact->hasGifts());
        }));
        c.client.frames(5);
        EXPECT_EQ(approvals(), std::vector<std::string>{std::to_string(k.record)}) << "confirmed once";
    }
}

} // namespace
