// The right panel's tabs: the option of value "0" is chat, the last option's value (the count
// minus one) contacts; a single option is both.

#include "social/profiles/BVVProfileRightPanel.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"

#include <gtest/gtest.h>

using namespace BV;

namespace {

// Builds a bare panel with a chosen number of options and checks how toggle states map to tabs.
// The first test sets the toggles directly and reads the panel's answers; the second calls the
// panel's switch methods and reads the same answers back.
struct Options {
    Platform::BVNodePtr root = Platform::BVNode::make("Panel");
    // Initialised from root, so root must stay declared above it.
    std::shared_ptr<Social::Profiles::BVVProfileRightPanel> panel =
        root->addComponent<Social::Profiles::BVVProfileRightPanel>();
    explicit Options(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto n = root->addChild("Option" + std::to_string(i));
            auto o = n->addComponent<Views::BVVSelection>();
            o->m_value = std::to_string(i);
            o->m_toggle = n->addComponent<Platform::BVToggle>();
            panel->m_options.push_back(o);
        }
    }
    // Turns on the option at that index and the others off, without notifying listeners; -1
    // matches no index and leaves all off.
    void only(int on)
    {
        for (size_t i = 0; i < panel->m_options.size(); ++i)
            panel->m_options[i]->m_toggle->setIsOnWithoutNotify(static_cast<int>(i) == on);
    }
};

TEST(ProfileRightPanel, TheFirstOptionIsChatAndTheLastContacts)
{
    // With three options the last value is "2", so index 1 is neither tab. With one, "0" is first
    // and last at once. An empty panel must answer false to both.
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
    o.panel->switchToChat();
    EXPECT_TRUE(o.panel->isSwitchToChat());
}

} // namespace
