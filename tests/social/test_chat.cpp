// Chat rooms against the scripted service: entering, members, messages, invitations, the
// history across room objects, and what a room ignores.

#include "core/BVCommon.h"
#include "social/BVSocialText.h"
#include "social/chat/BVChat.h"
#include "tests/social/BVSocialFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;
using M = BVChatMessage;

namespace {

// One client, user 201, with the room "lobby" opened but not yet entered, and a recorder on that
// room's event. Most tests call entered() first, then push service commands through the peer and
// compare what the recorder received.
class ChatTest : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVSocialClient a{201, hub};
    std::shared_ptr<BVChat> chat;
    std::shared_ptr<BVMessageRecorder<M>> seen;

    void SetUp() override
    {
        ASSERT_TRUE(a.signIn());
        a.with([&] {
            chat = BVChat::chat("lobby", "");
            seen = std::make_shared<BVMessageRecorder<M>>();
            seen->create();
            seen->listen(chat->eventName());
        });
    }
    void TearDown() override
    {
        a.with([&] {
            chat->destroy();
            seen->destroy();
            // Message history is kept outside the room objects, so it would reach the next test if
            // it were not cleared here.
            BVChat::historyClear();
        });
    }
    bool pump(const std::function<bool()>& pred) { return pumpAll({&a}, pred); }
    // Sends the request and pumps until membership is confirmed, as entering takes a round trip to
    // the service.
    bool entered()
    {
        a.with([&] { chat->enter(); });
        return pump([&] { return chat->isEnter(); });
    }
    // A push of the service to this client, and its handling.
    bool push(const std::string& path, const std::string& payload, size_t expectPosts)
    {
        // Counted before the push, so a message handled quickly is still seen as new. The wait
        // accepts more posts than expected, and tests that need an exact number compare the size
        // themselves. With expectPosts at 0 nothing is waited for.
        const size_t before = seen->m_messages.size();
        a.peer.push(path, payload);
        return pump([&] { return seen->m_messages.size() >= before + expectPosts; }) || expectPosts == 0;
    }
};

// A wait for what never comes ends at its limit of the client's time, with the session still
// up (a wait that ran on in real time moved the clock past the ping time-out and lost it).
TEST_F(ChatTest, AWaitForWhatNeverComesEndsAtItsClientTimeWithTheSessionUp)
{
    // The limit is measured on the client's own clock: 5000 for the wait, with 100 of slack for
    // the last step.
    const int64_t start = a.client.m_rt.now();
    EXPECT_FALSE(pumpAll({&a}, [] { return false; }, "nothing", 5000));
    EXPECT_LE(a.client.m_rt.now() - start, 5100) << "the clock ran past the wait's limit";
    EXPECT_TRUE(a.client.roundTrip(a.peer)) << "the session was lost";
    EXPECT_TRUE(entered());
}

TEST_F(ChatTest, EnterLoadsMembersAndPostsEnter)
{
    {
        // User 300 joins directly through the relay before the client enters, so the client must
        // learn of this member from the loaded list.
        std::lock_guard<std::mutex> lock(hub->mutex);
        BVChatRelay::Reply r = hub->relay.request(300, "/chat/user_add",
                                                  R"(<cmd_cts><room id="lobby" password="" user_id="300"/></cmd_cts>)");
        ASSERT_EQ(r.error, 0);
    }
    ASSERT_TRUE(entered());
    EXPECT_TRUE(chat->isInfo());
    // The whole list is compared: loading the members posts nothing for each of them, just the one
    // enter message.
    ASSERT_EQ(seen->types(), std::vector<int32_t>{M::typeEnter});
    EXPECT_EQ(seen->m_errors.front(), 0);
    EXPECT_TRUE(chat->user(201));
    EXPECT_TRUE(chat->user(300));
    auto cmd = a.peer.commands("/chat/user_add");
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_NE(cmd[0].text.find(R"(<room id="lobby" password="" user_id="201"/>)"), std::string::npos) << cmd[0].text;
}

TEST_F(ChatTest, SecondRoomNameIsRefusedWhileOneIsOpen)
{
    a.with([&] {
        // An open room keeps its name until it is closed; the refused call leaves "lobby"
        // untouched.
        EXPECT_FALSE(chat->open("other", ""));
        EXPECT_EQ(chat->name(), "lobby");
        EXPECT_TRUE(chat->open("lobby", "")); // the same name only resets the flags
    });
}

// Sending needs membership, so the same kind of message fails before entering and works after it.
// A text of 1000 characters is cut to 768, and the copy that comes back from the service shows the
// cut length.
TEST_F(ChatTest, SendBeforeMembershipFailsAndLongTextIsCut)
{
    a.with([&] { EXPECT_FALSE(chat->send(M::bvMessage("lobby", M::typeRoomMessage, "", "hi"))); });
    ASSERT_TRUE(entered());
    const std::string longText(1000, 'x');
    a.with([&] { ASSERT_TRUE(chat->send(M::bvMessage("lobby", M::typeRoomMessage, "", longText))); });
    ASSERT_TRUE(pump([&] { return seen->count(M::typeRoomMessage) == 1; }));
    auto got = seen->m_messages.back();
    EXPECT_EQ(got->m_text, std::string(768, 'x'));
    EXPECT_EQ(got->m_sender->id(), 201);
    const auto sent = a.peer.commands("/chat/room_message").at(0).text;
    EXPECT_NE(sent.find("personal=\"0\" text=\"_lang=en_"), std::string::npos) << sent;
    // Membership is not enough: a type that reports a room event cannot be sent as a message.
    a.with([&] { EXPECT_FALSE(chat->send(M::bvMessage("lobby", M::typeUserAdd, "", "x"))); });
}

TEST_F(ChatTest, ReceivedTextsLoseTheirLanguagePrefix)
{
    ASSERT_TRUE(entered());
    struct Case {
        std::string sent;
        std::string shown;
    };
    // The prefix runs to the underscore after the language, so "_lang=ru_word" leaves "word".
    // Without that underscore just "_lang=" goes and "ru" remains, while a bare "_lang=" stays
    // whole so that the text does not become empty.
    const Case cases[] = {{"_lang=ru_word", "word"}, {"_lang=ru", "ru"}, {"_lang=", "_lang="}, {"plain", "plain"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(push("/chat/room_message",
                         "<message room_id=\"lobby\" user_from_id=\"201\" text=\"" +
                             Common::BVCommon::urlEncode(c.sent) + "\"/>",
                         1))
            << c.sent;
        EXPECT_EQ(seen->m_messages.back()->m_text, c.shown) << c.sent;
    }
}

// The path is built from the handle, room and id of the invitation. The bet is shown in
// hundredths, so 1250 reads 12.5. A tree that does not parse is kept as ordinary text and gets no
// path.
TEST_F(ChatTest, InvitationBecomesAPathAndMalformedTreeStaysRaw)
{
    ASSERT_TRUE(entered());
    const std::string invite = R"(<data><invite handle="durak2_podkidnoy" room="5" id="77" count="3" bet="1250"/></data>)";
    ASSERT_TRUE(push("/chat/room_message",
                     "<message room_id=\"lobby\" user_from_id=\"201\" text=\"" + Common::BVCommon::urlEncode(invite) +
                         "\"/>",
                     1));
    auto m = seen->m_messages.back();
    ASSERT_TRUE(m->m_path);
    EXPECT_EQ(*m->m_path, "/durak2_podkidnoy/5/77");
    EXPECT_NE(m->m_text.find("12.5"), std::string::npos) << m->m_text;
    EXPECT_NE(m->m_text.find("3"), std::string::npos) << m->m_text;

    const std::string broken = "<data><invite handle=";
    ASSERT_TRUE(push("/chat/room_message",
                     "<message room_id=\"lobby\" user_from_id=\"201\" text=\"" + Common::BVCommon::urlEncode(broken) +
                         "\"/>",
                     1));
    EXPECT_EQ(seen->m_messages.back()->m_text, broken);
    EXPECT_FALSE(seen->m_messages.back()->m_path);
}

TEST_F(ChatTest, PushesOfOtherRoomsNonMembersAndKnownMembersPostNothing)
{
    ASSERT_TRUE(entered());
    ASSERT_TRUE(push("/chat/user_add", R"(<user room_id="lobby" id="300"/>)", 1));
    EXPECT_EQ(seen->types().back(), M::typeUserAdd);
    const size_t posted = seen->m_messages.size();
    // None of these may post; the last push is one that does, so all before it were read.
    a.peer.push("/chat/user_add", R"(<user room_id="lobby" id="300"/>)");
    // Dropped because the sender, 999, is not a member; the pushes after it fail on the room, the
    // missing sender and a receiver who is not a member.
    a.peer.push("/chat/room_message", R"(<message room_id="lobby" user_from_id="999" text="x"/>)");
    a.peer.push("/chat/room_message", R"(<message room_id="elsewhere" user_from_id="300" text="x"/>)");
    a.peer.push("/chat/room_message", R"(<message room_id="lobby" text="no sender"/>)");
    a.peer.push("/chat/user_message", R"(<message room_id="lobby" user_from_id="300" user_to_id="999" text="x"/>)");
    a.peer.push("/chat/user_del", R"(<user room_id="lobby" id="300"/>)");
    ASSERT_TRUE(pump([&] { return seen->m_messages.size() > posted; }));
    EXPECT_EQ(seen->types().back(), M::typeUserDel);
    // Exactly one more than before, the departure of 300, so none of the earlier pushes posted
    // anything.
    EXPECT_EQ(seen->m_messages.size(), posted + 1);
    EXPECT_FALSE(chat->user(300));
}

TEST_F(ChatTest, IgnoredSenderVanishes)
{
    ASSERT_TRUE(entered());
    ASSERT_TRUE(push("/chat/user_add", R"(<user room_id="lobby" id="300"/>)", 1));
    // The flag is set on the shared user object, which the room consults when a message arrives;
    // membership does not change.
    a.with([&] { Models::BVMUser::bvUser(300)->setIgnore(true); });
    const size_t posted = seen->m_messages.size();
    a.peer.push("/chat/room_message", R"(<message room_id="lobby" user_from_id="300" text="spam"/>)");
    a.peer.push("/chat/room_gift", R"(<message room_id="lobby" user_from_id="300" text="spam" gift="4"/>)");
    // The own message comes last, so once it is recorded the two ignored ones have already been
    // handled.
    a.peer.push("/chat/room_message", R"(<message room_id="lobby" user_from_id="201" text="mine"/>)");
    ASSERT_TRUE(pump([&] { return seen->m_messages.size() > posted; }));
    EXPECT_EQ(seen->m_messages.size(), posted + 1);
    EXPECT_EQ(seen->m_messages.back()->m_text, "mine");
    // No history line for the ignored ones: only the own message was recorded.
    const std::string log = a.log();
    EXPECT_NE(log.find("text=\"mine\" />#MESSAGE_TAG_END#"), std::string::npos);
    EXPECT_EQ(log.find("sender=\"300\" receiver=\"0\" text=\"spam"), std::string::npos);
}

TEST_F(ChatTest, RoomEnteredAgainShowsItsEarlierMessages)
{
    ASSERT_TRUE(entered());
    ASSERT_TRUE(push("/chat/room_message", R"(<message room_id="lobby" user_from_id="201" text="first"/>)", 1));
    // Leaving ends membership but keeps the room open, as the checks below show.
    a.with([&] { chat->leave(); });
    ASSERT_TRUE(pump([&] { return !chat->isEnter(); }));
    EXPECT_TRUE(chat->isOpen());
    auto second = a.with([&] { return BVChat::chat("lobby", ""); });
    a.with([&] { second->enter(); });
    ASSERT_TRUE(pump([&] { return second->isEnter(); }));
    std::vector<std::string> texts;
    // Other kinds of message may be in the history too, so just the room messages are compared.
    for (const auto& m : second->history())
        if (m->m_type == M::typeRoomMessage)
            texts.push_back(m->m_text);
    EXPECT_EQ(texts, std::vector<std::string>{"first"});
    // TearDown knows only the first room object, so this one is destroyed here.
    a.with([&] { second->destroy(); });
}

TEST_F(ChatTest, HistoriesAreTrimmedFromTheFrontAtTheCap)
{
    ASSERT_TRUE(entered());
    a.with([&] {
        chat->historyLength(3);
        // Five messages against a cap of 3: 0 and 1 fall off the front and 2, 3 and 4 remain. The
        // room's own list and the shared store are both held to the cap, and receive() hands out
        // the oldest one left.
        for (int i = 0; i < 5; ++i)
            chat->messageToHistory(M::bvMessage("lobby", M::typeRoomMessage, "", nullptr, nullptr, std::to_string(i)));
        ASSERT_EQ(chat->history().size(), 3u);
        EXPECT_EQ(chat->history().front()->m_text, "2");
        EXPECT_EQ(BVChatHistory::current()->rooms["lobby"].size(), 3u);
        EXPECT_EQ(chat->receive()->m_text, "2");
    });
}

TEST_F(ChatTest, RoomDeletionLeavesAndPasswordNeverReachesTheLog)
{
    a.with([&] {
        // The open room must be closed before another name is accepted. The recorder then has to
        // listen again, because the event name belongs to the new room.
        chat->close();
        chat->open("vip", "s3cr3t-pw");
        seen->listen(chat->eventName());
    });
    {
        std::lock_guard<std::mutex> lock(hub->mutex);
        // The service must know the room and its password before the client tries to enter.
        hub->relay.room("vip", "s3cr3t-pw");
    }
    ASSERT_TRUE(entered());
    ASSERT_TRUE(push("/chat/room_del", R"(<room id="vip"/>)", 1));
    EXPECT_EQ(seen->types().back(), M::typeRoomDel);
    EXPECT_FALSE(chat->isEnter());
    EXPECT_EQ(a.log().find("s3cr3t-pw"), std::string::npos);
}

// Waking keeps membership but marks the member list as stale. info() returns false while the list
// is fresh and true while a request is needed or already running, so the second call returns true
// without sending another command.
TEST_F(ChatTest, WakeMakesTheMemberListStaleAndInfoAsksAgain)
{
    ASSERT_TRUE(entered());
    a.with([&] {
        EXPECT_FALSE(chat->info()); // loaded
        seen->eventSend("/event/session/wake");
        EXPECT_TRUE(chat->isEnter());
        EXPECT_FALSE(chat->isInfo());
        EXPECT_TRUE(chat->info());
        EXPECT_TRUE(chat->info()); // one request runs
    });
    ASSERT_TRUE(pump([&] { return chat->isInfo(); }));
    EXPECT_EQ(a.peer.commands("/chat/room_info").size(), 1u);
    EXPECT_EQ(seen->types().back(), M::typeInfo);
    EXPECT_TRUE(chat->user(201));
}

// The limit counts UTF-16 units, not bytes: each Cyrillic letter takes two bytes but one unit, so
// a limit of 2 keeps two of them. The emoji needs two units, so after "a" it is dropped whole at a
// limit of 2 and fits at 3.
TEST(ChatText, CutNeverSplitsACharacter)
{
    struct Case {
        std::string text;
        size_t max;
        std::string want;
    };
    const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    const Case cases[] = {{"abc", 2, "ab"},
                          {"\xD0\x96\xD0\x96\xD0\x96", 2, "\xD0\x96\xD0\x96"},
                          {"a" + emoji, 2, "a"},
                          {"a" + emoji, 3, "a" + emoji},
                          {"", 768, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(cutUtf16(c.text, c.max), c.want) << c.text << " " << c.max;
}

} // namespace
