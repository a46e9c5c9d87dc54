// The contacts view between two complete clients: A types a private message to B in the view
// and B's view shows it (and the service's friend answers); the list's order and opacity; a
// user asked for is chosen as soon as its cell exists; another contact's message turns its
// mark on and moves it up without changing the conversation; 50 lines; the reading partner
// while hidden in a game's modal; the delete button; typing refused without a contact; the
// links of system lines.

#include "session/BVLobbySessionLink.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVCanvas.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVVContacts.h"
#include "tests/social/chat/views/BVChatUiFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// Records the addresses the views ask the platform's browser to open.
class RecordingServer : public Modules::BVLobbySessionLink {
public:
    bool sendServer(const std::string&, const Common::BVDataPtr&, const Common::BVObjectPtr&, const Common::BVAction&) override
    {
        return false;
    }
    int64_t balance() const override { return 0; }
    int32_t userId() const override { return 401; }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class ContactsView : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub}, b{402, hub};
    std::unique_ptr<BVChatRoomLife> life;
    std::shared_ptr<BVVContacts> va, vb;

    void SetUp() override
    {
        // A knows B (friend), the service's 102 (friend, who answers), 103 (enemy) and 403
        // (neutral, never online) and the service's sender 7 (friend); B knows A.
        hub->relay.contact(401, 402, "friend");
        hub->relay.contact(401, 103, "enemy");
        hub->relay.contact(401, 403, "neutral");
        hub->relay.contact(401, 7, "friend"); // the service's own sender, never online
        hub->relay.contact(402, 401, "friend");
        ASSERT_TRUE(a.start());
        ASSERT_TRUE(b.start());
        life = std::make_unique<BVChatRoomLife>(a.social.peer, hub, 401, BVChatRoomLife::Config{});
        // B online first: A's contact list then finds it online (were A's list read before B's
        // online reached the service, B would stand among the offline friends).
        b.social.with([&] { BVContact::contact()->reopen(b.social.uid, true); });
        ASSERT_TRUE(pump([&] { return b.social.with([] { return BVContact::contact()->m_info; }); }));
        a.social.with([&] { BVContact::contact()->reopen(a.social.uid, true); });
        ASSERT_TRUE(pump([&] { return a.social.with([] { return BVContact::contact()->m_info; }); }));
    }
    void TearDown() override
    {
        life.reset();
        for (auto* c : {&a, &b})
            c->social.with([&] { BVContact::contact()->destroy(); });
        a.stop();
        b.stop();
    }
    bool pump(const std::function<bool()>& pred) { return pumpUi({&a, &b}, pred); }
    std::shared_ptr<BVVContacts> open(BVChatUiClient& c, const Models::BVMUserPtr& user = nullptr)
    {
        auto v = c.build<BVVContacts>(BVChatTemplates::contactsView);
        c.social.with([&] {
            v->contactOpen(user);
            v->contactUpdate(false);
        });
        return v;
    }
    static std::vector<int32_t> order(const std::shared_ptr<BVVContacts>& v)
    {
        // The holders in the list's order.
        std::vector<int32_t> out;
        for (const auto& n : v->m_usersPlace->children())
            if (auto h = n->component<BVVContactsUserCellHolder>(); h && h->user() && !n->isDestroyed())
                out.push_back(h->user()->id());
        return out;
    }
    static float alpha(const std::shared_ptr<BVVContacts>& v, int32_t id)
    {
        for (const auto& [u, h] : v->m_users)
            if (u->id() == id) {
                auto g = h->node()->component<Platform::BVCanvasGroup>();
                return g ? g->alpha() : 1.0f;
            }
        return -1.0f;
    }
    static std::vector<std::string> lines(const std::shared_ptr<BVVContacts>& v)
    {
        std::vector<std::string> out;
        for (const auto& [m, view] : v->m_messages)
            out.push_back(m->m_text);
        return out;
    }
};

TEST_F(ContactsView, APrivateMessageTypedInOneViewShowsInTheOtherAndTheFriendAnswers)
{
    auto me = a.social.with([] { return Models::BVMUser::bvUser(402); });
    va = open(a, me);
    auto other = b.social.with([] { return Models::BVMUser::bvUser(401); });
    vb = open(b, other);
    ASSERT_TRUE(pump([&] { return va->m_userCurrent && vb->m_userCurrent; }));
    EXPECT_EQ(va->m_userCurrent->id(), 402);
    a.social.with([&] {
        va->m_input->append("Hi B :-)");
        auto probe = a.probe();
        ASSERT_TRUE(probe.press("BVVContacts/InputRow/SendButton"));
    });
    EXPECT_EQ(va->m_input->text(), "");
    ASSERT_TRUE(pump([&] { return lines(vb) == std::vector<std::string>{"Hi B :-)"} && lines(va).size() == 1; }));
    EXPECT_EQ(va->m_messages.back().second->node()->name(), "ContactsLineMine");
    EXPECT_EQ(vb->m_messages.back().second->node()->name(), "ContactsLineOther");
    // The service's friend answers whatever it is told.
    auto oleg = a.social.with([] { return Models::BVMUser::bvUser(102); });
    a.social.with([&] { va->userCurrent(oleg); });
    ASSERT_EQ(va->m_userCurrent, oleg);
    a.social.with([&] {
        va->m_input->append("ping");
        va->onTextEditEnd();
    });
    ASSERT_TRUE(pump([&] { return lines(va).size() == 2; }));
    EXPECT_EQ(lines(va).back(), BVChatRoomLife::answer("ping"));
}

TEST_F(ContactsView, OnlineFriendsFirstOfflineDimmedAndTheAskedUserChosenWhenItsCellComes)
{
    va = open(a);
    ASSERT_TRUE(pump([&] { return va->m_users.size() == 5; }));
    // Online friends, online enemies, offline friends, offline neutral contacts.
    EXPECT_EQ(order(va), (std::vector<int32_t>{102, 402, 103, 7, 403}));
    struct Case {
        int32_t id;
        float alpha;
    };
    for (auto c : {Case{102, 1.0f}, Case{402, 1.0f}, Case{103, 1.0f}, Case{7, 0.4f}, Case{403, 0.4f}})
        EXPECT_FLOAT_EQ(alpha(va, c.id), c.alpha) << c.id;
    // A user who is no contact yet is kept, and chosen as soon as its cell is added.
    auto stranger = a.social.with([] { return Models::BVMUser::bvUser(404); });
    a.social.with([&] {
        va->userCurrent(nullptr);
        va->userCurrent(stranger);
        va->contactUpdate(false);
        EXPECT_EQ(va->m_userCurrent, nullptr);
        EXPECT_EQ(va->m_userShow, stranger);
        auto add = BVContactMessage::message("404", BVContactMessage::typeUserContactAdd, "", stranger, "", "");
        add->m_relation = BVContact::relationFriend;
        ASSERT_TRUE(BVContact::contact()->send(add));
    });
    ASSERT_TRUE(pump([&] { return va->m_userCurrent == stranger; }));
    EXPECT_EQ(va->m_userShow, nullptr);
    // The delete button shows for ids above 10 only.
    EXPECT_TRUE(va->m_deleteButton->activeSelf());
    auto system = a.social.with([] { return Models::BVMUser::bvUser(7); });
    a.social.with([&] { va->userCurrent(system); });
    EXPECT_EQ(va->m_userCurrent, system);
    EXPECT_FALSE(va->m_deleteButton->activeSelf());
    a.social.with([&] { va->userCurrent(nullptr); });
    EXPECT_FALSE(va->m_deleteButton->activeSelf());
}

TEST_F(ContactsView, AnotherContactsMessageMarksItAndMovesItUpTheConversationStays)
{
    auto oleg = a.social.with([] { return Models::BVMUser::bvUser(102); });
    va = open(a, oleg);
    ASSERT_TRUE(pump([&] { return va->m_userCurrent == oleg && va->m_users.size() == 5; }));
    ASSERT_NE(order(va).front(), 402);
    // B writes to A while A reads Oleg.
    b.social.with([&] {
        BVContact::contact()->send(BVContactMessage::message("401", BVContactMessage::typeUserMessage, "",
                                                             Models::BVMUser::bvUser(401), "are you there?", ""));
    });
    // The mark itself: B's going online alone also moves B up.
    ASSERT_TRUE(pump([&] {
        for (const auto& [u, h] : va->m_users)
            if (u->id() == 402 && h->needTurnOnNotification)
                return true;
        return false;
    }));
    ASSERT_FALSE(order(va).empty());
    EXPECT_EQ(order(va).front(), 402);
    EXPECT_EQ(va->m_userCurrent, oleg);
    EXPECT_TRUE(lines(va).empty());
    for (const auto& [u, h] : va->m_users)
        EXPECT_EQ(h->needTurnOnNotification, u->id() == 402) << u->id();
}

TEST_F(ContactsView, HiddenInAGameModalTheChosenContactsLineIsANoticeNotRead)
{
    auto boris = a.social.with([] { return Models::BVMUser::bvUser(402); });
    va = open(a, boris);
    ASSERT_TRUE(pump([&] { return va->m_userCurrent == boris; }));
    struct Case {
        bool game, shown;
        bool asLine;
    };
    int n = 0;
    for (auto c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        a.social.with([&] {
            va->m_contactGame = c.game;
            va->m_contactGameIsShow = c.shown;
        });
        const size_t before = lines(va).size();
        const std::string text = "line " + std::to_string(++n);
        b.social.with([&] {
            BVContact::contact()->send(BVContactMessage::message("401", BVContactMessage::typeUserMessage, "",
                                                                 Models::BVMUser::bvUser(401), text, ""));
        });
        if (c.asLine) {
            ASSERT_TRUE(pump([&] { return lines(va).size() == before + 1; })) << n;
        } else {
            ASSERT_TRUE(pump([&] { return va->m_users[boris]->needTurnOnNotification; })) << n;
            EXPECT_EQ(lines(va).size(), before);
        }
    }
}

TEST_F(ContactsView, FiftyLinesAtMostTypingRefusedWithoutAContactAndSystemLinks)
{
    va = open(a);
    ASSERT_TRUE(pump([&] { return va->m_users.size() == 5; }));
    a.social.with([&] {
        va->userCurrent(nullptr);
        va->m_input->append("nobody to tell");
        EXPECT_EQ(va->m_input->text(), "");
        EXPECT_FALSE(va->m_input->interactable());
        EXPECT_FALSE(va->m_sendButton->interactable());
        auto boris = Models::BVMUser::bvUser(402);
        va->userCurrent(boris);
        EXPECT_TRUE(va->m_input->interactable());
        auto me = BVContact::contact()->m_user;
        for (int i = 0; i < 51; ++i)
            va->addMessage(BVContactMessage::message("402", BVContactMessage::typeUserMessage, "", boris, me,
                                                     "m" + std::to_string(i), ""));
        // Not about the chosen contact: not shown.
        EXPECT_FALSE(va->addMessage(BVContactMessage::message("403", BVContactMessage::typeUserMessage, "",
                                                              Models::BVMUser::bvUser(403), me, "other", "")));
    });
    auto shown = lines(va);
    ASSERT_EQ(shown.size(), 50u);
    EXPECT_EQ(shown.front(), "m1");
    EXPECT_EQ(shown.back(), "m50");
    struct Case {
        int32_t sender;
        std::string text;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {5, "Bonus! <link=\"https://example.org/a?b=1\">here</link>", "https://example.org/a?b=1"},
        {5, "<link=\"http://example.org/\">plain</link>", std::nullopt},
        {5, "<link=\"javascript:https://x\">no</link>", std::nullopt},
        {5, "<link=\"https://example.org", std::nullopt}, // no closing quote
        {12, "<link=\"https://example.org/\">a person's</link>", std::nullopt},
        {5, "mentions https:// without a link", std::nullopt},
    };
    auto server = std::make_shared<RecordingServer>();
    std::vector<std::string> want;
    a.social.with([&] {
        Modules::BVLobbySessionLink::install(server);
        for (const auto& c : cases) {
            auto m = BVContactMessage::message("", BVContactMessage::typeUserMessage, "", Models::BVMUser::bvUser(c.sender),
                                               nullptr, c.text, "");
            EXPECT_EQ(BVVContacts::systemLink(m), c.link) << c.text;
            // A press on the line opens only what the rule lets through.
            va->onUserShortPress1(m);
            if (c.link)
                want.push_back(*c.link);
        }
        Modules::BVLobbySessionLink::install(nullptr);
    });
    EXPECT_EQ(server->opened, want);
}

} // namespace
