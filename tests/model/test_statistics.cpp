/*
 * Exercises the statistics kept for a user: award and gift groups, totals per opponent, one game's
 * record and the order by profit. Most tests fill elements from small XML strings or by setting
 * fields, add them to a group, and read back its sums, maxima and latest date. The comparisons
 * return -1 when the first argument holds the larger deciding value, 1 when the second does and 0
 * on a tie. The fixture's event counts and log show effects that the fields don't.
 */
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserStat.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Common::BVData;
using BV::Test::ModelTest;

TEST_F(ModelTest, AwardGroupOrder)
{
    // Each row isolates one rule: weight decides first, then count, then last date. In the first
    // row weight 2 beats 1 although its count is 1 against 9 and its date is older.
    const auto group = [](double weight, int32_t count, const char* last) {
        auto g = BVMUserAwardStat::gift();
        g->m_weight = weight;
        g->m_count = count;
        g->setLastOwnFrom(last);
        return g;
    };
    struct Case {
        BVMUserAwardStatPtr a, b;
        int32_t want;
    };
    const Case cases[] = {
        {group(2, 1, "2020-01-01"), group(1, 9, "2026-01-01"), -1},
        {group(1, 3, "2026-01-01"), group(1, 5, "2020-01-01"), 1},
        {group(1, 5, "2026-01-02"), group(1, 5, "2026-01-01"), -1},
        {group(1, 5, "2026-01-01"), group(1, 5, "2026-01-01"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVMUserAwardStat::Compare(c.a, c.b), c.want);
}

TEST_F(ModelTest, AwardGroupTakesTheLargestWeightAndSumsCounts)
{
    auto user = BVMUser::bvUser(4);
    auto group = user->userAward(98);
    auto a = BVMUserAwardStatElement::bvAward(11, user);
    a->awardFromData(BVData::bvDataFromString(R"(<a weight="2.5" game_id="98" count="3" last="2025-05-01 12:00:00"/>)"));
    auto b = BVMUserAwardStatElement::bvAward(12, user);
    // An unreadable date falls back to 0001-01-01, so the group's latest date must come from the
    // other award.
    b->awardFromData(BVData::bvDataFromString(R"(<a weight="1.5" game_id="98" count="4" last="not a date"/>)"));
    group->awardAdd(a);
    group->awardAdd(b);
    EXPECT_DOUBLE_EQ(group->m_weight, 2.5);
    EXPECT_EQ(group->m_count, 7);
    EXPECT_EQ(group->lastOwnFrom(), "2025-05-01");
    EXPECT_EQ(b->lastOwnFrom(), "0001-01-01");
    EXPECT_DOUBLE_EQ(BVMAward::bvAward(11)->m_weight, 2.5) << "the weight belongs to the catalogue award";
    EXPECT_EQ(a->game(), 98);
    // Called once the adding is done; afterwards the award with weight 2.5 stands before the one
    // with 1.5.
    group->awardsAdded();
    EXPECT_EQ(group->m_awards.front(), a);
    group->clear();
    EXPECT_EQ(group->m_count, 0);
    EXPECT_EQ(group->lastOwnFrom(), "0001-01-01");
    EXPECT_TRUE(group->m_awards.empty());
}

TEST_F(ModelTest, GiftElementsWithoutSenderBelongToNoGroup)
{
    auto user = BVMUser::bvUser(4);
    auto e = BVMUserGiftStatElement::bvGift(7, user);
    // Sender 0 means no sender, and the negative count is stored as 0. The weight still reaches
    // the shared gift 7.
    e->giftFromData(BVData::bvDataFromString(R"(<g user_id="0" weight="3" count="-2" last="2025-01-01"/>)"));
    EXPECT_EQ(e->from(), 0);
    EXPECT_EQ(e->m_count, 0);
    // A lookup for sender 0 returns null, so callers must check it before adding to a group.
    EXPECT_EQ(user->userGift(e->from()), nullptr);
    EXPECT_DOUBLE_EQ(BVMGift::bvGift(7)->m_weight, 3);
    // Reading data into the same element again replaces its sender and count.
    e->giftFromData(BVData::bvDataFromString(R"(<g user_id="9" count="2"/>)"));
    EXPECT_EQ(e->from(), 9);
    auto group = user->userGift(9);
    group->giftAdd(e);
    EXPECT_EQ(group->m_count, 2);
    // Only sender 9 has a group; the lookup for 0 left none behind.
    EXPECT_EQ(user->giftStats().size(), 1u);
}

TEST_F(ModelTest, OpponentGroupSumsAndMaxima)
{
    auto user = BVMUser::bvUser(4);
    auto group = BVMUserGameStat::bvGame(user, 20);
    const auto element = [&](int32_t game, double score, int32_t power, int64_t balance, const char* last) {
        auto e = BVMUserGameStatElement::bvGameStat(BVMUser::bvUser(20), game);
        e->m_score = score;
        e->m_power = power;
        e->m_balance = balance;
        e->m_gameCount = 1;
        e->setLastGame(last);
        return e;
    };
    group->gameAdd(element(98, 10.5, 3, 100, "2025-01-01"));
    group->gameAdd(element(99, 2, 7, -40, "2025-03-01"));
    // Game 98 is already in the group, so this element is logged and dropped: none of its 1000s
    // nor its later date reach the totals. The sums stay 10.5 + 2 and 100 - 40, while power is the
    // maximum of 3 and 7.
    group->gameAdd(element(98, 1000, 1000, 1000, "2026-01-01"));
    EXPECT_DOUBLE_EQ(group->m_score, 12.5);
    EXPECT_EQ(group->m_balance, 60);
    EXPECT_EQ(group->m_power, 7);
    EXPECT_EQ(group->m_gameCount, 2);
    EXPECT_EQ(group->lastGame(), "2025-03-01");
    EXPECT_TRUE(logged("game 98 listed twice against user 20"));
    EXPECT_EQ(group->m_userWith.lock(), BVMUser::bvUser(20));

    auto never = BVMUserGameStat::game();
    never->m_gameCount = 5;
    // The score in the given game outranks the game count: 10.5 in game 98 wins although the other
    // side has 5 games against 2.
    EXPECT_EQ(BVMUserGameStat::Compare(group, never, 98), -1);
    EXPECT_EQ(BVMUserGameStat::Compare(never, group, 100), -1) << "no score in game 100 on either side: count decides";
}

TEST_F(ModelTest, ResultNodesUpdateTheGameRecord)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventStat());
    auto record = user->stat(98);
    struct Step {
        const char* xml;
        int32_t wins, losses;
        size_t events;
    };
    // The steps share one record, so the expected wins, losses and events are running totals and
    // the order of rows matters. Result 1 adds a win, 3 a loss, and 7 neither.
    const Step steps[] = {
        {R"(<r result="1"/>)", 0, 0, 0},                         // no game id
        {R"(<r game_id="99" result="1"/>)", 0, 0, 0},            // another game
        {R"(<r game_id="0" result="1"/>)", 0, 0, 0},
        {R"(<r game_id="98"/>)", 0, 0, 0},                       // same rating, fresh record: nothing
        {R"(<r game_id="98" result="7" rating_user="10"/>)", 0, 0, 1}, // unknown result, new rating
        {R"(<r game_id="98" rating_user="10"/>)", 0, 0, 2},      // the change flag stays set
        {R"(<r game_id="98" result="3" rating_user="12.5"/>)", 0, 1, 3},
        {R"(<r game_id="98" result="1" rating_user="12.5"/>)", 1, 1, 4},
    };
    for (const auto& s : steps) {
        record->update(BVData::bvDataFromString(s.xml));
        EXPECT_EQ(record->m_win, s.wins) << s.xml;
        EXPECT_EQ(record->m_lose, s.losses) << s.xml;
        EXPECT_EQ(count("/event/user/stat/4"), s.events) << s.xml;
    }
    EXPECT_DOUBLE_EQ(record->m_rate, 12.5);
    // Null data must be tolerated; the step passes by returning normally.
    record->update(nullptr);
}

TEST_F(ModelTest, OpponentTotalsOrderedByProfit)
{
    auto a = BVMUserHistoryAlt::bvHistory(BVMUser::bvUser(5));
    auto b = BVMUserHistoryAlt::bvHistory(BVMUser::bvUser(6));
    a->m_profit = b->m_profit = 25;
    EXPECT_EQ(BVMUserHistoryAlt::Compare(a, b), 0);
    // The larger profit sorts first, so 25 against 30 gives 1.
    b->m_profit = 30;
    EXPECT_EQ(BVMUserHistoryAlt::Compare(a, b), 1);
    EXPECT_EQ(BVMUserHistoryAlt::resultLose, 3);
}
