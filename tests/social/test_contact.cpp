// The contact module against the scripted service: presence, the contact list, relation
// pushes, the ignore list and its file, private messages with their histories and marks.

#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "social/chat/BVContact.h"
#include "tests/social/BVSocialFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;
using M = BVContactMessage;

namespace {

// Runs one client's contact module through scripted pushes and direct sends, and judges it by the
// messages it posts and the maps it keeps. A test that needs contacts or an ignore file puts them
// in place first, because they are taken up when the module opens. It then calls online(), which
// makes both the module and the recorder, so pushThen() and tail() can't be used earlier. Pushes
// come over the connection and must be pumped for, while posts caused by send() and close() are
// read back at once. Code that changes the module runs inside a.with().
class ContactTest : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVSocialClient a{201, hub};
    BVContactPtr contact;
    std::shared_ptr<BVMessageRecorder<M>> seen;

    void SetUp() override
    {
        ASSERT_TRUE(a.signIn());
    }
    void TearDown() override
    {
        // Both pointers stay null in a test that never calls online(), hence the checks. The
        // module goes before the recorder that listens to it.
        a.with([&] {
            if (contact)
                contact->destroy();
            if (seen)
                seen->destroy();
        });
    }
    void relay(const std::function<void(BVChatRelay&)>& f)
    {
        // The relay is shared by the clients of the hub, so f runs under the hub's mutex. The
        // mutex is not recursive: f must not lock it again.
        std::lock_guard<std::mutex> lock(hub->mutex);
        f(hub->relay);
    }
    bool pump(const std::function<bool()>& pred) { return pumpAll({&a}, pred); }
    // Opens the module online and waits for the contact list.
    bool online()
    {
        a.with([&] {
            contact = BVContact::contact();
            seen = std::make_shared<BVMessageRecorder<M>>();
            // The recorder is created and listening before reopen(), otherwise the first posts,
            // typeOnline and typeInfo, could be missed.
            seen->create();
            seen->listen("/e/contact/201");
            contact->reopen(201, true);
        });
        return pump([&] { return contact->isOnline() && contact->m_info; });
    }
    // Pushes, then a marker push that posts, so that everything before it has been handled.
    size_t pushThen(const std::vector<std::pair<std::string, std::string>>& pushes)
    {
        // Taken before the first push, so that the difference at the end counts only what this
        // call caused.
        const size_t before = seen->m_messages.size();
        for (const auto& [path, payload] : pushes)
            a.peer.push(path, payload);
        a.peer.push("/contact/online", R"(<contact guid="m" user="201"/>)");
        // Without the marker nothing tells what the pushes posted.
        if (!pump([&] {
                // The marker has the same guid in every call, so the size check is needed: without
                // it the marker left by an earlier pushThen() would satisfy the wait at once.
                return !seen->m_messages.empty() && seen->m_messages.size() > before &&
                       seen->m_messages.back()->m_type == M::typeUserOnline && seen->m_messages.back()->m_guid == "m";
            })) {
            ADD_FAILURE() << "the marker push after the pushes never posted";
            // The largest size_t equals no expected count, so the caller's comparison fails too
            // instead of passing by chance.
            return static_cast<size_t>(-1);
        }
        // The marker's own post is taken off. With 2 messages before, two posts and the marker
        // there are 5, and 5 - 2 - 1 gives 2.
        return seen->m_messages.size() - before - 1;
    }
    // The types posted since `before`.
    std::vector<int32_t> tail(size_t before) const
    {
        // before has to be a size read earlier from the same recorder; a larger number would start
        // the range past its end.
        auto t = seen->types();
        return std::vector<int32_t>(t.begin() + static_cast<std::ptrdiff_t>(before), t.end());
    }
    // Builds a private message to 201. Only the text is URL-encoded, so quotes or spaces in it
    // can't break the attribute; extra goes in as it is and must already be well-formed
    // attributes.
    static std::string message(int32_t from, const std::string& text, const std::string& extra = "")
    {
        return "<contact guid=\"g\" userFrom=\"" + std::to_string(from) + "\" userTo=\"201\" message=\"" +
               Common::BVCommon::urlEncode(text) + "\" context=\"\" " + extra + "/>";
    }
};

TEST_F(ContactTest, ListLoadsInOrderAndTheFirstPresentFriendIsCurrent)
{
    relay([](BVChatRelay& r) {
        r.contact(201, 301, "neutral");
        r.contact(201, 302, "friend");
        r.contact(201, 303, "friend");
        r.contact(201, 304, "enemy");
        r.online(303, true);
        r.online(301, true);
    });
    ASSERT_TRUE(online());
    // Loading four contacts posts a single typeInfo after typeOnline, not one message per contact.
    EXPECT_EQ(seen->types(), (std::vector<int32_t>{M::typeOnline, M::typeInfo}));
    EXPECT_EQ(contact->m_usersContact.size(), 4u);
    ASSERT_TRUE(contact->m_userCurrent);
    // 302 is a friend but absent and 301 is present but neutral; 303 is the first that is both,
    // although it stands third.
    EXPECT_EQ(contact->m_userCurrent->id(), 303);
    a.with([&] {
        EXPECT_EQ(Models::BVMUser::bvUser(304)->relation(), BVContact::relationEnemy);
        EXPECT_TRUE(Models::BVMUser::bvUser(303)->online());
        EXPECT_FALSE(Models::BVMUser::bvUser(302)->online());
        EXPECT_EQ(Models::BVMUser::bvMe()->relation(), BVContact::relationSelf);
    });
    EXPECT_NE(a.log().find("contact online: 201"), std::string::npos);
}

TEST_F(ContactTest, RelationPushes)
{
    ASSERT_TRUE(online());
    // A new contact; the same relation again posts nothing; an ignore is kept as no relation
    // with the ignore mark.
    EXPECT_EQ(pushThen({{"/contact/add", R"(<contact id="201" guid="1" user="310" type="friend" state="online"/>)"},
                        {"/contact/add", R"(<contact id="201" guid="2" user="310" type="friend" state="online"/>)"},
                        {"/contact/add", R"(<contact id="201" guid="3" user="311" type="ignore" state="offline"/>)"}}),
              2u);
    a.with([&] {
        auto ignored = Models::BVMUser::bvUser(311);
        EXPECT_EQ(ignored->relation(), 0);
        EXPECT_TRUE(ignored->ignore());
        // The list was empty before the pushes, so 310, a friend who came in online, is now the
        // current user.
        EXPECT_EQ(contact->m_userCurrent->id(), 310);
    });
    // Three pushes but two posts: 999 is not in the list, so changing its relation posts nothing.
    EXPECT_EQ(pushThen({{"/contact/change", R"(<contact id="201" guid="4" user="310" type="enemy" state="online"/>)"},
                        {"/contact/change", R"(<contact id="201" guid="5" user="999" type="enemy"/>)"},
                        {"/contact/del", R"(<contact id="201" guid="6" user="310" type="enemy"/>)"}}),
              2u);
    // Deleting a contact drops its history entry along with the list entry.
    EXPECT_FALSE(contact->m_usersContact.count(310));
    EXPECT_FALSE(contact->m_historyUser.count(310));
}

TEST_F(ContactTest, PrivateMessagesFiltersAndMarks)
{
    ASSERT_TRUE(online());
    // 320 has to be a contact first, or its messages would be dropped like those of 330 below.
    ASSERT_EQ(pushThen({{"/contact/add", R"(<contact id="201" guid="1" user="320" type="friend"/>)"}}), 1u);
    struct Case {
        std::string text;
        std::string extra;
        bool arrives;
        std::string shown;
        int32_t mark;
    };
    // A leading language tag is cut from the shown text. The mark is -1 unless message_new gives
    // one. The two service prefixes swallow a message only when something follows the "::"; a bare
    // "camera_detect::" arrives as plain text. That row stays last, as hasMessagesCt() below
    // relies on 320's last message being marked -1.
    const Case cases[] = {{"_lang=ru_hello", "", true, "hello", -1},
                          {"read", "message_new=\"0\"", true, "read", 0},
                          {"camera_detect::x", "", false, "", 0},
                          {"video_session::x", "", false, "", 0},
                          {"camera_detect::", "", true, "camera_detect::", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(pushThen({{"/contact/message", message(320, c.text, c.extra)}}), c.arrives ? 1u : 0u) << c.text;
        if (!c.arrives)
            continue;
        // The last message is the marker of pushThen(), so the one under test is second from the
        // end.
        auto m = seen->m_messages[seen->m_messages.size() - 2];
        EXPECT_EQ(m->m_text, c.shown);
        EXPECT_EQ(m->m_new, c.mark);
    }
    // A stranger's message is dropped; once a push adds the stranger, the next one arrives.
    EXPECT_EQ(pushThen({{"/contact/message", message(330, "who")}}), 0u);
    EXPECT_EQ(pushThen({{"/contact/add", R"(<contact id="201" guid="2" user="330" type="neutral"/>)"},
                        {"/contact/message", message(330, "me again")}}),
              2u);
    EXPECT_EQ(contact->m_receiveUser.at(330)->m_text, "me again");
    EXPECT_EQ(contact->m_lastMessageFrom->id(), 330);
    EXPECT_EQ(contact->hasMessagesCt(), 2); // the last of 320 (marked -1) and of 330
    // A private message's history line keeps its length, not its words.
    const std::string log = a.log();
    EXPECT_EQ(log.find("text=\"me%20again\""), std::string::npos);
    // The length is that of the decoded text: "me again" has 8 characters, its encoded form 10.
    EXPECT_NE(log.find("sender=\"330\" receiver=\"201\" length=\"8\""), std::string::npos);
}

TEST_F(ContactTest, HistoryKeepsTheLastFiftyPerUser)
{
    ASSERT_TRUE(online());
    ASSERT_EQ(pushThen({{"/contact/add", R"(<contact id="201" guid="1" user="320" type="friend"/>)"}}), 1u);
    std::vector<std::pair<std::string, std::string>> pushes;
    for (int i = 0; i < 51; ++i)
        pushes.push_back({"/contact/message", message(320, "n" + std::to_string(i))});
    // Each of the 51 messages is posted, though the history holds no more than 50: n0 falls out
    // when n50 comes in, which leaves n1 in front.
    EXPECT_EQ(pushThen(pushes), 51u);
    const auto& h = contact->m_historyUser.at(320);
    ASSERT_EQ(h.size(), 50u);
    EXPECT_EQ(h.front()->m_text, "n1");
    EXPECT_EQ(h.back()->m_text, "n50");
}

TEST_F(ContactTest, IgnoreFileWithEmptyPartsAndIgnoreOfAStranger)
{
    // Written before online(), since the module reads the file on opening. The empty part between
    // the commas makes no entry, so two users are ignored.
    a.client.m_host->writeString("contact.user.201.ignore", "55,,77");
    ASSERT_TRUE(online());
    a.with([&] {
        EXPECT_TRUE(Models::BVMUser::bvUser(55)->ignore());
        EXPECT_TRUE(Models::BVMUser::bvUser(77)->ignore());
        EXPECT_EQ(contact->m_usersIgnore.size(), 2u);
        // Nobody can ignore themselves: send() refuses it, and 201 does not appear in the file
        // checked at the end.
        EXPECT_FALSE(contact->send(M::message("201", M::typeUserIgnoreAdd, "", Models::BVMUser::bvMe(), "", "")));
        const size_t before = seen->m_messages.size();
        ASSERT_TRUE(contact->send(M::message("340", M::typeUserIgnoreAdd, "", Models::BVMUser::bvUser(340), "", "")));
        // Ignoring a stranger first enters them as a contact, so the add is posted before the
        // ignore, both within send().
        EXPECT_EQ(tail(before),
                  (std::vector<int32_t>{M::typeUserContactAdd, M::typeUserIgnoreAdd}));
    });
    // The file is written anew from the list: the empty part is gone and 340 is added at the end.
    EXPECT_EQ(*a.client.m_host->readString("contact.user.201.ignore"), "55,77,340");
}

TEST_F(ContactTest, UnignoreTakesOutOnlyWhomTheIgnoreBroughtIn)
{
    relay([](BVChatRelay& r) { r.contact(201, 350, "friend"); });
    ASSERT_TRUE(online());
    // A failed ASSERT in here leaves only the lambda; the test body goes on after it.
    a.with([&] {
        auto stranger = Models::BVMUser::bvUser(360);
        auto friend1 = Models::BVMUser::bvUser(350);
        for (const auto& u : {stranger, friend1})
            ASSERT_TRUE(contact->send(M::message(std::to_string(u->id()), M::typeUserIgnoreAdd, "", u, "", "")));
        // Read after both ignores, so that their posts stay out of the tail.
        size_t before = seen->m_messages.size();
        ASSERT_TRUE(contact->send(M::message("360", M::typeUserIgnoreDel, "", stranger, "", "")));
        EXPECT_EQ(tail(before),
                  (std::vector<int32_t>{M::typeUserContactDel, M::typeUserIgnoreDel}));
        // The first of the two posts is the contact's removal, and it carries no relation.
        EXPECT_EQ(seen->m_messages[before]->m_relation, 0);
        EXPECT_FALSE(contact->user(360));
        before = seen->m_messages.size();
        ASSERT_TRUE(contact->send(M::message("350", M::typeUserIgnoreDel, "", friend1, "", "")));
        EXPECT_EQ(tail(before),
                  (std::vector<int32_t>{M::typeUserIgnoreDel}));
        EXPECT_TRUE(contact->user(350));
        EXPECT_FALSE(friend1->ignore());
    });
}

TEST_F(ContactTest, CloseWhileOnlinePostsOfflineFirst)
{
    ASSERT_TRUE(online());
    a.with([&] {
        contact->close();
        // No pumping is needed, as close() posts typeOffline before it returns. From then on
        // send() returns false.
        EXPECT_EQ(seen->types().back(), M::typeOffline);
        EXPECT_FALSE(contact->isOpen());
        EXPECT_FALSE(contact->send(M::message("320", M::typeUserMessage, "", Models::BVMUser::bvUser(320), "x", "")));
    });
}

TEST_F(ContactTest, ClassWideStateBelongsToOneClient)
{
    BVSocialClient b{202, hub};
    ASSERT_TRUE(b.signIn());
    // The same static call gives each client its own module, and a repeated call from one client
    // gives the same one. The fixture's contact is not set here, so each module is destroyed by
    // hand inside its own client.
    auto ca = a.with([] { return BVContact::contact(); });
    auto cb = b.with([] { return BVContact::contact(); });
    EXPECT_NE(ca, cb);
    EXPECT_EQ(ca, a.with([] { return BVContact::contact(); }));
    b.with([&] { cb->destroy(); });
    a.with([&] { ca->destroy(); });
}

} // namespace
