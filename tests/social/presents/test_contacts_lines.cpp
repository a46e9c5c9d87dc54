// The contacts view's award and gift lines in a complete client: an award or a gift the service
// pushes from the chosen contact shows as its line with the item's own cell, which loads the
// catalogue entry's details and its picture.

#include "tests/social/presents/BVPresentsClient.h"

#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "social/chat/views/BVSContacts.h"
#include "social/chat/views/BVVContacts.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using BV::Test::BVPresentsClient;

namespace {

// Signs a client in, opens the contacts scene and picks user 501, then has the scripted service
// push an award and afterwards a gift from that user. After each push the test polls the view's
// messages for a line node of the expected name, then polls that line until its cell holds both
// the model and a picture. The friend has to be listed and current before the first push, and
// `line` carries the latest match into the next check.
TEST(ContactsLines, AnAwardOrGiftFromTheChosenContactShowsItsLineWithItsCell)
{
    BVPresentsClient c;
    // Scripted before the sign-in; the later wait for 501 in m_users depends on it.
    c.befriend({501});
    ASSERT_TRUE(c.signIn());
    c.client.with([&] { c.nav()->gotoScene(BVSContacts::sceneName); });
    BVSContacts* s = nullptr;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSContacts>();
        // Each push is sent once, so the wait covers the contact connection being online as well
        // as the screen being built.
        return s && s->m_contactView && c.settled() && BVContact::contact()->isOnline();
    })) << "no contacts screen";
    auto view = c.client.with([&] { return s->m_contactView; });
    auto ann = c.client.with([] { return Models::BVMUser::bvUser(501); });
    ASSERT_TRUE(c.until([&] { return view->m_users.count(ann) != 0; })) << "the friend is not listed";
    c.client.with([&] { view->userCurrent(ann); });
    ASSERT_TRUE(c.until([&] { return view->m_userCurrent == ann; }));

    ASSERT_TRUE(c.service.push("/contact/message_award", R"(<contact guid="a" userFrom="501" message="301"/>)"));
    std::shared_ptr<BVVContactsMessage> line;
    // Leaves its match in the captured `line`, which the checks after the wait use. Clearing it
    // first keeps the award line from passing for the gift line.
    auto lineNamed = [&](const std::string& name) {
        line = nullptr;
        for (const auto& [m, v] : view->m_messages)
            if (v && v->node() && v->node()->name() == name)
                line = v;
        return line;
    };
    ASSERT_TRUE(c.until([&] { return lineNamed("ContactsLineAward") != nullptr; })) << "no award line";
    std::shared_ptr<BVVUserAwardCell> award;
    ASSERT_TRUE(c.until([&] {
        award = line->node()->componentInChildren<BVVUserAwardCell>(true);
        return award && award->award() && award->m_AwardIcon;
    })) << "the award line has no cell with its picture";
    c.client.with([&] {
        EXPECT_EQ(award->award()->id(), 301);
        EXPECT_EQ(award->node()->parent()->name(), "Item");
    });

    ASSERT_TRUE(c.service.push("/contact/message_gift", R"(<contact guid="g" userFrom="501" message="401"/>)"));
    ASSERT_TRUE(c.until([&] { return lineNamed("ContactsLineGift") != nullptr; })) << "no gift line";
    std::shared_ptr<BVVUserGiftCell> gift;
    ASSERT_TRUE(c.until([&] {
        gift = line->node()->componentInChildren<BVVUserGiftCell>(true);
        return gift && gift->gift() && gift->m_GiftIcon;
    })) << "the gift line has no cell with its picture";
    c.client.with([&] {
        EXPECT_EQ(gift->gift()->id(), 401);
        // The line's own text stays beside the picture: they do not overlap.
        auto text = line->node()->find("Text")->worldRect();
        auto item = line->node()->find("Item")->worldRect();
        // Half a unit of overlap is tolerated: a text ending at 100.4 beside an item at 100
        // passes, one ending at 100.6 fails.
        EXPECT_LE(text.x + text.width, item.x + 0.5f);
    });
}

} // namespace
