/*
 * Builds the node trees of the menu, message and vote windows and registers the functions that
 * build them by class name. Each build takes a frame from modalFrame, puts the view component on
 * its root, then fills the panel and stores the created labels in that component. Buttons are tied
 * through onPress to the same root, where the component with the touch handlers sits. The vote
 * windows share one function template and differ only in the component class, so a change to their
 * layout reaches all of them.
 */
#include "game/views/BVVGameTemplateParts.h"
#include "game/views/BVVGameTemplates.h"

#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGameVote.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Game::GameTemplateParts {

namespace {

// ---- The menu and the message

BVNodePtr menuTemplate()
{
    auto f = modalFrame(BVVGameMenu::ClassName);
    auto m = f.root->addComponent<BVVGameMenu>();
    // The title with the close button beside it, and the entries two a row: eight in one
    // column stand taller than a phone held sideways.
    auto head = child(f.panel, "Head");
    Kit::prefer(head, -1.0f, Style::iconButton);
    auto title = child(head, "Title");
    // The inset is the same on both sides although only the right one holds a button, so the title
    // stays centred on the panel.
    Kit::fill(title, Style::iconButton, 0.0f, Style::iconButton, 0.0f);
    m->TitleLabel = Kit::label(title, Style::textTitle, Style::text);
    auto close = child(head, "CloseButton");
    Kit::place(close, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    auto closeButton = Kit::button(close, Kit::ButtonKind::Flat);
    auto icon = child(close, "Icon");
    Kit::place(icon, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    // The icon lies over the button and must not take the pointer, or presses on it would miss the
    // button.
    Kit::image(icon, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    onPress<BVVGameMenu>(closeButton, f.root, &BVVGameMenu::onCloseTouch);
    auto list = child(f.panel, "Entries");
    // Two cells and the gap between them fill the panel's inner width. With a panel of 600,
    // padding of 20 and a gap of 10, a cell is (600 - 40 - 10) / 2 = 275, and 2 * 275 + 10 = 560.
    const float cellWidth = (kPanelWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    // Eight entries in two columns make four rows with three gaps; a ninth entry needs a fifth row
    // counted here.
    Kit::prefer(list, -1.0f, 4.0f * Style::buttonHeight + 3.0f * Style::gap);
    Kit::grid(list, {cellWidth, Style::buttonHeight}, Style::gap, 2);
    // Pointers to members let one loop fill the separate fields of the view and bind the handlers.
    struct Entry {
        const char* name;
        std::shared_ptr<BVButton> BVVGameMenu::*button;
        std::shared_ptr<BVLabel> BVVGameMenu::*label;
        void (BVVGameMenu::*press)();
        Kit::ButtonKind kind;
    };
    const Entry entries[] = {
        {"TableInfo", &BVVGameMenu::TableInfoButton, &BVVGameMenu::TableInfoButtonLabel,
         &BVVGameMenu::onButtonTableInfoTouch, Kit::ButtonKind::Secondary},
        {"Profile", &BVVGameMenu::ProfileButton, &BVVGameMenu::ProfileButtonLabel, &BVVGameMenu::onButtonProfileTouch,
         Kit::ButtonKind::Secondary},
        {"Options", &BVVGameMenu::OptionsButton, &BVVGameMenu::OptionsButtonLabel, &BVVGameMenu::onButtonOptionsTouch,
         Kit::ButtonKind::Secondary},
        {"Help", &BVVGameMenu::HelpButton, &BVVGameMenu::HelpButtonLabel, &BVVGameMenu::onButtonHelpTouch,
         Kit::ButtonKind::Secondary},
        {"Surrender", &BVVGameMenu::SurrenderButton, &BVVGameMenu::SurrenderButtonLabel,
         &BVVGameMenu::onButtonSurrenderTouch, Kit::ButtonKind::Secondary},
        {"Draw", &BVVGameMenu::DrawButton, &BVVGameMenu::DrawButtonLabel, &BVVGameMenu::onButtonDrawTouch,
         Kit::ButtonKind::Secondary},
        {"Watch", &BVVGameMenu::WatchButton, &BVVGameMenu::WatchButtonLabel, &BVVGameMenu::onButtonWatchTouch,
         Kit::ButtonKind::Secondary},
        {"Exit", &BVVGameMenu::ExitButton, &BVVGameMenu::ExitButtonLabel, &BVVGameMenu::onButtonExitTouch,
         Kit::ButtonKind::Danger},
    };
    for (const auto& e : entries) {
        auto b = child(list, std::string(e.name) + "Button");
        (*m).*(e.label) = textButton(b, e.kind, &((*m).*(e.button)));
        // textButton has just written the button into this field, so the binding has to come after
        // it.
        onPress<BVVGameMenu>((*m).*(e.button), f.root, e.press);
    }
    return f.root;
}

BVNodePtr messageTemplate()
{
    auto f = modalFrame(BVVGameMessage::ClassName);
    auto m = f.root->addComponent<BVVGameMessage>();
    m->titleLabel = line(f.panel, "Title", Style::textTitle, Style::text);
    m->messageLabel = line(f.panel, "Message", Style::textBody, Style::textMuted, 4, Overflow::Wrap);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// ---- The questions

template <class V>
BVNodePtr voteTemplate()
{
    auto f = modalFrame(V::ClassName);
    // The type of f depends on V, so the word template is needed for the call to parse.
    auto m = f.root->template addComponent<V>();
    m->headerLabel = line(f.panel, "Header", Style::textHeading, Style::text);
    m->titleLabel = line(f.panel, "Title", Style::textBody, Style::textMuted, 3, Overflow::Wrap);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    const float half = (kPanelWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto row = buttonRow(f.panel);
    // These stay local: the view keeps the two labels but gets no pointer to the buttons from
    // here.
    std::shared_ptr<BVButton> cancel, ok;
    m->buttonCancelLabel = textButton(rowButton(row, "Cancel", half), Kit::ButtonKind::Secondary, &cancel);
    m->buttonOkLabel = textButton(rowButton(row, "Ok", half), Kit::ButtonKind::Primary, &ok);
    // Calling the handler by name works whether V declares it or inherits it.
    onPress<V>(cancel, f.root, std::function<void(V&)>([](V& v) { v.onButtonCancelTouch(); }));
    onPress<V>(ok, f.root, std::function<void(V&)>([](V& v) { v.onButtonOkTouch(); }));
    return f.root;
}

} // namespace

void addModalTemplates(Platform::BVTemplateLibrary& lib)
{
    lib.add(BVVGameMenu::ClassName, menuTemplate);
    lib.add(BVVGameMessage::ClassName, messageTemplate);
    lib.add(BVVGameVoteBegin::ClassName, voteTemplate<BVVGameVoteBegin>);
    lib.add(BVVGameVoteRound::ClassName, voteTemplate<BVVGameVoteRound>);
    lib.add(BVVGameVoteSurrender::ClassName, voteTemplate<BVVGameVoteSurrender>);
    lib.add(BVVGameVoteDraw::ClassName, voteTemplate<BVVGameVoteDraw>);
    lib.add(BVVGameVoteDrawAccept::ClassName, voteTemplate<BVVGameVoteDrawAccept>);
    lib.add(BVVGameVoteExit::ClassName, voteTemplate<BVVGameVoteExit>);
}

} // namespace BV::Game::GameTemplateParts
