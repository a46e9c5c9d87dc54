/*
 * Turns the switched-on options of three groups into the single colour, swap setting and clock of
 * a table. Each handler passes its group through store() under the filter's name, lets a
 * BVQuickRules function reduce the result to one value and writes that to the model. When the rule
 * gives no value, the model keeps what it had. The prefer fields, set in onCreate, are handed to
 * the rules to settle a choice between several options.
 */
#include "game/conventions/BVVSidesQuickConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "game/framework/BVMGameConvention.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game {

namespace CK = ConventionKit;
namespace Page = ConventionPage;

const std::vector<CK::Option>& BVVSidesQuickConvention::colours()
{
    // A value names the colour the table's creator took: joining it, the user plays the other.
    static const std::vector<CK::Option> all{{"1", "Black"}, {"2", "White"}};
    return all;
}

const std::vector<CK::Option>& BVVSidesQuickConvention::swaps()
{
    // Off comes first here, so text index 0 in sidesTexts is "No"; the two orders must change
    // together.
    static const std::vector<CK::Option> all{{"0", "No"}, {"1", "Yes"}};
    return all;
}

const std::vector<CK::Option>& BVVSidesQuickConvention::times()
{
    static const std::vector<CK::Option> all{{"180+3", "3m"}, {"600+5", "10m"}, {"1800+5", "30m"}};
    return all;
}

// The base runs first, so these three values stand even if it sets the fields; a derived screen
// wanting others must set them after this call.
void BVVSidesQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferColor = false;
    m_preferSwap = true;
    m_preferQuick = true;
}

void BVVSidesQuickConvention::sidesTexts(const std::string& game)
{
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    if (m_timeSelectable)
        for (size_t i = 0; i < times().size(); ++i)
            m_timeSelectable->setText(times()[i].text, static_cast<int32_t>(i));
    Page::setText(m_colorTitle, localizable(game + ".convention.cvet", "Colour"));
    if (m_colorSelectable) {
        m_colorSelectable->setText(localizable(game + ".convention.black", "Black"), 0);
        m_colorSelectable->setText(localizable(game + ".convention.white", "White"), 1);
    }
    Page::setText(m_swapTitle, localizable(game + ".convention.change_color", "Swap colours"));
    if (m_swapSelectable) {
        m_swapSelectable->setText(localizable(game + ".convention.change_color_off", "No"), 0);
        m_swapSelectable->setText(localizable(game + ".convention.change_color_on", "Yes"), 1);
    }
}

void BVVSidesQuickConvention::onColorChange(bool)
{
    // While m_presetting is set, a change is the screen filling its own controls, and storing it
    // would overwrite the filter halfway through.
    if (!m_model || m_presetting || !m_colorSelectable)
        return;
    if (auto color = BVQuickRules::color(store(m_colorSelectable, "color"), m_preferColor))
        setColor(*color);
}

void BVVSidesQuickConvention::onSwapChange(bool)
{
    if (!m_model || m_presetting || !m_swapSelectable)
        return;
    // With only "1" on the result is true and with only "0" it is false; with both on,
    // m_preferSwap decides, which is true by default.
    if (auto on = BVQuickRules::flag(store(m_swapSelectable, "swapsides"), 1, m_preferSwap))
        setColorChange(*on);
}

void BVVSidesQuickConvention::onTimeChange(bool)
{
    if (!m_model || m_presetting || !m_timeSelectable || !hasTimes())
        return;
    // Both halves are written together, the first as the game time and the second as the turn
    // time, so the model never holds a mix of two clocks from here.
    if (auto t = BVQuickRules::pairedTime(store(m_timeSelectable, "times"), m_preferQuick)) {
        m_model->m_timeGame = t->first;
        m_model->m_timeTurn = t->second;
    }
}

} // namespace BV::Game
