// Two complete clients in one process talk through the relay: room messages and gifts and private
// messages reach the other side; an ignore makes the next message vanish; a contact added by a push lets that
// user's messages through.

#include "model/users/BVMUser.h"
#include "social/chat/BVChat.h"
#include "social/chat/BVContact.h"
#include "tests/social/BVSocialFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

struct Side {
    explicit Side(BVSocialClient& c) : client(c) {}
    BVSocialClient& client;
    BVContactPtr contact;
    BVChatPtr room;
    std::shared_ptr<BVMessageRecorder<BVContactMessage>> contactSeen;
    std::shared_ptr<BVMessageRecorder<BVChatMessage>> roomSeen;

    void start()
    {
        client.with([&] {
            contact = BVContact::contact();
            contactSeen = std::make_shared<BVMessageRecorder<BVContactMessage>>();
            contactSeen->create();
            contactSeen->listen("/e/contact/" + std::to_string(client.uid));
            contact->reopen(client.uid, true);
            room = BVChat::chat("lobby", "");
            roomSeen = std::make_shared<BVMessageRecorder<BVChatMessage>>();
            roomSeen->create();
            roomSeen->listen(room->eventName());
        });
    }
    void stop()
    {
        client.with([&] {
            room->destroy();
            contact->destroy();
            roomSeen->destroy();
            contactSeen->destroy();
        });
    }
    std::vector<std::string> privateTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : contactSeen->m_messages)
            if (m->m_type == BVContactMessage::typeUserMessage)
                out.push_back(m->m_text);
        return out;
    }
};

class TwoClients : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVSocialClient ca{401, hub}, cb{402, hub};
    Side a{ca}, b{cb};

    void SetUp() override
    {
        // A has B among its friends; B does not know A.
        hub->relay.contact(401, 402, "friend");
        ASSERT_TRUE(ca.signIn());
        ASSERT_TRUE(cb.signIn());
        a.start();
        b.start();
        ASSERT_TRUE(pump([&] { return a.contact->m_info && b.contact->m_info; }));
    }
    void TearDown() override
    {
        a.stop();
        b.stop();
    }
    bool pump(const std::function<bool()>& pred) { return pumpAll({&ca, &cb}, pred); }
    bool sendPrivate(Side& from, int32_t to, const std::string& text)
    {
        return from.client.with([&] {
            return from.contact->send(BVContactMessage::message(std::to_string(to), BVContactMessage::typeUserMessage, "",
                                                                Models::BVMUser::bvUser(to), text, ""));
        });
    }
};

TEST_F(TwoClients, RoomMessagesReachTheOtherMember)
{
    ca.with([&] { a.room->enter(); });
    ASSERT_TRUE(pump([&] { return a.room->isEnter(); }));
    cb.with([&] { b.room->enter(); });
    ASSERT_TRUE(pump([&] { return b.room->isEnter() && a.room->user(402); }));
    ca.with([&] { a.room->send(BVChatMessage::bvMessage("lobby", BVChatMessage::typeRoomMessage, "", "Привет, B")); });
    ASSERT_TRUE(pump([&] { return b.roomSeen->count(BVChatMessage::typeRoomMessage) == 1; }));
    auto got = b.roomSeen->m_messages.back();
    EXPECT_EQ(got->m_text, "Привет, B");
    EXPECT_EQ(got->m_sender->id(), 401);
    // A personal line in the room reaches its addressee, and its sender sees it sent.
    ca.with([&] {
        auto m = BVChatMessage::bvMessage("lobby", BVChatMessage::typeUserMessage, "", nullptr,
                                          Models::BVMUser::bvUser(402), "just you");
        ASSERT_TRUE(a.room->send(m));
    });
    ASSERT_TRUE(pump([&] {
        return b.roomSeen->count(BVChatMessage::typeUserMessage) == 1 && a.roomSeen->count(BVChatMessage::typeSend) == 1;
    }));
    EXPECT_EQ(b.roomSeen->m_messages.back()->m_text, "just you");
    // A gift to the room reaches the other member as that gift.
    ca.with([&] {
        ASSERT_TRUE(a.room->send(BVChatMessage::bvMessage("lobby", BVChatMessage::typeRoomGift, "",
                                                          Models::BVMUser::bvMe(), nullptr, "for all", 4)));
    });
    ASSERT_TRUE(pump([&] { return b.roomSeen->count(BVChatMessage::typeRoomGift) == 1; }));
    got = b.roomSeen->m_messages.back();
    EXPECT_EQ(got->m_gift, 4);
    EXPECT_EQ(got->m_text, "for all");
    EXPECT_EQ(got->m_sender->id(), 401);
}

TEST_F(TwoClients, IgnoreSilencesAndAPushedContactLetsMessagesThrough)
{
    // B does not know A yet: A's message is dropped on B's side.
    ASSERT_TRUE(sendPrivate(a, 402, "hello?"));
    ASSERT_TRUE(pump([&] { return a.contactSeen->count(BVContactMessage::typeSend) == 1; }));
    EXPECT_TRUE(b.privateTexts().empty());

    // B adds A: the server's push enters A into B's list, and A's next message arrives.
    cb.with([&] {
        auto m = BVContactMessage::message("401", BVContactMessage::typeUserContactAdd, "", Models::BVMUser::bvUser(401),
                                           "", "");
        m->m_relation = BVContact::relationFriend;
        ASSERT_TRUE(b.contact->send(m));
    });
    ASSERT_TRUE(pump([&] { return b.contact->user(401) != nullptr; }));
    ASSERT_TRUE(sendPrivate(a, 402, "hello again"));
    ASSERT_TRUE(pump([&] { return b.privateTexts().size() == 1; }));
    EXPECT_EQ(b.privateTexts().back(), "hello again");

    // B ignores A: A's next message vanishes, and a later one of B still reaches A.
    cb.with([&] {
        ASSERT_TRUE(b.contact->send(BVContactMessage::message("401", BVContactMessage::typeUserIgnoreAdd, "",
                                                              Models::BVMUser::bvUser(401), "", "")));
    });
    ASSERT_TRUE(sendPrivate(a, 402, "are you there"));
    ASSERT_TRUE(pump([&] { return a.contactSeen->count(BVContactMessage::typeSend) == 3 && a.privateTexts().size() == 3; }));
    ASSERT_TRUE(sendPrivate(b, 401, "bye"));
    ASSERT_TRUE(pump([&] { return b.privateTexts().size() == 2; })); // B's own copy of "bye"
    EXPECT_EQ(b.privateTexts(), (std::vector<std::string>{"hello again", "bye"}));
}

} // namespace
