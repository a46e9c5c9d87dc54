/*
 * Declares which quick-play choices poker offers and supplies the model behind them. The static
 * description goes to the base class at construction, and the base start runs before the
 * poker-specific title is set.
 */
#include "games/poker/views/BVVPokerQuickConvention.h"

#include "games/poker/BVMPokerConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Poker {

const BVQuickScreen& BVVPokerQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const BVQuickScreen s{
        .options = &Convention::BVMPokerConvention::options,
        .seats = {{"2", "2"}, {"4", "4"}, {"6", "6"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {3, false, false, {}, "6"}},
            // The betting types are two words in most languages.
            {.node = "Type", .attr = "typebet", .number = {3, false, false, {}}, .wrapped = true},
        },
    };
    return s;
}

void BVVPokerQuickConvention::onStart()
{
    BVVOptionsQuickConvention::onStart();
    ConventionPage::setText(m_betTitle, "Max Buy-in");
    // Without a model there is no bet to display, so the refresh is skipped.
    if (m_model)
        onBetUpdate();
}

BVMGameConventionPtr BVVPokerQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMPokerConvention>(handle);
}

} // namespace BV::Game::Poker
