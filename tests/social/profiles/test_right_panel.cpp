// The right panel's tabs: the option of value "0" is chat, the last option's value (the count
// minus one) contacts; a single option is both.

#include "social/profiles/BVVProfileRightPanel.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"

#include <gtest/gtest.h>

using namespace BV;

namespace {

// Checks which side of the right panel, chat or contacts, its options select, first on a bare
// panel and then on the profile screens of a signed-in client. Options builds the bare panel with
// any number of options and sets their toggles directly, so the rule is tested without a client.
// The client tests then look at the panel's place beside the tabs, its pages following the chosen
// option, and its hiding on phone screens.
struct Options {
    Platform::BVNodePtr root = Platform::BVNode::make("Panel");
    // Must stay below root: members are initialised in the order declared, and this one is made on
    // the root node.
    std::shared_ptr<Social::Profiles::BVVProfileRightPanel> panel =
        root->addComponent<Social::Profiles::BVVProfileRightPanel>();
    explicit Options(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto n = root->addChild("Option" + std::to_string(i));
            auto o = n->addComponent<Views::BVVSelection>();
            // The values run from "0" to the count minus one, the numbering by which the panel
            // tells chat from contacts.
            o->m_value = std::to_string(i);
            o->m_toggle = n->addComponent<Platform::BVToggle>();
            panel->m_options.push_back(o);
        }
    }
    // Turns on the option at this index and turns the others off; -1 matches none and leaves all
    // off. The toggles are set without notice, so the cases test the reading of their state and
    // not a reaction to the change.
    void only(int on)
    {
        for (size_t i = 0; i < panel->m_options.size(); ++i)
            panel->m_options[i]->m_toggle->setIsOnWithoutNotify(static_cast<int>(i) == on);
    }
};

TEST(ProfileRightPanel, TheFirstOptionIsChatAndTheLastContacts)
{
    // With three options, index 0 is chat, 2 is contacts and 1 is neither. With one, the value "0"
    // is both the first and the count minus one, so both hold. The last two cases have nothing
    // turned on, one of them with no options at all.
    const struct {
        int count, on;
        bool chat, contacts;
    } cases[] = {{3, 0, true, false}, {3, 1, false, false}, {3, 2, false, true}, {1, 0, true, true},
                 {1, -1, false, false}, {0, -1, false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.count) + " options, on " + std::to_string(k.on));
        Options o(k.count);
        o.only(k.on);
        EXPECT_EQ(o.panel->isSwitchToChat(), k.chat);
        EXPECT_EQ(o.panel->isSwitchToContacts(), k.contacts);
    }
}

TEST(ProfileRightPanel, SwitchingTurnsTheOptionOn)
{
    Options o(3);
    o.panel->switchToContacts(); // no contacts view: only the option
    EXPECT_TRUE(o.panel->isSwitchToContacts());
    // Contacts is on at this point, so chat can only read as on if the call really moves the
    // choice back.
    o.panel->switchToChat();
    EXPECT_TRUE(o.panel->isSwitchToChat());
}

} // namespace

// ---- On the profile screens, in a complete client

#include "tests/social/profiles/BVProfilesClient.h"

#include "platform/scene/BVSceneProbe.h"
#include "social/chat/views/BVVContacts.h"

namespace {

using BV::Test::BVProfilesClient;

// A null node counts as not shown, so a negative check also holds for a node that was not found.
bool shows(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

TEST(ProfileRightPanel, TheOwnProfileScreenCarriesItBesideItsTabsOnAWideScreen)
{
    BVProfilesClient c(Platform::BVDeviceProfile::tabletLandscape());
    ASSERT_TRUE(c.signIn());
    c.openOwn();
    ASSERT_TRUE(c.until([&] { return c.ownContent() && c.ownContent()->m_open && c.settled(); }));
    c.client.frames(3);
    auto panel = c.client.with([&] { return c.own()->m_contacts; });
    ASSERT_TRUE(panel);
    auto side = c.client.with([&] { return panel->node(); });
    c.client.with([&] {
        ASSERT_TRUE(shows(side)) << c.own()->node()->localRect().width << "x" << c.own()->node()->localRect().height << " self " << side->activeSelf();
        // The tabs and their pages keep to the left of the panel.
        auto main = c.own()->node()->find("Main");
        // The edges may touch: the right edge of the tabs' area must not pass the left edge of the
        // panel.
        EXPECT_LE(main->worldRect().x + main->worldRect().width, side->worldRect().x);
        // The options' values: "0" is chat, the last ("1" of two) contacts; chat is on first.
        ASSERT_EQ(panel->m_options.size(), 2u);
        EXPECT_EQ(panel->m_options[0]->m_value, "0");
        EXPECT_EQ(panel->m_options[1]->m_value, "1");
        EXPECT_TRUE(panel->isSwitchToChat());
        EXPECT_FALSE(panel->isSwitchToContacts());
        EXPECT_TRUE(shows(side->find("chatPage")));
        EXPECT_FALSE(shows(side->find("contactPage")));
        EXPECT_TRUE(panel->m_contacts && panel->m_contacts->m_contactGame);
        EXPECT_FALSE(shows(panel->m_chatNotification));
        EXPECT_FALSE(shows(panel->m_contactNotification));
    });
    // Measures the whole screen, not just the panel, so that a clash between the panel and the
    // tabs is caught as well.
    auto check = [&](const char* what) {
        c.client.frames(4);
        auto violations = c.check(c.client.with([&] { return c.own()->node(); }));
        EXPECT_TRUE(violations.empty()) << what << ":\n" << BV::Test::BVGeometryCheck::describe(violations);
    };
    check("chat side");
    // A press on the contacts tab shows the contacts side.
    ASSERT_TRUE(c.client.with([&] {
        // The press goes through the scene to the control itself, so this covers the way from the
        // tab to the panel, which a call to switchToContacts would bypass.
        return Platform::BVSceneProbe(c.client.scene()).press(side->find("Tabs/contactOption"));
    }));
    c.client.frames(2);
    c.client.with([&] {
        EXPECT_TRUE(panel->isSwitchToContacts());
        EXPECT_FALSE(panel->isSwitchToChat());
        // The contacts view keeps its own flag for being shown; it has to follow the switch in
        // both directions, as the end of the test checks.
        EXPECT_TRUE(panel->m_contacts->m_contactGameIsShow);
        EXPECT_TRUE(shows(side->find("contactPage")));
        EXPECT_FALSE(shows(side->find("chatPage")));
    });
    check("contacts side");
    c.client.with([&] { panel->switchToChat(); });
    c.client.frames(2);
    c.client.with([&] {
        EXPECT_TRUE(panel->isSwitchToChat());
        EXPECT_FALSE(panel->m_contacts->m_contactGameIsShow);
        EXPECT_TRUE(shows(side->find("chatPage")));
    });
}

// A phone held sideways counts as narrow too, so both phone shapes are run, each with a fresh
// client.
TEST(ProfileRightPanel, ANarrowScreenHidesItAndGivesTheTabsTheWholeWidth)
{
    for (const auto& profile : {Platform::BVDeviceProfile::phonePortrait(), Platform::BVDeviceProfile::phoneLandscape()}) {
        SCOPED_TRACE(profile.name);
        BVProfilesClient c(profile);
        ASSERT_TRUE(c.signIn());
        c.open(501);
        ASSERT_TRUE(c.until([&] { return c.content() && c.content()->m_open && c.settled(); }));
        c.client.frames(3);
        c.client.with([&] {
            auto* s = c.info();
            // The panel is still made on a narrow screen and is only hidden, so its presence is
            // asserted before its visibility is looked at.
            ASSERT_TRUE(s->m_contacts);
            EXPECT_FALSE(shows(s->m_contacts->node()));
            auto main = s->node()->find("Main");
            // Equal widths show that no strip is kept free for the hidden panel.
            EXPECT_FLOAT_EQ(main->worldRect().width, s->node()->worldRect().width);
        });
    }
}

} // namespace
