/*
 * Builds poker's create-table page on the shared convention page and keeps its controls in step
 * with the poker model. The node builder adds the betting-type row and the buy-in texts and
 * connects their handlers. At start the view writes captions, default selections and the list of
 * blinds from the model. After that, a choice in the blinds list or the betting-type row is
 * written back to the same model, and a blinds choice also refreshes the buy-in and the create
 * button.
 */
#include "games/poker/views/BVVPokerConvention.h"

#include "games/poker/BVMPokerConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "game/framework/IBVGameHost.h"
#include "ui/style/BVVStyle.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Poker {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMPokerConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"4", "4"}, {"6", "6"}};

// The options table must hold a "typebet" row, because the lookup is dereferenced directly.
// Building the toggles, setting the default and storing the choice all go through this one row.
const BVOptionRow& typeRow()
{
    return *BVMPokerConvention::options().row("typebet");
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVPokerConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Fixed}, [](S& s, const CK::Frame& f) {
        // A poker table runs no game clock (its round time is 0): the row shows the time a move
        // has, across the whole row.
        if (auto times = f.content->find("Times")) {
            if (auto game = times->find("Game"))
                game->setActive(false);
            if (auto turn = times->find("Turn"))
                turn->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        }
        s.m_typeBetSelectable =
            Page::radioRow(f, "TypeBet", s.m_typeBetTitle, Page::choicesOf(typeRow()), &S::onTypeBetChange);
        for (const auto& option : s.m_typeBetSelectable->m_toggles)
            if (option->m_text) {
                option->m_text->setFontSize(Views::Style::textSmall);
                option->m_text->setOverflow(Platform::BVLabel::Overflow::Wrap);
            }
        // The amount I sit down with: under its own title, not a bare number.
        s.m_buyinTitle = CK::title(f.content, "BuyinTitle");
        s.m_buyin = CK::text(f.content, "Buyin");
        // The blinds choice sets the buy-in as poker counts it, after the common handler.
        if (s.m_betDropdown)
            s.m_betDropdown->onChange.add(CK::call(f.root, &S::onBetChangePoker));
    });
}

// Turns a bet list entry into its "small/big" label, the big blind being twice the small. With an
// entry of 20000 and 100 chips, 20000 / 100 / 100 gives 2, so the label is "2/4". Both divisions
// drop the remainder, and a chip count of 0 gives "0/0".
std::string blinds(int32_t entry, int32_t chipCount)
{
    const int32_t s = chipCount == 0 ? 0 : entry / chipCount / 100;
    return std::to_string(s) + "/" + std::to_string(2 * s);
}

} // namespace

Platform::BVTemplatePtr BVVPokerConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVPokerConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMPokerConvention>(handle);
}

void BVVPokerConvention::onAwake()
{
    Page::rowTexts(*this, typeRow(), m_typeBetTitle, m_typeBetSelectable);
}

void BVVPokerConvention::onStart()
{
    // The base start goes first, so the poker captions and defaults below have the last word.
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMPokerConvention>(m_model);
    if (!model)
        return;
    Page::setText(m_betTitle, localizable("poker.poker_blind", "Blinds"));
    // A new table starts at the row's default whatever the last one was.
    if (m_typeBetSelectable)
        m_typeBetSelectable->setSelected(std::to_string(typeRow().byDefault.value_or(0)));
    // This must match one of the values in kSeats.
    if (m_placeCountSelectable)
        m_placeCountSelectable->setSelected("6");
    Page::setText(m_buyinTitle, localizable("poker.poker_buyin"));
    Page::setText(m_buyin, Common::BVCommon::moneyFormatted2(model->m_bet));
    if (m_betDropdown) {
        std::vector<std::string> labels;
        for (int32_t entry : model->m_betsList)
            labels.push_back(blinds(entry, model->m_chipCount));
        m_betDropdown->setOptions(labels);
        auto at = std::find(model->m_betsList.begin(), model->m_betsList.end(), model->m_bet);
        // A bet that is not in the list gives index -1, while its blinds are still passed along as
        // text.
        m_betDropdown->setValue(at == model->m_betsList.end() ? -1 : static_cast<int32_t>(at - model->m_betsList.begin()),
                                blinds(model->m_bet, model->m_chipCount));
    }
    if (m_timeTitle)
        Page::setText(m_timeTitle, localizable("poker.poker_conv_time", "Time"));
}

void BVVPokerConvention::onBetChangePoker(int32_t index)
{
    auto model = std::dynamic_pointer_cast<BVMPokerConvention>(m_model);
    // The index addresses m_betsList, from which the labels were made in the same order; -1,
    // meaning no entry, changes nothing.
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_betsList.size()))
        return;
    const int32_t entry = model->m_betsList[static_cast<size_t>(index)];
    // An entry of 20000 with 100 chips gives a chip price of 200.
    model->m_chipPrice = model->m_chipCount == 0 ? 0 : entry / model->m_chipCount;
    model->setBets(model->m_chipPrice);
    // Read m_bet only after setBets, so the text and the balance check use the same, current
    // amount.
    Page::setText(m_buyin, Common::BVCommon::moneyFormatted2(model->m_bet));
    if (m_createButton)
        m_createButton->setInteractable(IBVGameHost::current()->balance() >= model->m_bet);
}

void BVVPokerConvention::onTypeBetChange(bool)
{
    // The flag is ignored: the group's current selection is read instead, and its text is turned
    // back into the row's number.
    if (auto model = std::dynamic_pointer_cast<BVMPokerConvention>(m_model); model && m_typeBetSelectable)
        typeRow().set(*model, Common::BVCommon::stringToInt(m_typeBetSelectable->selectedValue()));
}

} // namespace BV::Game::Poker
