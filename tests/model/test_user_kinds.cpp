/*
 * Checks how a user model decides whether each kind of its data is fresh, expired or never loaded,
 * and how models are shared by id within one client. Setters stamp their kind with the current
 * time, and isValid and isExpire compare that stamp with the kind's life. The life depends on
 * whether the model belongs to the client's own user, which is settled when the model is created,
 * so host->user has to be set before the first bvUser call for an id. The group kinds, short and
 * common, also rely on a flag for their first load.
 */
#include "model/users/BVMUser.h"
#include "tests/model/BVModelFixture.h"

#include <functional>

using namespace BV::Models;
using BV::Test::ModelTest;

namespace {

using Stamp = std::function<void(BVMUser&)>;

// The values do not matter; the setters are called for the time stamps they leave. The flag for
// the first load is left alone on purpose, so a test can have stamped members with or without it.
void stampShortMembers(BVMUser& u)
{
    u.setNick("n");
    u.setGameCount(1);
    u.setStatCount(1);
    u.setPhotoCount(1);
    u.setGiftCount(1);
    u.setAwardCount(1);
}

void stampCommonMembers(BVMUser& u)
{
    u.setNick("n");
    u.setStatus(1);
    u.setAvatar(2);
    u.setGender(1);
    u.setOnline(true);
    u.setBirthday("2000-01-01");
    u.setCountry(1);
    u.setCountryGeo(1);
    u.setCityGeo(1);
    u.setLanguage(1);
    u.setLanguageGeo(1);
    u.setProjectAuth(1);
    u.setRating(1);
    u.setEnterFirst("2020-01-01");
    u.setEnterLast("2026-01-01");
}

} // namespace

TEST_F(ModelTest, FreshnessAtTheEdgesOfEachLife)
{
    // One stamp and one question asked a given time later. Valid and expire are stated separately
    // because they are not opposites: several rows expect both to be false.
    struct Case {
        const char* what;
        bool own;
        Stamp stamp;
        int32_t kind;
        int64_t at; // ms after the stamp
        bool valid;
        bool expire;
    };
    const Stamp nick = [](BVMUser& u) { u.setNick("n"); };
    const Stamp awards = [](BVMUser& u) { u.setAwardList({}); };
    const Stamp location = [](BVMUser& u) { u.setLocation("durak2_podkidnoy.1.2"); };
    const Stamp avatar = [](BVMUser& u) { u.setAvatar(5); };
    const Stamp shortAll = [](BVMUser& u) {
        stampShortMembers(u);
        u.firstShortLoaded = true;
    };
    const Stamp shortNoFlag = stampShortMembers;
    const Stamp commonAll = [](BVMUser& u) {
        stampCommonMembers(u);
        u.firstCommonLoaded = true;
    };
    // Sets the load flag without stamping any member, the reverse of the stamps without a flag.
    const Stamp flagOnly = [](BVMUser& u) { u.firstShortLoaded = true; };
    // The ends of life differ by kind: nick and avatar are stale at exactly 300000 ms, while the
    // award list and location still count at their last millisecond, 300000 and 10000. With a life
    // of 0 this decides everything: an own nick is never fresh, but an own award list is valid at
    // its very stamp. The short kind does not report expiry in any row.
    const Case cases[] = {
        {"nick, last fresh ms", false, nick, BVMUser::dataNick, 299999, true, false},
        {"nick, end of life", false, nick, BVMUser::dataNick, 300000, false, true},
        {"award list, end of life inclusive", false, awards, BVMUser::dataAwardList, 300000, true, false},
        {"award list, past the end", false, awards, BVMUser::dataAwardList, 300001, false, true},
        {"location, end inclusive", false, location, BVMUser::dataLocation, 10000, true, false},
        {"location, past the end", false, location, BVMUser::dataLocation, 10001, false, true},
        {"own nick, never fresh", true, nick, BVMUser::dataNick, 0, false, true},
        {"own award list, at its stamp", true, awards, BVMUser::dataAwardList, 0, true, false},
        {"own award list, one ms later", true, awards, BVMUser::dataAwardList, 1, false, true},
        {"own avatar, last fresh ms", true, avatar, BVMUser::dataAvatar, 299999, true, false},
        {"own avatar, end of life", true, avatar, BVMUser::dataAvatar, 300000, false, true},
        {"own short, loaded once: for ever", true, flagOnly, BVMUser::dataShort, 900000000, true, false},
        {"own short, members stamped, never loaded", true, shortNoFlag, BVMUser::dataShort, 0, false, false},
        {"short without its first load", false, shortNoFlag, BVMUser::dataShort, 0, false, false},
        {"short, members inclusive", false, shortAll, BVMUser::dataShort, 300000, true, false},
        {"short, past a member's life", false, shortAll, BVMUser::dataShort, 300001, false, false},
        {"short, loaded but members never stamped", false, flagOnly, BVMUser::dataShort, 0, false, false},
        {"common of a non-contact", false, commonAll, BVMUser::dataCommon, 299999, true, false},
    };
    int32_t id = 100;
    for (const auto& c : cases) {
        // A new id per row gives a new model, so no stamp from an earlier row can leak in.
        ++id;
        // This has to come before bvUser, since the model takes its lives from the client's user
        // when it is built. The ids start at 101, so user 1 is a stranger to every row that is not
        // its own.
        host->user = c.own ? id : 1;
        auto user = BVMUser::bvUser(id);
        const int64_t t = now();
        c.stamp(*user);
        EXPECT_EQ(user->isValid(c.kind, t + c.at), c.valid) << c.what;
        EXPECT_EQ(user->isExpire(c.kind, t + c.at), c.expire) << c.what;
    }
}

TEST_F(ModelTest, NewUserIsStaleInEveryKind)
{
    auto user = BVMUser::bvUser(7);
    for (int32_t k = 0; k < BVMUser::dataCount; ++k) {
        // These kinds start with a stamp of 0 instead of the mark for never loaded, so isFirst is
        // false for them although nothing has arrived. They are neither valid nor expired either
        // way.
        const bool zeroStamp = k == 0 || k == BVMUser::dataLogin || (k >= BVMUser::dataShort && k <= BVMUser::dataPersonal);
        EXPECT_FALSE(user->isValid(k)) << k;
        EXPECT_EQ(user->isFirst(k), !zeroStamp) << k;
        EXPECT_FALSE(user->isExpire(k)) << k;
    }
    // Numbers that are no kind are answered as not fresh, and 52 is checked to leave a log line.
    EXPECT_FALSE(user->isValid(52));
    EXPECT_FALSE(user->isValid(-1));
    EXPECT_TRUE(logged("freshness of unknown kind 52"));
}

TEST_F(ModelTest, OwnLifeIsFixedAtConstruction)
{
    host->user = 9;
    auto own = BVMUser::bvUser(9);
    host->user = 10;
    // The life stays at 0 after the client's user has changed to 10, whereas isMe and isSelf below
    // ask for the current user and turn false.
    EXPECT_EQ(own->life(BVMUser::dataNick), 0);
    EXPECT_FALSE(own->isMe());
    EXPECT_FALSE(own->isSelf());
    EXPECT_EQ(BVMUser::bvUser(10)->life(BVMUser::dataNick), 0);
    EXPECT_EQ(BVMUser::bvUser(11)->life(BVMUser::dataNick), 300000);
    EXPECT_EQ(BVMUser::bvUser(11)->life(BVMUser::dataLocation), 10000);
    EXPECT_TRUE(BVMUser::bvMe()->isSelf());
}

TEST_F(ModelTest, ExpiryOperationsDropTheirStamps)
{
    auto user = BVMUser::bvUser(7);
    user->avatarExpire();
    // Dropping a stamp sets it to 0, which is a state of its own: not valid, yet neither expired
    // nor first.
    EXPECT_EQ(user->updated(BVMUser::dataAvatarImage), 0);
    EXPECT_FALSE(user->isExpire(BVMUser::dataAvatarImage));
    EXPECT_FALSE(user->isFirst(BVMUser::dataAvatarImage));
    // An empty statistic still counts as loaded, so there is a fresh stamp for giftExpire to drop.
    user->setGiftStat({});
    EXPECT_TRUE(user->isValid(BVMUser::dataGiftStat));
    user->giftExpire();
    EXPECT_FALSE(user->isValid(BVMUser::dataGiftStat));
}

TEST_F(ModelTest, OneModelPerIdPerClient)
{
    auto a = BVMUser::bvUser(5);
    EXPECT_EQ(BVMUser::bvUser(5), a);
    // Without an id each call builds a separate model with id 0, and it is not entered in the
    // client's table.
    auto detached = BVMUser::bvUser();
    EXPECT_NE(detached, BVMUser::bvUser());
    EXPECT_EQ(detached->id(), 0);
    EXPECT_EQ(BVModelCache::current()->userFind(0), nullptr);
    EXPECT_EQ(a->storage(), storage);
    {
        // Another client on this thread has its own table.
        BV::Test::BVTestRuntime other;
        // While the inner runtime exists it is the current client, so user 5 is unknown there and
        // a different model is made. When the block ends the first client is current again and its
        // own model is found.
        EXPECT_EQ(BVModelCache::current()->userFind(5), nullptr);
        EXPECT_NE(BVMUser::bvUser(5), a);
    }
    EXPECT_EQ(BVMUser::bvUser(5), a);
}

TEST_F(ModelTest, AvatarNumberStampsAndResetsThePicture)
{
    auto user = BVMUser::bvUser(7);
    // A new avatar number makes the number itself fresh but the old picture outdated, so one stamp
    // is set and the other dropped.
    user->setAvatar(3);
    EXPECT_TRUE(user->isValid(BVMUser::dataAvatar));
    EXPECT_EQ(user->updated(BVMUser::dataAvatarImage), 0) << "no fresh picture: its stamp is dropped";
    EXPECT_EQ(user->avatar(), 3);
    EXPECT_TRUE(logged("avatar is changing user id=7"));
    user->setIgnore(true);
    EXPECT_TRUE(user->ignore());
    EXPECT_TRUE(logged("ignore"));
}
