/*
 * Checks the user model's setters and derived getters, the storage of account values and the
 * building of avatar addresses, mostly by running tables of inputs against expected results. Users
 * come from BVMUser::bvUser(id). The signed-in one comes from bvMe() and depends on host->user, so
 * the tests that need it set that number first. Saved values are then looked for in the fixture's
 * temporary files and credential store, and messages in its log.
 */
#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "model/users/BVModelAddress.h"
#include "platform/credentials/BVCredentialStore.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Common::BVData;
using BV::Test::ModelTest;

// The ordinary name is also the fallback, so a name alone does not tell the group. Codes 6, 11 and
// -1 read as user.status.ordinary while isStatusOrdinary() is false for them, as it is true just
// for 0 and 1. In the same way 3 and 7 both count as vip.
TEST_F(ModelTest, StatusNamesAndGroups)
{
    struct Case {
        int32_t status;
        const char* key;
        bool ordinary;
        bool vip;
    };
    const Case cases[] = {{0, "user.status.ordinary", true, false},  {1, "user.status.ordinary", true, false},
                          {2, "user.status.priveledge", false, false}, {3, "user.status.vip", false, true},
                          {6, "user.status.ordinary", false, false}, {7, "user.status.vip", false, true},
                          {8, "user.status.club", false, false},     {9, "user.status.gold", false, false},
                          {10, "user.status.platinum", false, false}, {11, "user.status.ordinary", false, false},
                          {-1, "user.status.ordinary", false, false}};
    auto user = BVMUser::bvUser(3);
    for (const auto& c : cases) {
        user->setStatus(c.status);
        EXPECT_EQ(user->statusName(), c.key) << c.status;
        EXPECT_EQ(user->isStatusOrdinary(), c.ordinary) << c.status;
        EXPECT_EQ(user->isStatusVip(), c.vip) << c.status;
    }
    EXPECT_TRUE(user->isValid(BVMUser::dataStatus));
}

TEST_F(ModelTest, StatusIdsFromServerNames)
{
    // Names match in exact case, and an unlisted or missing one gives 1: "VIP" and "moderator"
    // both end there, while "vip" gives 3. Two names may share an id, as gold and vip_gold do with
    // 9, so an id cannot be turned back into one name.
    struct Case {
        std::optional<std::string> name;
        int32_t id;
    };
    const Case cases[] = {{"", 0},         {"ordinary", 1}, {"preferred", 2}, {"vip", 3},           {"blocked", 4},
                          {"club", 5},     {"vip_eu", 7},   {"club_eu", 8},   {"vip_gold", 9},      {"vip_platinum", 10},
                          {"gold", 9},     {"platinum", 10}, {"moderator", 1}, {std::nullopt, 1}, {"VIP", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(BVMUser::statusIdFromName(c.name), c.id) << c.name.value_or("(none)");
}

TEST_F(ModelTest, GenderOutsideTheKnownValuesIsThree)
{
    auto user = BVMUser::bvUser(3);
    // Values on both sides of the range 1 to 3 are tried, since 0, 4 and -2 must all fold into 3.
    for (auto [in, want] : std::initializer_list<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 3}, {0, 3}, {4, 3}, {-2, 3}}) {
        user->setGender(in);
        EXPECT_EQ(user->gender(), want) << in;
    }
}

TEST_F(ModelTest, LevelsAndProgressFromTheRating)
{
    struct Case {
        int32_t rating;
        int32_t level, next, progress, stars;
    };
    // Progress is the percentage of the way from the level's own threshold to the next. Rating 15
    // is half of the first 30 points, so 50; 1100000 lies midway between 1000000 and 1200000, so
    // 50 again. At 4999 the integer division 100 / 4000 gives 0, so progress already shows 100
    // while the level is still 4. From 3000000 on, level and next level are both 37 with progress
    // 0, and a negative rating gives 0 throughout, even for the next level.
    const Case cases[] = {{0, 0, 1, 0, 0},          {15, 0, 1, 50, 0},         {29, 0, 1, 97, 0},
                          {30, 1, 2, 0, 1},          {200, 2, 3, 0, 2},         {4999, 4, 5, 100 - (1 * 100) / 4000, 3},
                          {100000, 9, 10, 0, 4},     {150000, 10, 11, 0, 5},    {1100000, 27, 28, 50, 6},
                          {3000000, 37, 37, 0, 6},   {3500000, 37, 37, 0, 6},   {-5, 0, 0, 0, 0}};
    auto user = BVMUser::bvUser(3);
    for (const auto& c : cases) {
        user->setRating(c.rating);
        EXPECT_EQ(user->level(), c.level) << c.rating;
        EXPECT_EQ(user->levelNext(), c.next) << c.rating;
        EXPECT_EQ(user->levelNextProgress(), c.progress) << c.rating;
        EXPECT_EQ(user->levelStar(), c.stars) << c.rating;
    }
    EXPECT_EQ(BVMUser::levelThreshold(27), 1000000);
    EXPECT_EQ(BVMUser::levelThreshold(28), 1200000);
    EXPECT_EQ(BVMUser::levelThreshold(37), 3000000);
}

TEST_F(ModelTest, RatingEventOnlyWhenTheRatingChanges)
{
    auto user = BVMUser::bvUser(3);
    listen(user->eventRating());
    user->setRating(500);
    // Repeating the same value must not send a second event, so listeners are not woken for
    // nothing.
    user->setRating(500);
    EXPECT_EQ(count("/event/user/rating/3"), 1u);
    EXPECT_EQ(user->level(), 3) << "recomputed all the same";
    ASSERT_EQ(events->got.size(), 1u);
    EXPECT_EQ(events->got[0]->dataAs<BVMUser>(), user);
}

// Thresholds are read from the signed-in user's records, while the rate compared with them belongs
// to the other user. Silver steps 100, 200, 300 give one to three stars and gold steps 400, 500,
// 600 give four to six: 250 passes two steps and earns 2, and 10000 stays at 6.
TEST_F(ModelTest, StarsAgainstTheOwnThresholds)
{
    host->user = 1;
    auto own = BVMUser::bvMe();
    auto games = BVData::bvDataFromString(
        R"(<games><game id="98" silver="1:100;2:200;3:300" gold="1:400;2:500;3:600" top="7"/>)"
        R"(<game id="99" silver="1:100;2:200;3:300" gold="1:400;3:600"/><other id="4" silver="1:1"/>)"
        R"(<game id="0" silver="1:1"/></games>)");
    own->setStars(games);
    EXPECT_EQ(own->stat(98)->m_top, "7");
    EXPECT_TRUE(own->stat(4)->m_silver.empty()) << "only game nodes count";
    auto other = BVMUser::bvUser(2);
    for (auto [rate, want] : std::initializer_list<std::pair<double, int32_t>>{
             {99, 0}, {100, 1}, {250, 2}, {350, 3}, {450, 4}, {550, 5}, {600, 6}, {10000, 6}}) {
        other->stat(98)->m_rate = rate;
        // Game 99 gets the same rates but lacks gold step 2. An incomplete set gives 0 throughout,
        // not a partial count.
        other->stat(99)->m_rate = rate;
        EXPECT_EQ(other->rateStar(98), want) << rate;
        EXPECT_EQ(other->rateStar(99), 0) << "two gold thresholds";
    }
    EXPECT_EQ(other->rateStar(0), 0);
    // The loop's last rate is still stored, which shows that asking for stars leaves the rate
    // alone.
    EXPECT_EQ(other->rate(98), 10000);

    // Thresholds are taken once per record.
    own->setStars(BVData::bvDataFromString(R"(<games><game id="98" silver="1:5;2:6;3:7" top="1"/></games>)"));
    // The second load offered 5 for silver step 1 and "1" for the top, yet the first values
    // remain.
    EXPECT_EQ(own->stat(98)->m_silver.at(1), 100);
    EXPECT_EQ(own->stat(98)->m_top, "7");
    own->setStars(nullptr);
    EXPECT_TRUE(logged("stars without games"));
}

TEST_F(ModelTest, StarThresholdsOfOtherNumbersGiveNoStars)
{
    host->user = 1;
    auto own = BVMUser::bvMe();
    // Silver holds three numbered pairs, but they are 1, 2 and 5, so step 3 is absent. The gold
    // steps 1 to 3 are all there and 450 is above the first of them, yet the game gives no stars.
    own->setStars(BVData::bvDataFromString(
        R"(<games><game id="98" silver="1:100;2:200;5:300;x" gold="1:400;2:500;3:600;4"/></games>)"));
    auto other = BVMUser::bvUser(2);
    other->stat(98)->m_rate = 450;
    EXPECT_EQ(other->rateStar(98), 0);
}

TEST_F(ModelTest, OwnAccountValuesGoToTheirFilesAndThePasswordToTheProtectedStore)
{
    host->user = 12;
    auto own = BVMUser::bvMe();
    auto other = BVMUser::bvUser(13);
    other->setNick("someone");
    other->setPassword("not-mine-secret");
    // This has to come before the own account's setters, because their files would hide one
    // written for user 13.
    EXPECT_TRUE(tmp.files().empty()) << "another user's values stay in memory";

    own->setNick("Вася");
    own->setLogin("vasya");
    own->setEnterLast("2026-12-24");
    own->setPassword("s3cret-pass");
    EXPECT_EQ(tmp.read("data/userData/nick"), "Вася");
    EXPECT_EQ(tmp.read("data/userData/login"), "vasya");
    EXPECT_EQ(tmp.read("data/userData/last"), "2026-12-24");
    EXPECT_EQ(platform->credentials()->get("userData/password"), "s3cret-pass");
    EXPECT_FALSE(tmp.exists("data/userData/password"));
    // Each file is searched, not just the expected ones, so a password that leaks into another
    // file is caught too.
    for (const auto& file : tmp.files())
        EXPECT_EQ(tmp.read(file)->find("s3cret-pass"), std::string::npos) << file;
    EXPECT_EQ(own->password(), "s3cret-pass");

    // Setting no value removes the stored entry, so the store reports nothing for it afterwards.
    own->setPassword(std::nullopt);
    EXPECT_EQ(platform->credentials()->get("userData/password"), std::nullopt);
    EXPECT_FALSE(logged("s3cret-pass"));
}

TEST_F(ModelTest, FailedAccountSaveIsLoggedAndKeepsTheValue)
{
    host->user = 12;
    // A plain file takes the folder's name, so nothing can be created beneath it and the nick
    // cannot be written. The value in memory must survive that.
    tmp.write("data/userData", "a file where the folder should be");
    auto own = BVMUser::bvMe();
    own->setNick("kept");
    EXPECT_EQ(own->nick(), "kept");
    EXPECT_TRUE(logged("account save failed: userData/nick"));

    // Without a credential store the password save must fail as well. The log names the failure
    // but must not carry the password.
    platform->setCredentials(nullptr);
    own->setPassword("another-secret");
    EXPECT_TRUE(logged("account save failed: protected password"));
    EXPECT_FALSE(logged("another-secret"));
}

TEST_F(ModelTest, PlaceholderBeforeLogonSavesNothing)
{
    // A user made without an id is not the signed-in one, so its nick must not land in the
    // account's files.
    auto placeholder = BVMUser::bvUser();
    placeholder->setNick("guest");
    EXPECT_FALSE(placeholder->isMe());
    EXPECT_TRUE(tmp.files().empty());
}

TEST_F(ModelTest, LargeAvatarAddresses)
{
    // For avatar 0 the address names an uploaded photo: the folder is the last two digits of the
    // id and the file name is padded to six digits. Id 7 gives 07/000007, the longer 1234567 gives
    // 67/1234567 uncut, and -5 is treated as 0. Any other avatar in the table is a ready-made
    // picture chosen by device class, and its address leaves the word out.
    struct Case {
        int32_t uid;
        int32_t avatar;
        bool phone;
        const char* url;
    } cases[] = {
        {123456, 0, true, "https://img/avatar_big/56/123456.jpg?w0rd"},
        {42, 0, false, "https://img/avatar_big/42/000042.jpg?w0rd"},
        {7, 0, true, "https://img/avatar_big/07/000007.jpg?w0rd"},
        {1234567, 0, true, "https://img/avatar_big/67/1234567.jpg?w0rd"},
        {-5, 0, true, "https://img/avatar_big/00/000000.jpg?w0rd"},
        {42, 5, true, "https://img/apple/avatar/iphone@2x/a5@2x~iphone.png?"},
        {42, 5, false, "https://img/apple/avatar/ipad@2x/a5@2x~ipad.png?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVModelAddress::urlAvatarBig("img", c.uid, c.avatar, c.phone, "w0rd"), c.url) << c.uid;

    // From the host: its image host and device class, a fresh word for an uploaded photo.
    host->phone = false;
    EXPECT_EQ(BVModelAddress::urlAvatarBig(42, 5), "https://img.example.net/apple/avatar/ipad@2x/a5@2x~ipad.png?");
    const std::string photo = BVModelAddress::urlAvatarBig(42, 0);
    const std::string base = "https://img.example.net/avatar_big/42/000042.jpg?";
    ASSERT_EQ(photo.substr(0, base.size()), base);
    // The word itself cannot be predicted, so only its length of 8 characters is checked after the
    // fixed part.
    EXPECT_EQ(photo.size(), base.size() + 8);
    // A host that is no plain host name gives no address.
    for (const char* bad : {"", "evil.example/path", "a b"}) {
        host->image = bad;
        EXPECT_EQ(BVModelAddress::urlAvatarBig(42, 5), "") << bad;
    }
}

TEST_F(ModelTest, NegativeCountsReadAsZero)
{
    auto user = BVMUser::bvUser(3);
    // A negative count is not passed on to callers: -4 comes back as 0 and leaves a log line,
    // while 4 is returned unchanged.
    user->setGameCount(-4);
    EXPECT_EQ(user->gameCount(), 0);
    EXPECT_TRUE(logged("negative game count read as 0"));
    user->setGameCount(4);
    EXPECT_EQ(user->gameCount(), 4);
}

TEST_F(ModelTest, RelationWeights)
{
    auto user = BVMUser::bvUser(3);
    // Relation codes are not in order of weight: code 1 weighs most with 4, then 3, 2 and 4 follow
    // with 3, 2 and 1, so sorting by the raw code would give another order.
    for (auto [rel, weight] : std::initializer_list<std::pair<int32_t, int32_t>>{{0, 0}, {1, 4}, {2, 2}, {3, 3}, {4, 1}}) {
        user->setRelation(rel);
        EXPECT_EQ(user->relationWeighted(), weight) << rel;
    }
    // The loop ended on relation 4, so this checks that code.
    EXPECT_TRUE(user->isEnemy());
}
