/*
 * Builds the panel's tree once and leaves two small components to keep it right afterwards.
 * ProfileSplit reacts to the screen's size in the layout pass, showing or hiding the panel and
 * giving the main part the remaining width. SidePages follows the chat toggle on each late update
 * and shows one of the two pages. A toggle's own callback moves its mark and tells the panel to
 * update, so marks and pages change by separate paths.
 */
#include "social/profiles/BVProfileSide.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/views/BVChatTemplates.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "social/profiles/BVVProfileRightPanel.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVDevice.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Social::Profiles {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Align = BVLabel::Alignment;

constexpr float kTab = Style::buttonHeight;

using Kit::part;

// Puts the panel beside the main part on a wide landscape screen, hides it on others.
class ProfileSplit : public Platform::BVComponent {
public:
    ProfileSplit() : BVComponent("ProfileSplit") {}
    std::weak_ptr<BVNode> main, panel;
    void sceneLayout() override
    {
        auto n = node();
        auto m = main.lock();
        auto p = panel.lock();
        if (!n || !m || !p)
            return;
        const auto r = n->localRect();
        // Waits for a real width (the negated test also turns away NaN) and skips a size already
        // handled. Insets or visibility changed elsewhere are therefore not put back until the
        // size changes.
        if (!(r.width > 0.0f) || (r.width == m_w && r.height == m_h))
            return;
        m_w = r.width;
        m_h = r.height;
        // A tablet held sideways has the room; a phone held so is as wide but too low.
        const bool wide = r.width > r.height && (r.width >= BVProfileSide::kWideFrom || Views::BVVDevice::current().isPad());
        if (p->activeSelf() != wide)
            p->setActive(wide);
        // 36% of the width within limits: 1200 gives 432, 1400 would give 504 and is held at 480,
        // and a tablet 900 wide is raised from 324 to 360.
        const float side = wide ? std::clamp(r.width * 0.36f, 360.0f, 480.0f) : 0.0f;
        // The main part ends one gap before the panel's left edge, which lies at width minus side.
        // When the panel is hidden the inset returns to 0.
        Kit::fill(m, 0.0f, 0.0f, wide ? side + Style::gap : 0.0f, 0.0f);
        if (wide)
            Kit::fill(p, r.width - side, Style::padding, Style::padding, Style::gap);
    }

private:
    // No real size is negative, so the first valid layout is always applied.
    float m_w = -1.0f, m_h = -1.0f;
};

// Shows the page of the option that is on.
class SidePages : public Platform::BVComponent {
public:
    SidePages() : BVComponent("SidePages") {}
    std::weak_ptr<Platform::BVToggle> chat;
    std::weak_ptr<BVNode> chatPage, contactPage;
    void sceneLateUpdate() override
    {
        auto t = chat.lock();
        // With the toggle gone this counts as contacts. Both pages are compared with the same
        // flag, so they cannot stay visible together.
        const bool onChat = t && t->isOn();
        if (auto c = chatPage.lock(); c && c->activeSelf() != onChat)
            c->setActive(onChat);
        if (auto c = contactPage.lock(); c && c->activeSelf() == onChat)
            c->setActive(!onChat);
    }
};

} // namespace

std::shared_ptr<BVVProfileRightPanel> BVProfileSide::add(const BVNodePtr& screen, const BVNodePtr& main)
{
    auto n = part(screen, "RightPanel");
    Kit::image(n, Style::Sprite::panel, Style::surface);
    auto panel = n->addComponent<BVVProfileRightPanel>();
    auto& lib = Platform::BVTemplateLibrary::current();

    auto tabs = part(n, "Tabs");
    Kit::topBand(tabs, kTab, Style::gap, Style::gap);
    Kit::row(tabs, Style::gap, 0.0f, false);
    auto group = tabs->addComponent<Views::BVVSelectableGroup>();
    std::weak_ptr<BVVProfileRightPanel> owner = panel;
    // The rows point into the panel's fields, so one loop can build both tabs and fill each tab's
    // own label and notice.
    struct Tab {
        const char* name;
        const char* value;
        std::shared_ptr<BVLabel>* header;
        BVNodePtr* notice;
    } list[] = {{"chatOption", "0", &panel->m_header1, &panel->m_chatNotification},
                {"contactOption", "1", &panel->m_header3, &panel->m_contactNotification}};
    std::shared_ptr<Platform::BVToggle> chatToggle;
    for (const auto& t : list) {
        auto o = part(tabs, t.name);
        Kit::prefer(o, 160.0f, kTab);
        Kit::image(o, Style::Sprite::button, Style::secondary);
        auto mark = part(o, "Selection");
        Kit::bottomBand(mark, 4.0f);
        Kit::backdrop(mark, Style::gold)->setRaycastTarget(false);
        auto toggle = o->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        auto sel = o->addComponent<Views::BVVSelection>();
        sel->m_toggle = toggle;
        sel->m_value = t.value;
        // Taken before the push, so the index equals the option's place in the list: 0 for chat, 1
        // for contacts.
        sel->m_index = static_cast<int32_t>(panel->m_options.size());
        panel->m_options.push_back(sel);
        group->m_toggles.push_back(sel);
        *t.header = Kit::label(part(o, "Label"), Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill((*t.header)->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        *t.notice = part(o, "Notice");
        Kit::place(*t.notice, {1.0f, 1.0f}, {12.0f, 12.0f}, {-10.0f, -10.0f});
        Kit::backdrop(*t.notice, Style::danger)->setRaycastTarget(false);
        // The toggle owns the callback below; holding the toggle strongly in it would make a
        // circle that is never freed.
        std::weak_ptr<BVNode> m = mark;
        std::weak_ptr<Platform::BVToggle> w = toggle;
        toggle->onValueChanged.add([owner, m, w](bool) {
            if (auto mk = m.lock())
                if (auto tg = w.lock())
                    mk->setActive(tg->isOn());
            if (auto p = owner.lock())
                p->switchToChatUpdate();
        });
        // The first tab, chat, starts on. It is set without a notice because the callback would
        // call the panel before m_chat and m_contacts are filled further down.
        if (!chatToggle) {
            chatToggle = toggle;
            toggle->setIsOnWithoutNotify(true);
        } else {
            mark->setActive(false);
        }
    }

    auto pages = n->addComponent<SidePages>();
    pages->chat = chatToggle;
    const float top = kTab + 2.0f * Style::gap;
    // The page node is made even when its template is missing, so the searches below find nothing
    // in it instead of failing on a null page.
    auto view = [&](const char* name, const char* templ) {
        auto page = part(n, name);
        Kit::fill(page, Style::gap, Style::gap, Style::gap, top);
        auto t = lib.get(templ);
        if (auto v = t ? t->build() : nullptr) {
            Kit::fill(v);
            page->addChild(v);
        }
        return page;
    };
    auto chatPage = view("chatPage", BVChatTemplates::chatView);
    auto contactPage = view("contactPage", BVChatTemplates::contactsView);
    panel->m_chat = chatPage->componentInChildren<BVVChat>(true);
    panel->m_contacts = contactPage->componentInChildren<BVVContacts>(true);
    // Neither side shows wait indicators of its own here, from the first call on.
    if (panel->m_chat)
        panel->m_chat->m_chatGame = true;
    if (panel->m_contacts)
        panel->m_contacts->m_contactGame = true;
    contactPage->setActive(false);
    pages->chatPage = chatPage;
    pages->contactPage = contactPage;

    // Sits on the screen, not on the panel it hides, since it measures the screen to decide when
    // the panel comes back.
    auto split = screen->addComponent<ProfileSplit>();
    split->main = main;
    split->panel = n;
    return panel;
}

} // namespace BV::Social::Profiles
