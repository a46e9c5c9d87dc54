/*
 * Turns the facts of a finished spin into an ordered list of steps and picks its win sound.
 * Nothing is played or waited for here: the caller runs the steps in order, with pauses in
 * milliseconds. Every plan opens with a pause and ends with a bonus load or with Passive. The
 * functions keep no state, so equal facts give equal plans.
 */
#include "game/slots/kit/BVSlotWinPlan.h"

#include "game/slots/BVSlotBonusIds.h"
#include "game/slots/BVSlotMachines.h"

namespace BV::Game::Slots {

namespace {
using Id = BVSlotBonusIds;

// These pauses before a bonus loads apply when the table brings no bonusPause function of its own.
int32_t bonusPause(int32_t id)
{
    switch (id) {
    case Id::BONUS_TYPE_WHEEL: return 2500;
    case Id::BONUS_TYPE_BOX_MINE: return 2000;
    case Id::BONUS_TYPE_JACKPOT_REELS: return 200;
    case Id::BONUS_TYPE_BLACKJACK: return 1300;
    case Id::BONUS_TYPE_JACKPOT_WHEEL_RORIDU: return 1500;
    default: return 3500;
    }
}
} // namespace

// Here the pause before a bonus comes from the machine's row by its handle, whatever the bonus id.
BVSlotWinPlan::Table BVSlotWinPlan::Table::serverFamily()
{
    Table t;
    t.linePauses = {900, 800, 700, 600, 500, 400, 350};
    t.linePauseLater = 300;
    t.bonusLine = t.bonusLineRoridu = 1050;
    t.lastLineAtLeast = 900;
    t.announceBonus = false;
    t.bonusPause = [](const std::string& handle, int32_t) { return slotMachine(handle).bonusPauseMs; };
    return t;
}

std::vector<BVSlotWinPlan::Step> BVSlotWinPlan::plan(const Spin& spin, const Table& table)
{
    using K = Step::Kind;
    std::vector<Step> out;
    const BVSlotMachine& machine = slotMachine(spin.handle);
    const bool elixir = machine.family == BVSlotFamily::Elixir;
    out.push_back({K::Pause, spin.combinations.empty() ? 400 : 200});
    int32_t bonusLines = 0;
    // Starting at the minimum means that a spin without a shown line gets no extra pause below.
    int32_t lastPause = table.lastLineAtLeast;
    for (size_t i = 0; i < spin.combinations.size(); ++i) {
        const auto& c = spin.combinations[i];
        if (c.skip)
            continue;
        // The step carries the index in spin.combinations, skipped entries included. The pause
        // table goes by the same index: if the first is skipped, the second still takes
        // linePauses[1].
        out.push_back({K::Line, static_cast<int32_t>(i)});
        int32_t pause = i < table.linePauses.size() ? table.linePauses[i] : table.linePauseLater;
        // Showing in turn goes before the bonus pause, and such a line is not counted in
        // bonusLines. Outside the Elixir family, 3 symbols take 3000.
        if (c.showInTurn)
            pause = elixir ? (c.symbolCount < 2 ? 1000 : 1500) : c.symbolCount * 1000;
        else if (c.bonus) {
            pause = machine.bonusLineOwnPause ? table.bonusLineRoridu : table.bonusLine;
            ++bonusLines;
        }
        out.push_back({K::Pause, pause});
        lastPause = pause;
    }
    // Tops the last line up to the minimum: with three plain lines of the server family the last
    // has 700, so 200 are added to reach 900.
    if (lastPause < table.lastLineAtLeast)
        out.push_back({K::Pause, table.lastLineAtLeast - lastPause});
    if (elixir && spin.stateBonus)
        out.push_back({K::Pause, 500});
    out.push_back({K::SoundWin, 0});
    if (spin.addRound > 0 && spin.freespinInSound)
        out.push_back({K::Pause, elixir ? 2500 : 1000});
    if (spin.winExpanding > 0) {
        out.push_back({K::SymbolShadow, 0});
        out.push_back({K::Pause, 400});
        for (int32_t reel : spin.expandingReels) {
            out.push_back({K::SymbolExpanding, reel});
            out.push_back({K::Pause, 1200});
        }
        out.push_back({K::SymbolExpandingLines, 0});
        // The time grows with the lines: 5 lines give 5 * 200 + 1000 = 2000.
        out.push_back({K::Pause, spin.linesCurrent * 200 + 1000});
    }
    if (spin.stateBonus && spin.bonusId == Id::BONUS_TYPE_MATCH3) {
        out.push_back({K::Pause, bonusLines > 1 ? 500 : 1900});
        out.push_back({K::BonusMatch3Load, 0});
    } else if (spin.stateBonus) {
        if (table.announceBonus)
            out.push_back({K::NextGameIsBonus, 0});
        out.push_back({K::Pause, table.bonusPause ? table.bonusPause(spin.handle, spin.bonusId)
                                                  : bonusPause(spin.bonusId)});
        out.push_back({K::BonusLoad, 0});
    } else {
        if (spin.freeGamesEnded) {
            out.push_back({K::PopupFreespinResult, 0});
            out.push_back({K::Pause, 400});
        }
        out.push_back({K::Passive, 0});
    }
    return out;
}

// The fewer the lines, the higher the multiple needed. With a bet of 100 a win of 1000 is big on 9
// lines, while 8 lines need 2000. With no lines nothing is big.
bool BVSlotWinPlan::isBigwin(int64_t win, int64_t bet, int32_t lines)
{
    return (win >= 8 * bet && lines >= 20) || (win >= 10 * bet && lines >= 9) || (win >= 20 * bet && lines >= 5) ||
           (win >= 50 * bet && lines >= 1);
}

// The order of the checks is the priority: a bonus or added rounds sound even when the win is zero
// or the combination is a repeat.
BVSlotWinPlan::Sound BVSlotWinPlan::sound(const SoundFacts& f)
{
    if (f.stateBonus)
        return Sound::BonusIn;
    if (f.addsRounds && f.freespinInSound)
        return Sound::FreespinIn;
    if (f.win == 0 || f.combinationRepeat || (f.freeGamesEnded && f.freespinResultSound))
        return Sound::None;
    if (f.win <= f.bet)
        return Sound::Size1;
    // With a bet of 100, 6 lines need a win of 300 and 5 lines need 500.
    const bool large = (f.win >= 5 * f.bet && f.lines <= 5) || (f.win >= 3 * f.bet && f.lines >= 6);
    // A given bigwinRated replaces the isBigwin rule, but only for a win that is already large; a
    // smaller one stays at Size2 whatever its rating.
    if (large)
        return f.bigwinView && f.bigwinRated.value_or(isBigwin(f.win, f.bet, f.lines)) ? Sound::BigWin
                                                                                        : Sound::Size3;
    return Sound::Size2;
}

} // namespace BV::Game::Slots
