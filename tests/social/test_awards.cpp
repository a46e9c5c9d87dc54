// Received awards and gifts, award grants and confirmations through the promotion endpoint
// (over TLS on the cgi host), and the purchase of a gift for another user.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserStat.h"
#include "social/chat/BVContact.h"
#include "tests/social/BVSocialFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;
using M = BVContactMessage;

namespace {

// Ids earned by wins come before ids earned by level, and a higher win count puts its new ids in
// front: 3 wins give 92, 10 wins give 89 then 92. Level 1 appends 133, and level 2 appends 134
// after it, so {3, 2} gives 92, 133, 134. The vectors are compared in order, so the right ids in a
// wrong order fail as well.
TEST(AwardCandidates, WinsAndLevelGiveTheAskingOrder)
{
    struct Case {
        int32_t wins, level;
        std::vector<std::string> want;
    };
    const Case cases[] = {{2, 0, {}},
                          {3, 2, {"92", "133", "134"}},
                          {10, 0, {"89", "92"}},
                          {1000, 0, {"94", "91", "93", "90", "89", "92"}},
                          {1000, 1, {"94", "91", "93", "90", "89", "92", "133"}}};
    for (const auto& c : cases)
        EXPECT_EQ(BVContact::awardCandidates(c.wins, c.level), c.want) << c.wins << "/" << c.level;
}

// One signed-in client, user 201, with 320 as its friend in the relay and a scripted promotion
// endpoint. The tests change statistics, gifts or the script, then pump the client until the
// endpoint has recorded the request they expect.
class AwardsTest : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    std::shared_ptr<BVPromotionScript> promotion = std::make_shared<BVPromotionScript>();
    BVSocialClient a{201, hub};
    BVContactPtr contact;
    std::shared_ptr<BVMessageRecorder<M>> seen;

    void SetUp() override
    {
        {
            // The relay is changed under the hub's mutex, and the inner scope frees it before
            // sign-in starts traffic.
            std::lock_guard<std::mutex> lock(hub->mutex);
            hub->relay.contact(201, 320, "friend");
        }
        // The endpoint has to be in place before the contact is reopened below, because reopening
        // leads to the first promotion request.
        servePromotion(a.peer, promotion);
        ASSERT_TRUE(a.signIn());
        a.with([&] {
            contact = BVContact::contact();
            seen = std::make_shared<BVMessageRecorder<M>>();
            seen->create();
            // Listening starts before the reopen, so messages posted by it are recorded too.
            seen->listen("/e/contact/201");
            contact->reopen(201, true);
        });
        // This first request is the baseline of the counts below: a test that causes one more
        // request waits for two bodies.
        ASSERT_TRUE(pump([&] { return contact->m_info && bodies().size() == 1; })); // the promotion list
    }
    void TearDown() override
    {
        a.with([&] {
            contact->destroy();
            seen->destroy();
        });
    }
    bool pump(const std::function<bool()>& pred) { return pumpAll({&a}, pred); }
    // Returns a copy taken under the lock, so a test can examine it while the endpoint goes on
    // recording.
    std::vector<std::string> bodies()
    {
        std::lock_guard<std::mutex> lock(promotion->mutex);
        return promotion->bodies;
    }
    // Award ids of the latest request, or its gift ids if it has no award ids, or an empty string
    // if neither is there or the body does not parse. At least one body must exist, which SetUp
    // ensures.
    std::string lastIds()
    {
        auto b = bodies();
        auto d = Common::BVData::bvDataFromString(b.back());
        return d ? d->attrStr("notify.award.ids").value_or(d->attrStr("notify.gift.ids").value_or("")) : "";
    }
    // Wins of one game changed: the statistics event the module follows.
    void statChange(int32_t wins)
    {
        a.with([&] {
            auto me = Models::BVMUser::bvMe();
            auto stat = me->stat(1);
            // Count and flag are both set before the event goes out, so its handler finds them
            // together.
            stat->m_win = wins;
            stat->m_change = true;
            seen->eventSend(me->eventStat());
        });
    }
    // The info is sent URL-encoded with a language prefix, and the announcement test expects plain
    // "for you" from it.
    Models::BVMUserGiftPtr gift(int32_t id, int32_t from, int32_t to)
    {
        return a.with([&] {
            return Models::BVMUserGift::giftFromData(Common::BVData::bvDataFromString(
                "<gift id=\"" + std::to_string(id) + "\" gift=\"3\" user_from=\"" + std::to_string(from) +
                "\" user_to=\"" + std::to_string(to) + "\" info=\"" + Common::BVCommon::urlEncode("_lang=en_for you") +
                "\"/>"));
        });
    }
};

// Every candidate but 89 is scripted as skipped and 89 as refused. The first request names them
// all; the second names 89 alone, since the skipped ones count as settled.
TEST_F(AwardsTest, SkippedGrantIsNotAskedAgainButARefusedOneIs)
{
    // The guest's level adds its own ids after the wins' ones.
    const auto candidates = BVContact::awardCandidates(10, a.with([] { return Models::BVMUser::bvMe()->level(); }));
    std::string asked;
    {
        std::lock_guard<std::mutex> lock(promotion->mutex);
        for (const auto& id : candidates) {
            asked += (asked.empty() ? "" : ",") + id;
            if (id != "89")
                promotion->skip.insert(id);
        }
        promotion->refuse = {"89"};
    }
    statChange(10);
    ASSERT_TRUE(pump([&] { return bodies().size() == 2; }));
    EXPECT_EQ(lastIds(), asked);
    // Finding 92 here shows that the answer has been handled, which gives the absence of 89 on the
    // next line its meaning.
    ASSERT_TRUE(pump([&] { return contact->m_awards.count("92") == 1; }));
    EXPECT_FALSE(contact->m_awards.count("89"));
    // Nothing changed since: nothing is asked.
    a.with([&] { seen->eventSend(Models::BVMUser::bvMe()->eventStat()); });
    // The same 10 wins again, but with the change flag set, which is enough for another request.
    statChange(10);
    ASSERT_TRUE(pump([&] { return bodies().size() == 3; }));
    EXPECT_EQ(lastIds(), "89");
    // The session key travels to the endpoint but never reaches the log.
    EXPECT_NE(bodies().back().find(BVPackPeer::key()), std::string::npos);
    EXPECT_EQ(a.log().find(BVPackPeer::key()), std::string::npos);
}

TEST_F(AwardsTest, FewWinsAskForNothing)
{
    statChange(2);
    a.with([&] { EXPECT_FALSE(contact->notifyApproveGifts()); }); // nothing waits
    ASSERT_TRUE(a.client.settle());
    // The single body is the list request from SetUp.
    EXPECT_EQ(bodies().size(), 1u);
}

TEST_F(AwardsTest, AGiftIsAnnouncedOnceAndConfirmedWhenShown)
{
    auto g = gift(9, 320, 201);
    a.with([&] {
        contact->onUserGift(g);
        contact->onUserGift(g);
        EXPECT_EQ(seen->count(M::typeUserGift), 1u);
        auto m = seen->m_messages.back();
        EXPECT_EQ(m->m_text, "for you");
        EXPECT_EQ(m->m_room, "320");
        EXPECT_TRUE(contact->hasGifts());
        EXPECT_TRUE(Models::BVMUser::bvUser(320)->notify());
        // Confirming sends the gift's id to the endpoint; the wait below also needs the gift to
        // leave the waiting list.
        contact->receiveGifts();
    });
    ASSERT_TRUE(pump([&] { return bodies().size() == 2 && !contact->hasGifts(); }));
    EXPECT_EQ(lastIds(), "9");
}

TEST_F(AwardsTest, YesterdaysReadGiftIsIgnoredAndTodaysIsFetched)
{
    const std::string today = a.with([] { return Common::BVCommon::nowDateTime(); });
    auto push = [&](int32_t id, const std::string& date) {
        a.peer.push("/contact/message_gift", "<contact guid=\"g\" userFrom=\"320\" message=\"" + std::to_string(id) +
                                                 "\" message_new=\"0\" message_date=\"" + date + " 10:00:00\"/>");
    };
    // The old gift is pushed first, so by the time the request for 12 is seen, 11 has had its turn
    // and its missing request is conclusive.
    push(11, "2000-01-01");
    push(12, today);
    ASSERT_TRUE(pump([&] { return a.with([&] { return contact->eventIsSign("/user/info/gift_info/12"); }); }));
    a.with([&] { EXPECT_FALSE(contact->eventIsSign("/user/info/gift_info/11")); });
}

TEST_F(AwardsTest, BuyingAGiftGoesInTheNextSocketPack)
{
    a.with([&] {
        // The last two numbers are the gift and its period, as the command text below shows: 9 and
        // 7.
        auto m = M::messageGift("320", M::typeUserGift, "", nullptr, Models::BVMUser::bvUser(320), "enjoy", "", 9, 7);
        ASSERT_TRUE(contact->send(m));
    });
    ASSERT_TRUE(pump([&] { return a.peer.commands("/gift/buy").size() == 1; }));
    const auto cmd = a.peer.commands("/gift/buy").front();
    EXPECT_FALSE(cmd.http);
    EXPECT_NE(cmd.text.find(R"(<gift gift="9" period="7" user_from="201" user_to="320" info="enjoy"/>)"), std::string::npos)
        << cmd.text;
    ASSERT_TRUE(pump([&] { return seen->count(M::typeSend) == 1; }));
}

TEST_F(AwardsTest, MalformedPromotionAnswerOnlyLogs)
{
    {
        std::lock_guard<std::mutex> lock(promotion->mutex);
        promotion->lists = "<awards><award id=";
    }
    a.with([&] { ASSERT_TRUE(contact->notifyRequest()); });
    ASSERT_TRUE(pump([&] {
        const std::string log = a.log();
        const auto at = log.rfind("contacts: notify error= ");
        // Compares the 24 characters of the prefix plus one digit, so the wait lasts until the
        // latest entry has an error that does not start with 0.
        return at != std::string::npos && log.compare(at, 25, "contacts: notify error= 0") != 0;
    }));
    EXPECT_TRUE(contact->isOnline());
}

} // namespace
