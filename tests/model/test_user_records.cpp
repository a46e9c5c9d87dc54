/*
 * Exercises the records that hang off a user: awards, gifts, photos, and statistics per game and
 * per opponent. Data enters in two ways, as single live items and as whole lists parsed from XML,
 * and the tests check how the two are merged. Each list has its own event, which the tests count
 * to tell a silent change from an announced one. Most lookups create a missing record on first
 * use, so merely reading can add entries.
 */
#include "model/users/BVMAward.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Common::BVData;
using BV::Test::ModelTest;

namespace {

// Keeps the list's own order, so a comparison of the result also checks positions.
std::vector<int32_t> ids(const std::vector<BVMUserAwardPtr>& list)
{
    std::vector<int32_t> out;
    for (const auto& a : list)
        out.push_back(a->id());
    return out;
}

// Builds a load as the server would send it. The recipient is fixed at 4, which matches the user
// that the award tests create.
std::string awardList(std::initializer_list<int32_t> awardIds)
{
    std::string xml = "<awards>";
    for (int32_t id : awardIds)
        xml += "<award id=\"" + std::to_string(id) + "\" user_to=\"4\" award_id=\"3\"/>";
    return xml + "</awards>";
}

} // namespace

TEST_F(ModelTest, LiveAwardsBeforeTheFirstLoadStayAtTheHead)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventAwardList());
    // Creating an award with its user also puts it in that user's list and sends the event, so no
    // awardAdd call is needed: two awards give a count of 2 and two events.
    auto live1 = BVMUserAward::bvAward(50, user);
    auto live2 = BVMUserAward::bvAward(51, user);
    EXPECT_EQ(user->awardCount(), 2);
    EXPECT_EQ(count("/event/user/award/list/4"), 2u);
    EXPECT_EQ(live1->userTo(), user);

    // Award 50 is missing from the load and stays in front, while 51 is in it and takes the load's
    // position, without a duplicate. Four entries result, not five.
    user->setAwards(BVData::bvDataFromString(awardList({10, 11, 51})));
    EXPECT_EQ(ids(*user->awardList()), (std::vector<int32_t>{50, 10, 11, 51})) << "51 came with the load";
    EXPECT_EQ(user->awardCount(), 4);
    EXPECT_EQ(user->awards(), "50,10,11,51");
    EXPECT_TRUE(user->isValid(BVMUser::dataAwardList));

    // Once a list has been loaded, the next load replaces it whole: 50, 11 and 51 go because it
    // does not name them.
    user->setAwards(BVData::bvDataFromString(awardList({10, 12})));
    EXPECT_EQ(ids(*user->awardList()), (std::vector<int32_t>{10, 12}));
    EXPECT_EQ(user->awardCount(), 2);
}

TEST_F(ModelTest, LiveGiftsMergeLikeAwards)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventGiftList());
    auto live = BVMUserGift::bvGift(70, user);
    user->giftAdd(live, 0, false);
    EXPECT_EQ(user->giftCount(), 1);
    EXPECT_EQ(count("/event/user/gift/list/4"), 1u);
    user->setGifts(BVData::bvDataFromString(R"(<gifts><gift id="71" gift_id="2"/></gifts>)"));
    EXPECT_EQ(user->gifts(), "70,71");
    EXPECT_EQ(user->giftCount(), 2);
    user->giftDel(live);
    EXPECT_EQ(user->gifts(), "71");
    EXPECT_EQ(user->giftCount(), 1);
    // The 1 is still the event from adding the gift, so the load in between did not use this event
    // either.
    EXPECT_EQ(count("/event/user/gift/list/4"), 1u) << "removing sends nothing";
}

TEST_F(ModelTest, AddingAnAwardTwiceChangesNothing)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventAwardList());
    auto award = BVMUserAward::award(60);
    // The last argument asks for silence: the award is counted but listeners hear nothing.
    user->awardAdd(award, 0, true);
    EXPECT_EQ(user->awardCount(), 1);
    EXPECT_EQ(count("/event/user/award/list/4"), 0u) << "silent add";
    // This time an event is allowed, yet none comes, because an award already in the list changes
    // nothing.
    user->awardAdd(award, 0, false);
    EXPECT_EQ(user->awardCount(), 1);
    EXPECT_EQ(count("/event/user/award/list/4"), 0u);
    // The list holds one entry, so position 9 is out of range. The award is kept at the end and
    // the log notes the position.
    user->awardAdd(BVMUserAward::award(61), 9, false);
    EXPECT_EQ(user->awards(), "60,61") << "a position past the end appends";
    EXPECT_TRUE(logged("position 9 outside the list"));
    user->awardDel(award);
    EXPECT_EQ(user->awards(), "61");
    EXPECT_EQ(user->awardCount(), 1);
}

TEST_F(ModelTest, AwardNodesWithoutIdAreSkipped)
{
    auto user = BVMUser::bvUser(4);
    // Both a missing id and a negative one are refused, which leaves just award 8.
    user->setAwards(BVData::bvDataFromString(R"(<awards><award user_to="4"/><award id="-3"/><award id="8"/></awards>)"));
    EXPECT_EQ(user->awards(), "8");
    EXPECT_EQ(user->awardCount(), 1);
    EXPECT_TRUE(logged("award node without id skipped"));
    // Nothing may be filed under id 0 either, or later nodes without an id would share that
    // record.
    EXPECT_EQ(BVModelCache::current()->userAwardFind(0), nullptr);
}

TEST_F(ModelTest, AlbumOperations)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventAlbumName());
    for (int32_t id : {1, 2, 3})
        user->photoAdd(BVMUserPhoto::bvPhoto(id), true);
    EXPECT_EQ(count("user/info/photo_list/4"), 0u);
    // -1 means the list has never been stamped.
    EXPECT_EQ(user->updated(BVMUser::dataPhotoList), -1);
    EXPECT_EQ(user->photoCount(), 3);
    // An index outside the album returns null and sends nothing.
    EXPECT_EQ(user->photoDel(5), nullptr);
    EXPECT_EQ(user->photoDel(-1), nullptr);
    EXPECT_EQ(count("user/info/photo_list/4"), 0u);

    auto fresh = user->photoAdd(BVMUserPhoto::bvPhoto(9), 0);
    EXPECT_EQ(user->photoList().front(), fresh);
    EXPECT_EQ(fresh->user(), user);
    EXPECT_EQ(user->updated(BVMUser::dataPhotoList), now());
    EXPECT_EQ(count("user/info/photo_list/4"), 1u);
    // The album is now 9, 1, 2, 3, so index 1 holds photo 1. Removing it and then photo 9 leaves
    // two photos and brings the event count from 1 to 3.
    EXPECT_EQ(user->photoDel(1)->id(), 1);
    EXPECT_EQ(user->photoDel(fresh), fresh);
    EXPECT_EQ(user->photoCount(), 2);
    EXPECT_EQ(count("user/info/photo_list/4"), 3u);
    auto stranger = BVMUserPhoto::bvPhoto(40);
    EXPECT_EQ(user->photoDel(stranger), stranger) << "returned even when not in the album";
    EXPECT_EQ(count("user/info/photo_list/4"), 3u);
}

TEST_F(ModelTest, RecordLookupsByIdRange)
{
    // The lowest accepted id differs by kind: gifts and game statistics refuse 0, awards and
    // opponents accept 0 but refuse -1, and history even takes -2.
    auto user = BVMUser::bvUser(4);
    EXPECT_EQ(user->userGift(0), nullptr);
    EXPECT_EQ(user->stat(0), nullptr);
    EXPECT_EQ(user->userAward(-1), nullptr);
    EXPECT_EQ(user->userGame(-1), nullptr);
    ASSERT_NE(user->userAward(0), nullptr);
    ASSERT_NE(user->userGame(0), nullptr);
    // Two calls must give the same record, otherwise changes made through one pointer would be
    // lost to the next caller.
    EXPECT_EQ(user->userAward(0), user->userAward(0));
    EXPECT_EQ(user->userAwardFind(0), user->userAward(0));
    EXPECT_EQ(user->userGift(8)->m_userFrom.lock(), BVMUser::bvUser(8));
    EXPECT_EQ(user->history(-2), user->history(-2));
    EXPECT_FALSE(user->isValid(BVMUser::dataHistory)) << "reading creates without stamping";
}

// Larger weight comes first, then larger count, then the later date. Game 2 leads with weight 2,
// game 1 follows with count 9, and games 4 and 3 tie on 1 and 5, so February goes before January.
TEST_F(ModelTest, AwardStatisticsShownInWeightCountDateOrder)
{
    auto user = BVMUser::bvUser(4);
    const auto element = [&](int32_t award, double weight, int32_t count, const char* last) {
        auto e = BVMUserAwardStatElement::bvAward(award, user);
        e->awardFromData(BVData::bvDataFromString("<a weight=\"" + std::to_string(weight) + "\" count=\"" +
                                                  std::to_string(count) + "\" last=\"" + last + " 10:00:00\"/>"));
        return e;
    };
    user->userAward(1)->awardAdd(element(11, 1, 9, "2026-01-01"));
    user->userAward(2)->awardAdd(element(12, 2, 1, "2025-01-01"));
    user->userAward(3)->awardAdd(element(13, 1, 5, "2024-01-01"));
    user->userAward(4)->awardAdd(element(14, 1, 5, "2024-02-01"));
    // The lookup alone creates an empty record for game 5, which the shown list must leave out.
    user->userAward(5);
    std::vector<int32_t> order;
    for (const auto& s : user->awardStats())
        order.push_back(s->m_gameId);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 4, 3})) << "empty game 5 left out";

    user->awardsClean();
    EXPECT_TRUE(user->awardStats().empty());
    EXPECT_EQ(user->awardStat().size(), 5u) << "the keys stay";
}

TEST_F(ModelTest, StatisticsLoadMakesARecordForEveryKnownGame)
{
    auto user = BVMUser::bvUser(4);
    // A threshold is planted before the load to show that the old record is replaced, not updated.
    // For the same reason the record is fetched again after setStat.
    user->stat(98)->m_silver[1] = 5;
    user->setStat(BVData::bvDataFromString(
        R"(<games><game game="98" fun="1500.5" exp="12" profit="-3.5" win="4" draw="1" loss="-2"/><game game="0"/></games>)"));
    // The load names one usable game, yet 53 records result. Games it does not mention start at
    // zero, as 104 does.
    EXPECT_EQ(user->statList().size(), 53u);
    auto durak = user->stat(98);
    EXPECT_DOUBLE_EQ(durak->m_rate, 1500.5);
    EXPECT_DOUBLE_EQ(durak->m_profit, -3.5);
    EXPECT_EQ(durak->m_win, 4);
    EXPECT_EQ(durak->m_lose, 0);
    EXPECT_TRUE(durak->m_silver.empty()) << "old records and their thresholds are dropped";
    EXPECT_EQ(user->stat(104)->m_rate, 0);
    EXPECT_TRUE(user->isValid(BVMUser::dataStatList));
    EXPECT_TRUE(logged("negative loss count read as 0"));
    EXPECT_TRUE(logged("statistics of game 0 skipped"));
}

TEST_F(ModelTest, GameResultsReachTheStatisticsRecord)
{
    auto user = BVMUser::bvUser(4);
    listen(user->eventStat());
    // A result of -1 counts as a loss, and the new rate is stored with it.
    user->setGameResult(98, -1, 1500.5);
    auto record = user->stat(98);
    EXPECT_EQ(record->m_lose, 1);
    EXPECT_DOUBLE_EQ(record->m_rate, 1500.5);
    EXPECT_TRUE(record->m_change);
    EXPECT_EQ(count("/event/user/stat/4"), 1u);
    // Game 0 has no record, so its result is dropped without an event.
    user->setGameResult(0, 1, 1);
    EXPECT_EQ(count("/event/user/stat/4"), 1u);
}

TEST_F(ModelTest, OpponentStatisticsSortedForAGame)
{
    auto user = BVMUser::bvUser(4);
    // Each call gives one opponent one game, which keeps the expected order easy to work out.
    const auto add = [&](int32_t opponent, int32_t game, double score, int32_t games) {
        auto e = BVMUserGameStatElement::bvGameStat(BVMUser::bvUser(opponent), game);
        e->m_score = score;
        e->m_gameCount = games;
        user->userGame(opponent)->gameAdd(e);
    };
    add(20, 98, 10, 1);
    add(21, 99, 50, 3);
    add(22, 98, 10, 2);
    std::vector<int32_t> forDurak, overall;
    // Opponents 20 and 22 both score 10 in game 98, so 22 leads with two games against one.
    // Opponent 21 has not played it and comes last, but stays in the list.
    for (const auto& g : user->gameStats(98))
        forDurak.push_back(g->id());
    // Game 0 asks for the order over all games, where the 50 points of opponent 21 put it first.
    for (const auto& g : user->gameStats(0))
        overall.push_back(g->id());
    EXPECT_EQ(forDurak, (std::vector<int32_t>{22, 20, 21})) << "ties on the game's score go to the game count";
    EXPECT_EQ(overall, (std::vector<int32_t>{21, 22, 20}));
    user->gamesClean();
    EXPECT_EQ(user->userGame(21)->m_gameCount, 0);
}
