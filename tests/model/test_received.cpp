/*
 * Checks the awards and gifts a user has received: filling them from server nodes, their ownership
 * dates, freshness, lookups and dropping. A record is cached by its id, so a second node or lookup
 * with the same id reaches the same object. Detail queries and removals go to the storage, which
 * notes each call as text, while drop requests go to the host and wait in host->sent until the
 * test answers them.
 */
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVModelDate.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Common::BVData;
using BV::Test::ModelTest;

namespace {

BV::Common::BVDataPtr node(const std::string& xml)
{
    return BVData::bvDataFromString(xml);
}

} // namespace

TEST_F(ModelTest, AwardNodeFillsTheCachedRecord)
{
    auto award = BVMUserAward::awardFromData(node(
        R"(<award id="5" user_id_to="4" user_to="9" user_from="6" action="3" own_from="2025-12-01 10:00:00" )"
        R"(own_till="2026-02-01" price="300" info="a%20gift" award="17"/>)"));
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->userTo(), BVMUser::bvUser(4)) << "the first name wins";
    EXPECT_EQ(award->userFrom(), BVMUser::bvUser(6));
    EXPECT_EQ(award->m_actionId, 3);
    // Only the day is kept: "2025-12-01 10:00:00" reads back without its time.
    EXPECT_EQ(award->ownFrom(), "2025-12-01");
    EXPECT_EQ(award->ownTill(), "2026-02-01");
    EXPECT_TRUE(award->avalable());
    EXPECT_EQ(award->m_price, 300);
    EXPECT_EQ(award->m_info, "a gift");
    EXPECT_EQ(award->m_award, BVMAward::bvAward(17));
    EXPECT_TRUE(award->skipQuery());
    EXPECT_EQ(award->eventInfoName(), "/user/info/award_info/5");

    // The same id fills the same object again, every field.
    auto again = BVMUserAward::awardFromData(node(R"(<award id="5" user_to="7" own_from="2025-01-01" own_till="2025-02-01"/>)"));
    EXPECT_EQ(again, award);
    EXPECT_EQ(award->userTo(), BVMUser::bvUser(7));
    // Attributes missing from the second node are reset, not kept from the first: the sender and
    // the catalogue award become null and the price 0.
    EXPECT_EQ(award->userFrom(), nullptr);
    EXPECT_EQ(award->m_price, 0);
    EXPECT_EQ(award->m_award, nullptr);
    EXPECT_FALSE(award->avalable());
    EXPECT_FALSE(award->skipQuery()) << "no sender";
    EXPECT_TRUE(logged("award 5 without catalogue id"));
}

TEST_F(ModelTest, OwnershipDatesAndAvailability)
{
    // The day's text is taken before the clock moves, so the cases below run inside that day and
    // not on its first instant.
    const std::string today = BVModelDate::text(now());
    advance(3600000); // an hour into the day
    struct Case {
        std::string from, till;
        bool available;
        std::string fromText;
    };
    // Ownership runs from the start of the first day up to, but not including, the last day. Text
    // that is no valid date, such as "2025-02-30", leaves the date the record had, here the
    // initial 0001-01-01; as a last date that is long past, so the award is unavailable.
    const Case cases[] = {
        {"2025-12-31", "2026-01-02", true, "2025-12-31"},
        {"2025-12-31", today, false, "2025-12-31"},    // owned until today: gone today
        {today, "2026-01-05", true, today},            // from the start of its first day
        {"01.12.2025", "2026-01-05", true, "0001-01-01"}, // another form keeps the old date...
        {"2025-12-31", "31.01.2026", false, "2025-12-31"}, // ...and a bad last date makes it unavailable
        {"2025-02-30", "2026-01-05", true, "0001-01-01"},
        {"", "", false, "0001-01-01"},
    };
    int32_t id = 100;
    for (const auto& c : cases) {
        // Each case takes a new id, since a cached record would carry its dates over from the case
        // before.
        auto award = BVMUserAward::award(++id);
        award->setOwnFrom(c.from);
        award->setOwnTill(c.till);
        EXPECT_EQ(award->avalable(), c.available) << c.from << " " << c.till;
        EXPECT_EQ(award->ownFrom(), c.fromText) << c.from;
    }
}

TEST_F(ModelTest, ReceivedRecordsGoStaleAfterFiveMinutes)
{
    auto award = BVMUserAward::awardFromData(node(R"(<award id="5" user_to="4" user_from="6" award="17"/>)"));
    advance(300000);
    EXPECT_TRUE(award->skipQuery());
    advance(1);
    EXPECT_FALSE(award->skipQuery());

    // A gift filled from a list is never fresh: only a detail answer stamps it.
    auto gift = BVMUserGift::giftFromData(node(R"(<gift id="8" user_to="4" user_from="6" gift="3"/>)"));
    EXPECT_FALSE(gift->skipQuery());
    // On a record, now() sets the time of its last update, which is why skipQuery changes its
    // answer.
    gift->now();
    EXPECT_TRUE(gift->skipQuery());
    EXPECT_EQ(gift->eventInfoName(), "/user/info/gift_info/8");
}

TEST_F(ModelTest, LookupWithAUserTouchesOnlyNewRecords)
{
    auto four = BVMUser::bvUser(4);
    auto five = BVMUser::bvUser(5);
    auto award = BVMUserAward::bvAward(30, four);
    EXPECT_EQ(four->awards(), "30");
    // Award 30 already exists, so the other user is ignored: the receiver stays user 4, and user 5
    // does not even get an empty list.
    EXPECT_EQ(BVMUserAward::bvAward(30, five), award);
    EXPECT_FALSE(five->awardList().has_value());
    EXPECT_EQ(award->userTo(), four);

    auto silent = BVMUserAward::bvAward(31, four, true);
    listen(four->eventAwardList());
    // New awards go to the front of the list.
    EXPECT_EQ(four->awards(), "31,30");
    EXPECT_EQ(count("/event/user/award/list/4"), 0u);

    auto gift = BVMUserGift::bvGift(40, four);
    EXPECT_FALSE(four->giftList().has_value()) << "a gift lookup does not list it";
    EXPECT_EQ(gift->userTo(), four);
    // The lookup sets the receiver but no update time, so a gift made this way still counts as
    // stale.
    EXPECT_EQ(gift->m_lastUpdate, 0);
}

TEST_F(ModelTest, DetailQueriesGoToTheRequestCache)
{
    BVMUserAward::award(5)->queryInfo();
    BVMUserGift::gift(6)->queryInfo();
    EXPECT_EQ(storage->calls, (std::vector<std::string>{"userAwardInfo 5", "userGiftInfo 6"}));
}

TEST_F(ModelTest, DropRemovesTheRecordOnlyWhenTheServerAccepts)
{
    auto user = BVMUser::bvUser(4);
    auto award = BVMUserAward::bvAward(30, user);
    award->queryDelete();
    ASSERT_EQ(host->sent.size(), 1u);
    EXPECT_EQ(host->sent[0].path, "/user/award/drop");
    EXPECT_EQ(host->sent[0].data, R"(<data><award id="30" user="4"/></data>)");

    // An error other than 0 is a refusal: the storage must not be told to delete, and the user's
    // list keeps the award.
    host->answer(2007);
    EXPECT_TRUE(storage->calls.empty()) << "a refused drop keeps the record";
    EXPECT_EQ(user->awards(), "30");
    EXPECT_TRUE(logged("drop refused id=30 error=2007"));

    // A refusal does not block another try. Only the accepted answer reaches the storage, which
    // does the removal.
    award->queryDelete();
    host->answer(0);
    EXPECT_EQ(storage->calls, (std::vector<std::string>{"userAwardDel 30"}));

    auto gift = BVMUserGift::bvGift(40, user);
    gift->queryDelete();
    EXPECT_EQ(host->sent.back().path, "/user/gift/drop");
    EXPECT_EQ(host->sent.back().data, R"(<data><gift id="40" user="4"/></data>)");
    host->answer(1);
    host->answer(0);
    EXPECT_EQ(storage->calls.back(), "userGiftDel 40");
    // One award and one gift deletion make two calls, so the answer 1 added none.
    EXPECT_EQ(storage->calls.size(), 2u);
}

TEST_F(ModelTest, DropWithoutATransportIsLogged)
{
    BVModelCache::current()->hostSet(nullptr);
    BVMUserAward::award(30)->queryDelete();
    EXPECT_TRUE(logged("/user/award/drop not sent id=30"));
}
