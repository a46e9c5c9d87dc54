// The chat and contacts lines at the widths they meet, from the game's side panel to a tablet
// held sideways: the text stays beside the sender's name and each line passes the geometry
// checks (its text is a transparent press area beside the name's: the check counts it as a
// person's finger does).

#include "model/users/BVMUser.h"
#include "social/chat/BVChatMessage.h"
#include "social/chat/views/BVVChat.h"
#include "tests/social/chat/views/BVChatUiFixture.h"
#include "tests/support/BVGeometryCheck.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// The game's side panel, a phone upright and on its side, tablets upright and on their side.
constexpr float kWidths[] = {300.0f, 360.0f, 640.0f, 780.0f, 1280.0f};

void expectBeside(const Platform::BVNodePtr& line, float width, const std::string& name)
{
    const auto who = line->find("User")->worldRect();
    const auto said = line->find("Text")->worldRect();
    EXPECT_GE(said.x + 0.5f, who.x + who.width) << name << ": the text runs under the name";
    BVGeometryCheck check({1.0f, {0.0f, 0.0f, width, 800.0f}});
    check.setBackdrop(Views::Style::background);
    auto violations = check.check(line);
    EXPECT_TRUE(violations.empty()) << name << "\n" << BVGeometryCheck::describe(violations);
}

TEST(ChatLines, TheTextStaysBesideTheSendersNameAtEveryWidth)
{
    auto hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub};
    ASSERT_TRUE(a.start(1280.0f, 800.0f));
    // Each line's template laid out first at the width it is shown at.
    a.social.with([&] {
        for (const char* name : {"ChatLineOther", "ChatLineMine", "ContactsLineOther", "ContactsLineMine",
                                 "ContactsLineGift", "ContactsLineMyGift", "ContactsLineAward"})
            for (float width : kWidths) {
                a.scene->setSize(width, 800.0f);
                auto line = Platform::BVTemplateLibrary::current().get(name)->build();
                a.scene->root()->addChild(line);
                Views::Kit::place(line, {0.5f, 0.5f}, {width, 100.0f});
                a.scene->frame();
                a.scene->frame();
                expectBeside(line, width, std::string(name) + " at " + std::to_string(static_cast<int>(width)));
                line->destroy();
                a.scene->frame();
            }
    });
    // And a chat view's own lines, with their senders and long texts, at each width.
    auto view = a.build<BVVChat>(BVChatTemplates::chatView);
    ASSERT_TRUE(view);
    const std::string text = "Очень длинное сообщение о прошедшей партии :-) и о следующей, и ещё немного слов";
    for (float width : kWidths) {
        const std::string at = " at " + std::to_string(static_cast<int>(width));
        a.social.with([&] { a.scene->setSize(width, 800.0f); });
        a.frame();
        a.social.with([&] {
            for (const auto& from : {Models::BVMUser::bvUser(402), Models::BVMUser::bvMe()})
                ASSERT_TRUE(view->addMessage(
                    BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", from, nullptr, text + at)));
        });
        for (int i = 0; i < 4; ++i)
            a.frame();
        ASSERT_GE(view->m_messages.size(), 2u);
        for (auto it = view->m_messages.end() - 2; it != view->m_messages.end(); ++it) {
            auto n = it->second->node();
            EXPECT_GT(n->worldRect().width, width / 2.0f) << n->name() << at << ": the line does not take the view's width";
            a.social.with([&] { expectBeside(n, width, n->name() + at); });
        }
    }
}

} // namespace
