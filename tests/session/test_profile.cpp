// Balance, profile load and save, top stars and the server's user pushes of a signed-in
// session.

#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVCommon;
using Common::BVData;
using Common::BVError;
using Models::BVMUser;
using Models::BVMUserPtr;
using Modules::BVSession;

// The data model's own user of a client.
BVMUserPtr ownUser(BVSessionClient& c)
{
    // Looking up the user needs the client's runtime to be the current one. The scope lasts until
    // the return, so callers need not open their own.
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    return BVMUser::bvUser(c.m_session->id());
}

// Each test gets its own peer and a client already signed in as a guest. Events from the sign-in
// are cleared at the end of SetUp, so what a test finds in the recorder happened after it.
class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_client = std::make_unique<BVSessionClient>(&m_peer);
        ASSERT_TRUE(m_client->signInGuest());
        ASSERT_TRUE(m_client->settle());
        m_client->m_events->clear();
    }

    BVSession& s() { return *m_client->m_session; }
    BVMUserPtr own() { return ownUser(*m_client); }
    BVSessionClient& c() { return *m_client; }
    BVEventRecorder& events() { return *m_client->m_events; }
    // True when the session's machine runs no path. Several reactions depend on this: the same
    // error is handled differently inside a path and outside one.
    bool idle() { return !s().machine()->pathIsRun(); }

    // Pushes a command and runs the pass that takes it.
    void push(const std::string& path, const std::string& payload)
    {
        // An ASSERT in a helper leaves the helper but not the test that called it. The failure is
        // still recorded, and the test goes on with its own checks.
        ASSERT_TRUE(m_peer.push(path, payload));
        ASSERT_TRUE(c().takeFrame());
    }

    // The client is given the peer's address, so the peer is declared first: it exists before
    // SetUp creates the client and is destroyed after it.
    BVPackPeer m_peer;
    std::unique_ptr<BVSessionClient> m_client;
};

TEST_F(Profile, ABalanceQueryAnswersWithTheOldBalanceAndUpdatesLater)
{
    m_peer.respond("/bankerfun/balance_get", [](const BVPackPeer::Command& cmd) {
        return BVPackPeer::ok(cmd, "<user balance=\"" + BVPackPeer::codedBalance(999) + "\"/>");
    });
    int64_t now;
    {
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        // The call returns the balance held at that moment and sends the query in the same step.
        // The caller therefore sees the sign-in value first, and 999 arrives with the answer
        // during the pump below.
        now = s().balance(true);
    }
    EXPECT_EQ(now, BVPackPeer::kBalance);
    EXPECT_TRUE(events().has(BVSession::eventBalanceLoadTry));
    ASSERT_TRUE(c().pump([&] { return events().has(BVSession::eventBalanceUpdate); }));
    EXPECT_EQ(s().balance(), 999);
    EXPECT_EQ(events().last(BVSession::eventBalanceLoad)->error, 0);
    auto sent = m_peer.commands("/bankerfun/balance_get");
    ASSERT_FALSE(sent.empty());
    // The query names the signed-in user by id, 77 for this guest.
    EXPECT_NE(sent.back().text.find("<user id=\"77\"/>"), std::string::npos);
}

TEST_F(Profile, ABalancePushTellsWhetherTheBalanceGrew)
{
    struct Case {
        int64_t balance;
        bool grew;
    };
    // Each push is compared with the balance before it, so the order matters. From the sign-in
    // value it drops by one (not grown), repeats (equal is not grown), rises by one (grown), then
    // rises by 5000000001. The last step is beyond 32 bits and would be cut short by a narrower
    // type.
    const Case cases[] = {{BVPackPeer::kBalance - 1, false}, {BVPackPeer::kBalance - 1, false},
                          {BVPackPeer::kBalance, true}, {BVPackPeer::kBalance + 5000000000, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.balance);
        events().clear();
        push("/bankerfun/balance_update", "<user balance=\"" + BVPackPeer::codedBalance(k.balance) + "\"/>");
        ASSERT_TRUE(events().has(BVSession::eventBalanceUpdate2));
        EXPECT_EQ(s().balance(), k.balance);
        EXPECT_TRUE(events().has(BVSession::eventBalanceUpdate));
        // Growth is told by whether the event carries data at all, not by a value inside it. The
        // plain update event is sent in all four cases, even when the amount stays the same.
        EXPECT_EQ(events().last(BVSession::eventBalanceUpdate2)->data != nullptr, k.grew);
    }
    EXPECT_TRUE(s().isValid());
}

TEST_F(Profile, StatusRatingAndAvatarPushes)
{
    push("/lobby/status", "<status id=\"5\" code=\"vip\"/>");
    // The push must reach two places, the session's own copy and the user in the data model; the
    // avatar pushes below are checked in the same two.
    EXPECT_EQ(s().status(), 5);
    EXPECT_EQ(own()->status(), 5);
    EXPECT_TRUE(events().has(BVSession::eventStatusUpdate));

    push("/gamer/stat_rating_update", "<user game_id=\"1\" result=\"1\" rating_user=\"300\"/>");
    EXPECT_TRUE(events().has(BVSession::eventRatingUpdate));

    for (const char* path : {"/lobby/avatar_refresh", "/lobby/changeavatar"}) {
        SCOPED_TRACE(path);
        events().clear();
        // The two paths get different numbers, so the second pass cannot succeed on what the first
        // one left behind. The second path runs last and leaves 21, which the check after the loop
        // relies on.
        int32_t avatar = std::string(path) == "/lobby/changeavatar" ? 21 : 12;
        push(path, "<ok><user avatar=\"" + std::to_string(avatar) + "\"/></ok>");
        EXPECT_EQ(s().avatar(), avatar);
        EXPECT_EQ(own()->avatar(), avatar);
        EXPECT_TRUE(events().has(BVSession::eventAvatarRefresh));
    }
    // Without an avatar the refresh is still announced, and nothing changes.
    events().clear();
    push("/lobby/avatar_refresh", "");
    EXPECT_EQ(s().avatar(), 21);
    EXPECT_TRUE(events().has(BVSession::eventAvatarRefresh));

    push("/gamer/top_update", "<top game=\"1\"/>");
    EXPECT_TRUE(s().isValid());
}

TEST(ProfilePushes, APushCarryingAnErrorIsALostSession)
{
    for (const char* path : {"/bankerfun/balance_update", "/lobby/status", "/gamer/stat_rating_update",
                             "/lobby/avatar_refresh", "/gamer/top_update"}) {
        SCOPED_TRACE(path);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        // The raw send is used because the error attribute has to stand on the command element
        // itself, whereas push takes just a path and the payload inside it.
        ASSERT_TRUE(peer.send(std::string("<cmd_stc path=\"") + path + "\" error=\"9\"/>"));
        // Being closed is not enough to wait for: the path that ends the session must have
        // finished too before its results are read.
        ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
        EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
        // Losing the session also clears the balance it held.
        EXPECT_EQ(c.m_session->balance(), 0);
    }
}

TEST(ProfilePushes, PushesWhileAPathRunsAreIgnored)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    // Holding the wake command keeps the wake path running for as long as the test needs, so the
    // pushes below surely arrive in the middle of it.
    peer.holdPath("/session/user/wake");
    c.appEvent(BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/wake").empty(); }));
    c.m_events->clear();
    ASSERT_TRUE(peer.push("/lobby/status", "<status id=\"9\"/>"));
    // The second push carries an error that would end the session if no path were running, as the
    // test above shows.
    ASSERT_TRUE(peer.send("<cmd_stc path=\"/lobby/status\" error=\"9\"/>"));
    // The client must have read both pushes before the checks that nothing happened; otherwise
    // they would pass merely because the pushes had not arrived.
    ASSERT_TRUE(c.readThrough(peer));
    EXPECT_FALSE(c.m_events->has(BVSession::eventStatusUpdate));
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
    EXPECT_NE(c.m_session->status(), 9);
    // Answering the recorded wake by hand lets the path finish. The session then becomes valid, so
    // the error pushed meanwhile was not just put off until the end of the path.
    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/session/user/wake")[0])));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
}

TEST(ProfilePushes, AHeldCommandIsAnsweredOnceWhenReleasedAndLaterOnesAtOnce)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    // answerHeld returns how many commands it answered, so zero means there was nothing waiting.
    EXPECT_EQ(peer.answerHeld("/session/user/wake"), 0u) << "nothing held yet";
    peer.holdPath("/session/user/wake");
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    c.appEvent(BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/wake").empty(); }));
    EXPECT_TRUE(c.m_session->machine()->pathIsRun()) << "the held wake is still waiting";
    // Releasing the path does two things: it answers the waiting command and ends the hold. The
    // second call therefore finds nothing, and the later wake completes without help.
    EXPECT_EQ(peer.answerHeld("/session/user/wake"), 1u);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_EQ(peer.answerHeld("/session/user/wake"), 0u) << "a held command is answered once";
    // The path is no longer held: the next wake is answered as it comes.
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    c.appEvent(BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
    // Two wakes in all: the held one was not sent again while it waited.
    EXPECT_EQ(peer.commands("/session/user/wake").size(), 2u);
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
}

TEST_F(Profile, AProfileLoadTakesTheAnswer)
{
    // Login, password and nick travel URL-encoded inside the attributes, so the Cyrillic letters,
    // the space and the ampersand must be decoded before they are stored. The remaining values are
    // plain.
    std::string user = "<user register=\"2019-05-06 07:08:09\" login=\"" + BVCommon::urlEncode("игрок") +
                       "\" password=\"" + BVCommon::urlEncode("Pr0file!") + "\" nick=\"" +
                       BVCommon::urlEncode("Ник & Co") +
                       "\" gender=\"2\" birthday=\"1999-12-31\" avatar=\"4\" color=\"00FF00\" status=\"3\""
                       " rating=\"600\" language=\"1\" country=\"8\" place_language=\"5\" place_country=\"6\""
                       " place_city=\"44\" place_city_en=\"Tver\"/>";
    m_peer.respond("/session/user/profile/common/load",
                   [user](const BVPackPeer::Command& cmd) { return BVPackPeer::ok(cmd, user); });
    {
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        ASSERT_TRUE(s().profileLoad());
    }
    ASSERT_TRUE(c().pump([&] { return events().has(BVSession::eventProfileUpdate); }));
    EXPECT_EQ(events().last(BVSession::eventProfileLoad)->error, 0);
    EXPECT_EQ(s().regdate(), "2019-05-06 07:08:09");
    // The time is the second half of the registration date, split off at the space.
    EXPECT_EQ(s().regtime(), "07:08:09");
    EXPECT_EQ(s().login(), "игрок");
    EXPECT_EQ(s().password(), "Pr0file!");
    EXPECT_EQ(s().nick(), "Ник & Co");
    EXPECT_EQ(s().gender(), 2);
    EXPECT_EQ(s().avatar(), 4);
    EXPECT_EQ(s().rating(), 600);
    // The session's local city and country come from place_city and place_country, not from the
    // country attribute, which is 8 here.
    EXPECT_EQ(s().localCity(), 44);
    EXPECT_EQ(s().localCountry(), 6);
    // The own user takes the same answer, with the place in its geo fields.
    auto me = own();
    EXPECT_EQ(me->login(), "игрок");
    EXPECT_EQ(me->password(), "Pr0file!");
    EXPECT_EQ(me->nick(), "Ник & Co");
    // The expected value goes through the same conversion as the stored one, so the check does not
    // depend on the time zone of the machine.
    EXPECT_EQ(me->enterFirst(), BVCommon::localDateTime("2019-05-06 07:08:09"));
    EXPECT_EQ(me->gender(), 2);
    EXPECT_EQ(me->birthday(), "1999-12-31");
    EXPECT_EQ(me->avatar(), 4);
    EXPECT_EQ(me->color(), "00FF00");
    EXPECT_EQ(me->status(), 3);
    EXPECT_EQ(me->rating(), 600);
    EXPECT_EQ(me->language(), 1);
    EXPECT_EQ(me->languageGeo(), 5);
    // The answer holds two countries, and they must not be mixed up: country gives 8,
    // place_country gives the geo value 6. The two languages, 1 and 5, are separated in the same
    // way.
    EXPECT_EQ(me->country(), 8);
    EXPECT_EQ(me->countryGeo(), 6);
    // One attribute, place_city, fills both fields: as text in city and as a number in cityGeo.
    EXPECT_EQ(me->city(), "44");
    EXPECT_EQ(me->cityGeo(), 44);
    EXPECT_EQ(me->cityGeoName(), "Tver"); // the interface language is not Russian
    EXPECT_TRUE(me->online());
    auto sent = m_peer.commands("/session/user/profile/common/load");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, "cmd_ctp");
    // The load goes over the socket although it is a proxy command.
    EXPECT_FALSE(sent[0].http);
    EXPECT_NE(c().log().find("profile load ok"), std::string::npos);
    EXPECT_EQ(c().log().find("Pr0file!"), std::string::npos);
}

TEST_F(Profile, AProfileLoadRefusedOutsideAPathEndsTheSession)
{
    m_peer.respond("/session/user/profile/common/load",
                   [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 12); });
    {
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        ASSERT_TRUE(s().profileLoad());
    }
    ASSERT_TRUE(c().pump([&] { return !s().isOpen() && idle(); }));
    // The load event keeps the server's code 12, while the lost event that follows carries the
    // session's own error. A listener that needs the cause has to read the first one.
    EXPECT_EQ(events().last(BVSession::eventProfileLoad)->error, 12);
    EXPECT_EQ(events().last(BVSession::eventLost)->error, BVError::errorSessionLost);
    Common::BVRuntime::Scope scope(c().m_rt.runtime());
    EXPECT_FALSE(s().profileLoad()); // nobody is logged on
}

TEST_F(Profile, AProfileSaveSendsTheGivenValuesAndTheOwnUsersForTheRest)
{
    // An accepted save changes the own user, so every case starts from the same one.
    auto reset = [this] {
        // The color is reset to empty on purpose: with neither a given color nor one in the own
        // user, the save sends FFFFFF, which two of the cases expect.
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        auto me = own();
        me->setLogin(std::string("owner"));
        me->setPassword(std::string("0wnPass!"));
        me->setNick(std::string("Owner"));
        me->setGender(2);
        me->setBirthday(std::string("1990-01-01"));
        me->setLanguage(3);
        me->setCountry(4);
        me->setAvatar(5);
        me->setColor(std::string(""));
    };

    using O = std::optional<std::string>;
    // An absent text means "keep the own user's value", and the numbers have values with the same
    // meaning. Gender, language and country use 0 for it, but avatar uses -1, because 0 is a real
    // avatar and is sent as such in the second case.
    struct Case {
        const char* name;
        O login, password, nick;
        int32_t gender;
        O birthday;
        int32_t language, country, avatar;
        O color;
        // What goes out, in this order; the first three URL-encoded.
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"only a nick", {}, {}, O("Nick"), 0, {}, 0, 0, -1, {},
         {"owner", "0wnPass!", "Nick", "2", "1990-01-01", "3", "4", "5", "FFFFFF"}},
        {"everything", O("игрок"), O("N3w Pass"), O("Ник"), 1, O("2001-02-03"), 7, 8, 0, O("ABCDEF"),
         {"игрок", "N3w Pass", "Ник", "1", "2001-02-03", "7", "8", "0", "ABCDEF"}},
        {"out-of-range numbers", {}, {}, {}, 4, {}, -1, 0, -2, {},
         {"owner", "0wnPass!", "Owner", "2", "1990-01-01", "3", "4", "5", "FFFFFF"}},
    };
    const char* names[] = {"login", "password", "nick", "gender", "birthday", "language", "country", "avatar", "color"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        // The peer keeps the commands of earlier cases, so the wait is for the count to grow.
        // Waiting for the list to be non-empty would end at once in the second case and read the
        // wrong command.
        size_t before = m_peer.commands("/session/user/profile/common/save").size();
        {
            Common::BVRuntime::Scope scope(c().m_rt.runtime());
            ASSERT_TRUE(s().profileSave(k.login, k.password, k.nick, k.gender, k.birthday, k.language, k.country,
                                        k.avatar, k.color));
        }
        ASSERT_TRUE(c().pump([&] { return m_peer.commands("/session/user/profile/common/save").size() > before; }));
        auto sent = m_peer.commands("/session/user/profile/common/save").back();
        EXPECT_EQ(sent.kind, "cmd_ctp");
        EXPECT_FALSE(sent.http);
        ASSERT_EQ(sent.attrs.size(), 9u);
        // The position is checked along with the name, so a reordering of the attributes fails
        // here even when the values are right. The first three values are compared in encoded
        // form.
        for (size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(sent.attrs[i].first, names[i]);
            EXPECT_EQ(sent.attrs[i].second, i < 3 ? BVCommon::urlEncode(k.want[i]) : k.want[i]) << names[i];
        }
        // An accepted save writes into the own user when its answer comes. Without settling here,
        // that could happen after the next reset and change its starting values.
        ASSERT_TRUE(c().settle());
    }
}

TEST_F(Profile, AProfileSaveRefusesBadArguments)
{
    using O = std::optional<std::string>;
    struct Case {
        const char* name;
        O login, password, nick;
        bool accepted;
    };
    // The login needs three letters, counted as letters and not bytes: the two Cyrillic ones take
    // four bytes and are still refused. An empty password or nick is refused, while an absent one
    // is fine and is filled from the own user.
    const Case cases[] = {
        {"a two-letter login", O("ab"), {}, {}, false},
        {"a two-letter Cyrillic login", O("аб"), {}, {}, false},
        {"a three-letter Cyrillic login", O("абв"), {}, {}, true},
        {"an empty password", {}, O(""), {}, false},
        {"an empty nick", {}, {}, O(""), false},
        {"nothing given", {}, {}, {}, true},
    };
    Common::BVRuntime::Scope scope(c().m_rt.runtime());
    for (const auto& k : cases)
        EXPECT_EQ(s().profileSave(k.login, k.password, k.nick, 0, {}, 0, 0, -1, {}), k.accepted) << k.name;
}

TEST_F(Profile, AnAcceptedSaveKeepsWhatWasSentARefusedOneNothing)
{
    // The peer answers with error 3 until the handler is taken away below, so one test covers both
    // outcomes on the same session.
    m_peer.respond("/session/user/profile/common/save",
                   [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 3); });
    {
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        ASSERT_TRUE(s().profileSave(std::string("refused"), std::string("R3fused!"), std::string("Refused"), 0, {}, 0,
                                    0, -1, {}));
    }
    ASSERT_TRUE(c().pump([&] { return events().has(BVSession::eventProfileSave); }));
    EXPECT_EQ(events().last(BVSession::eventProfileSave)->error, 3);
    // The update event is sent for a refused save as well, with the same error, so its arrival
    // alone does not mean that the profile changed.
    EXPECT_EQ(events().last(BVSession::eventProfileUpdate)->error, 3);
    EXPECT_NE(s().login(), "refused");
    EXPECT_NE(own()->login(), "refused");
    EXPECT_TRUE(s().isValid()); // a refused save does not end the session

    events().clear();
    // A null handler removes the scripted answer, and the peer accepts the command again.
    m_peer.respond("/session/user/profile/common/save", nullptr);
    {
        Common::BVRuntime::Scope scope(c().m_rt.runtime());
        ASSERT_TRUE(s().profileSave(std::string("saved & co"), std::string("S4ved!"), std::string("Сохранён"), 3, {},
                                    0, 0, 9, {}));
    }
    ASSERT_TRUE(c().pump([&] { return events().has(BVSession::eventProfileSave); }));
    EXPECT_EQ(events().last(BVSession::eventProfileSave)->error, 0);
    EXPECT_EQ(s().login(), "saved & co");
    // The password kept is the one typed, not the encoded form that was sent.
    EXPECT_EQ(s().password(), "S4ved!");
    EXPECT_EQ(s().nick(), "Сохранён");
    auto me = own();
    EXPECT_EQ(me->login(), "saved & co");
    EXPECT_EQ(me->password(), "S4ved!");
    EXPECT_EQ(me->nick(), "Сохранён");
    // Gender 3 is accepted and kept, whereas 4 in the save test above counted as not given.
    EXPECT_EQ(me->gender(), 3);
    EXPECT_EQ(me->avatar(), 9);
    std::string log = c().log();
    EXPECT_EQ(log.find("S4ved!"), std::string::npos);
    EXPECT_EQ(log.find("R3fused!"), std::string::npos);
    // The encoded form is searched for as well, because the password leaves in that form and a
    // trace of the sent command would contain it.
    EXPECT_EQ(log.find(BVCommon::urlEncode("S4ved!")), std::string::npos);
}

TEST(ProfileOutside, AProfileSaveNeedsASignedInUser)
{
    BVSessionClient c;
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    // The nick alone would be a good argument for a signed-in user, so the refusal comes from the
    // missing sign-in. No peer is needed, as the call returns at once.
    EXPECT_FALSE(c.m_session->profileSave({}, {}, std::string("Nick"), 0, {}, 0, 0, -1, {}));
}

TEST(ProfileOutside, TheTopStarsOfASignInReachTheOwnUser)
{
    BVPackPeer peer;
    // The answer has to be in place before the sign-in, since the query goes out as part of it.
    peer.respond("/gamer/top_stars", [](const BVPackPeer::Command& cmd) {
        return BVPackPeer::ok(cmd, "<games><game id=\"1\" silver=\"1:10\" gold=\"1:20\" top=\"4\"/>"
                                   "<game id=\"2\" silver=\"1:5\"/></games>");
    });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    auto me = ownUser(c);
    // Each pair reads as key and count, so "1:10" is stored as 10 under key 1. The lookup with
    // at() throws when the key is missing, which also fails the test.
    EXPECT_EQ(me->stat(1)->m_silver.at(1), 10);
    EXPECT_EQ(me->stat(1)->m_gold.at(1), 20);
    EXPECT_EQ(me->stat(1)->m_top, "4");
    EXPECT_EQ(me->stat(2)->m_silver.at(1), 5);
    auto sent = peer.commands("/gamer/top_stars");
    ASSERT_EQ(sent.size(), 1u);
    // The sign-in sends a single query with game 0, and its answer covers both games.
    EXPECT_NE(sent[0].text.find("<top game=\"0\"/>"), std::string::npos);
    EXPECT_NE(c.log().find("top stars query ok = 2 games loaded"), std::string::npos);
}

TEST(ProfileOutside, ABalanceErrorFailsAWakeButOutsideAPathEndsTheSession)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    peer.respond("/bankerfun/balance_get", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 6); });
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    c.m_events->clear();
    c.appEvent(BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventBalanceLoad)->error, 6);
    // Inside the wake path the balance error fails the wake. Load keeps the server's 6, while wake
    // and expire carry the wake error, and no lost event is sent, although the session ends closed
    // all the same.
    EXPECT_EQ(c.m_events->last(BVSession::eventWake)->error, BVError::errorSessionWake);
    EXPECT_EQ(c.m_events->last(BVSession::eventExpire)->error, BVError::errorSessionWake);
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));

    // The scripted error is lifted for the second sign-in and put back after it has settled, so
    // that the next failing balance query is the one made outside a path.
    peer.respond("/bankerfun/balance_get", nullptr);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    peer.respond("/bankerfun/balance_get", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 6); });
    c.m_events->clear();
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        c.m_session->balance(true);
    }
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
    // The same error 6 now takes the other way: with no path to fail, the session itself is
    // reported as lost.
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
}

TEST(ProfileOutside, SetRatingGivesTheLevelAndTellsTheOwnUser)
{
    BVSessionClient c;
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    c.m_session->setRating(250); // nobody signed in: no own user to tell
    EXPECT_EQ(c.m_session->level(), 2);
    // Setting the id alone is enough to give the session an own user; no sign-in or peer is
    // involved.
    c.m_session->idSet(77);
    c.m_session->setRating(250);
    // The level follows from the rating, 250 giving 2 with and without a user. What the id adds is
    // that the rating is passed on to the user in the data model.
    EXPECT_EQ(c.m_session->level(), 2);
    EXPECT_EQ(BVMUser::bvUser(77)->rating(), 250);
}

} // namespace
} // namespace BV::Test
