/*
 * Builds the node tree of the chat panel and registers its builder with the template library. The
 * tree is a root carrying BVVGameChatModal, a column at the right edge, a top band with three tabs
 * and a close button, and three stacked pages below it. While building, it stores nodes, labels
 * and toggles in the modal's public members, which the modal later uses to switch tabs and pages.
 */
#include "game/views/BVVGameTemplateParts.h"
#include "game/views/BVVGameTemplates.h"

#include "game/views/BVVGameChatModal.h"

#include "ui/media/frame/BVVSafeArea.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Game::GameTemplateParts {

namespace {

// ---- The chat panel: a column at the right edge with its tabs, pages and close button.

BVNodePtr chatPanelTemplate()
{
    auto root = BVNode::make(BVVGameTemplates::chatPanel);
    Kit::fill(root);
    auto m = root->addComponent<BVVGameChatModal>();
    root->addComponent<Views::BVVSafeArea>();
    auto safe = child(root, "SafeArea");
    Kit::fill(safe);
    auto panel = child(safe, "Panel");
    auto& t = panel->transform();
    t.setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    t.setPivot({1.0f, 0.5f});
    t.setSizeDelta({kPanelWidth * 0.75f, 0.0f});
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto top = child(panel, "Top");
    Kit::topBand(top, Style::buttonHeight, Style::padding, Style::padding);
    Kit::row(top, Style::gap, 0.0f, false);
    auto group = top->addComponent<Platform::BVToggleGroup>();
    // Three tabs share what the paddings, the three gaps and the close button leave over. If the
    // panel were 400 wide, with padding 10, gap 5 and a close button of 35, a tab would get (400 -
    // 20 - 15 - 35) / 3 = 110.
    const float tab = (kPanelWidth * 0.75f - 2.0f * Style::padding - 3.0f * Style::gap - Style::iconButton) / 3.0f;
    const char* names[] = {"Chat", "Info", "Contacts"};
    // Pointers to the modal's own members, so the loop can store each label in its header field.
    // The texts are set in the modal's onAwake.
    std::shared_ptr<BVLabel>* headers[] = {&m->m_header1, &m->m_header2, &m->m_header3};
    for (int i = 0; i < 3; ++i) {
        auto n = child(top, names[i]);
        n->transform().setSizeDelta({tab, Style::buttonHeight});
        Kit::image(n, Style::Sprite::cell, Style::surfaceRaised);
        auto toggle = n->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        auto l = child(n, "Label");
        Kit::fill(l, Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
        *headers[i] = Kit::label(l, Style::textSmall);
        // Gives the values "0", "1" and "2" in tab order. The modal looks for "0", "1" and the
        // last index, so a new or moved tab has to be matched there.
        m->m_sels.push_back({std::to_string(i), toggle});
        // Held weakly: the root owns this toggle through its children, so a strong pointer in the
        // handler would form a cycle and keep the panel alive.
        std::weak_ptr<BVNode> w = root;
        // The new value is ignored, since the modal reads the toggles itself.
        toggle->onValueChanged.add([w](bool) {
            if (auto r = w.lock())
                if (auto c = r->component<BVVGameChatModal>())
                    c->switchToChatUpdate();
        });
    }
    auto close = child(top, "Close");
    close->transform().setSizeDelta({Style::iconButton, Style::iconButton});
    auto closeButton = Kit::button(close, Kit::ButtonKind::Flat);
    auto icon = child(close, "Icon");
    Kit::place(icon, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    Kit::image(icon, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    onPress<BVVGameChatModal>(closeButton, root, &BVVGameChatModal::onCloseTouch);
    // The pages: the chat's and the contacts' content is placed here by their areas.
    auto pages = child(panel, "Pages");
    // The last inset keeps the pages clear of the tab band and the padding on both sides of it:
    // padding 10 and a button height of 50 give 70.
    Kit::fill(pages, Style::padding, Style::padding, Style::padding, 2.0f * Style::padding + Style::buttonHeight);
    m->chatPage = child(pages, "ChatPage");
    Kit::fill(m->chatPage);
    m->contactsPage = child(pages, "ContactsPage");
    Kit::fill(m->contactsPage);
    m->infoPage = child(pages, "InfoPage");
    Kit::fill(m->infoPage);
    m->tableInfoTab = child(m->infoPage, "TableInfo");
    Kit::fill(m->tableInfoTab);
    // The same node is both the page that showPage switches and the place for the table's
    // information.
    m->tableInfoPlace = m->tableInfoTab;
    m->topTab = child(m->infoPage, "Top");
    Kit::fill(m->topTab);
    // Both pages fill the information page, so the top one starts hidden and the table's
    // information shows first.
    m->topTab->setActive(false);
    m->m_chatNotification = child(top, "ChatMark");
    m->m_chatNotification->transform().setSizeDelta({0.0f, 0.0f});
    return root;
}

} // namespace

void addChatPanelTemplate(Platform::BVTemplateLibrary& lib) { lib.add(BVVGameTemplates::chatPanel, chatPanelTemplate); }

} // namespace BV::Game::GameTemplateParts
