/*
 * Turns the game server's offers and turn results into the machine's state and passes them on over
 * the event bus. An offer refreshes the action list, the free-round counters and the win. A turn
 * result goes through onTurnMake, parseTurn and parseData, which fills the reels and combinations
 * first and then derives the match-3 steps, the boosters and the double and triple positions from
 * them. A spin start moves the current result to m_resultPrev and empties m_result, so result() is
 * null until another window has been read. The same handler picks the reel-spin sound.
 */
#include "game/slots/server/model/BVMSlotModel.h"

#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVRandom.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Slots {

using Game::BVGameCentralizedSlot;
using Game::Slots::BVES;
using Game::Slots::BVMSlotLineView;
using Game::Slots::slotParseInt;
using Game::Slots::slotAttrText;
using Game::Slots::slotChildren;
using Game::Slots::slotParseList;

namespace {

constexpr const char* kBoosterAdd = "/event/match3/booster/add";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Without a current generator this gives 0.5, so the sound choice still works: random(2, 5) is
// then 2 + nearbyint(1.5) = 4.
double uniform01()
{
    auto rnd = Platform::BVRandom::current();
    return rnd ? rnd->range(0, 1000001) / 1000000.0 : 0.5;
}

// The number an action item stands for; 0 for a word.
int32_t itemNumber(std::string_view item) { return slotParseInt(item).value_or(0); }

// Keeps empty items: "1,,3" gives three items, "1," gives two, and an empty text gives one empty
// item. That last case is why callers test for an empty text first.
std::vector<std::string> splitItems(const std::string& text)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out;
}

} // namespace

// The order of the cells counts: coords of 11, 6, 1 match, while the same cells listed as 1, 6, 11
// do not.
bool forMultiSymbol(const BVMSlotPosition& p)
{
    static const std::vector<std::vector<int32_t>> columns{
        {11, 6, 1}, {12, 7, 2}, {13, 8, 3}, {14, 9, 4}, {15, 10, 5}};
    return std::find(columns.begin(), columns.end(), p.coords) != columns.end();
}

// ---------------------------------------------------------------- spin result

int64_t BVMSlotSpinResult::modelBet() const { return m_model ? m_model->betCurrent() : 0; }

// Gives 0 without a model, for a cell outside the window and for a row the reel does not hold.
// Rows from windowToPair count from 1, hence the y - 1.
int32_t BVMSlotSpinResult::symbol(int32_t cell) const
{
    auto p = m_model ? m_model->windowToPair(cell) : std::nullopt;
    if (!p)
        return 0;
    const auto& rows = reel(p->x);
    return p->y >= 1 && p->y <= static_cast<int32_t>(rows.size()) ? rows[p->y - 1] : 0;
}

// A symbolId of 0 accepts every bonus symbol. At least one match must lie on reel r itself, so a
// reel that stops without the symbol stays silent even if earlier reels showed some.
int32_t BVMSlotSpinResult::stopSoundBonus(int32_t r, int32_t symbolId) const
{
    auto fits = [&](int32_t id) {
        auto s = m_model->symbolObject(id);
        return s && s->isBonus && (symbolId == 0 || s->id == symbolId) ? s : nullptr;
    };
    int32_t j = 0;
    bool shown = false;
    const BVMSlotSymbol* last = nullptr;
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t id : reel(k))
            if (auto s = fits(id)) {
                ++j;
                last = s;
                shown = shown || k == r;
            }
    if (j < 1 || !shown)
        return 0;
    // The last match found decides which rule applies. A bonus that is not a scatter must have as
    // many matches as reels stopped: at r = 3, three matches return 3 and two return 0.
    if (!last->isScatter)
        return j == r ? j : 0;
    // A scatter bonus counts while three are still within reach at one per remaining reel. With
    // five reels and r = 4, two matches give 2 + 1 = 3 and return 2; a single one gives 1 + 1 = 2
    // and returns 0.
    return j + (m_model->reelCount() - r) > 2 ? j : 0;
}

// Symbols that are both scatter and bonus are left to stopSoundBonus. The reach test is the same:
// with five reels, one scatter at r = 3 returns 1, but a lone one at r = 4 returns 0.
int32_t BVMSlotSpinResult::stopSoundScatter(int32_t r) const
{
    int32_t s = 0;
    bool shown = false;
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t id : reel(k))
            if (auto sym = m_model->symbolObject(id); sym && sym->isScatter && !sym->isBonus) {
                ++s;
                shown = shown || k == r;
            }
    return s > 0 && shown && s + (m_model->reelCount() - r) > 2 ? s : 0;
}

// ---------------------------------------------------------------- ids and titles

const std::vector<int32_t> BVMSlotModel::GAMBLE_ID{1, 2, 4, 20};

bool BVMSlotModel::isGambleID(int32_t id)
{
    return std::find(GAMBLE_ID.begin(), GAMBLE_ID.end(), id) != GAMBLE_ID.end();
}

// Every positive id outside GAMBLE_ID is a bonus: 5 is one, 4 is a gamble, and 0 or less is
// neither.
bool BVMSlotModel::isBonusID(int32_t id) { return id > 0 && !isGambleID(id); }

// ---------------------------------------------------------------- model

BVMSlotModel::BVMSlotModel(std::string handle) : BVMSlotModelBase(std::move(handle)) {}

bool BVMSlotModel::onCreate()
{
    eventSign(BVGameCentralizedSlot::eventContext, &BVMSlotModel::onContext);
    eventSign(BVGameCentralizedSlot::eventTurnRecv, &BVMSlotModel::onTurnMake);
    eventSign(BVGameCentralizedSlot::eventTurnOffer, &BVMSlotModel::onTurnOffer);
    eventSign(BVES::eSpinStart, &BVMSlotModel::onSpinStart);
    eventSign(BVES::eMatch3GambleResult, &BVMSlotModel::onMatch3GambleResult);
    eventSign(BVES::eMatch3BonusResult, &BVMSlotModel::onMatch3BonusResult);
    // The model also hears the two end events it sends itself from the match-3 results, so those
    // wins reach the same handler as an end sent from elsewhere.
    eventSign(BVES::eGambleEnd, &BVMSlotModel::onBonusOrGambleEnd);
    eventSign(BVES::eBonusEnd, &BVMSlotModel::onBonusOrGambleEnd);
    return true;
}

void BVMSlotModel::clear() { eventUnsignAll(); }

// ---------------------------------------------------------------- configuration queries

std::vector<int32_t> BVMSlotModel::symbolIds() const
{
    std::vector<int32_t> ids;
    for (const auto& [id, symbol] : m_symbols)
        ids.push_back(id);
    return ids;
}

// n counts from 1 in id order: with bonus symbols 4 and 9, n = 2 gives 9 and n = 3 gives 0. The
// walk takes ids from 1 to symbolCount(), so it relies on ids without gaps.
int32_t BVMSlotModel::symbolBonus(int32_t n) const
{
    int32_t seen = 0;
    for (int32_t id = 1; id <= symbolCount(); ++id)
        if (auto s = symbolObject(id); s && s->isBonus && ++seen == n)
            return id;
    return 0;
}

// ---------------------------------------------------------------- line group and coin

void BVMSlotModel::coinStart()
{
    m_coinCurrent = 1;
    // A hundredth of the balance in whole units: 500000 hundredths, a balance of 5000, give 50.
    // The coin is raised from 1 until the bet reaches that amount or the last coin is in use.
    int64_t t = balanceHundredths() / 10000;
    while (betCurrent() < t) {
        if (m_coinCurrent >= coinCount())
            break;
        ++m_coinCurrent;
        if (m_coinCurrent == coinCount())
            break;
    }
}

// ---------------------------------------------------------------- actions

void BVMSlotModel::actionsSet(const std::string& text)
{
    // The "after round" and "first round" tests compare the two texts, so this must run once per
    // offer; a second call with the same text would lose the real predecessor.
    m_actionsPrev = m_actions;
    m_actions = text;
}

std::vector<int32_t> BVMSlotModel::actionItems() const
{
    std::vector<int32_t> out;
    if (!m_actions.empty())
        for (const auto& item : splitItems(m_actions))
            out.push_back(itemNumber(item));
    return out;
}

// A bonus number overrides the word: "bet,3" is not a bet, since 3 is a bonus, but "bet,20" is,
// since 20 is a gamble.
bool BVMSlotModel::isActionBet() const { return contains(m_actions, "bet") && !isActionBonus(0); }
bool BVMSlotModel::isActionRound() const { return contains(m_actions, "round"); }
bool BVMSlotModel::isActionPrevRound() const { return contains(m_actionsPrev, "round"); }
bool BVMSlotModel::isActionPrevBet() const { return contains(m_actionsPrev, "bet"); }

// An id below 1 asks for any bonus at all. From 1 up the number is only compared, without checking
// that it belongs to a bonus.
bool BVMSlotModel::isActionBonus(int32_t id) const
{
    for (int32_t n : actionItems())
        if (id < 1 ? n != 0 && !isGambleID(n) : n == id)
            return true;
    return false;
}

bool BVMSlotModel::isActionGamble(int32_t id) const
{
    // A bet right after a round offers no gamble: with "round" before and "bet,2" now, this
    // returns false and getActionGamble returns 0.
    if (isActionBetAfterRound())
        return false;
    // A digit-text test: "bet,20" passes for 2, as the server's clients always did.
    if (id > 0)
        return contains(m_actions, std::to_string(id));
    for (int32_t n : actionItems())
        if (n != 0 && isGambleID(n))
            return true;
    return false;
}

int32_t BVMSlotModel::getActionGamble() const
{
    if (isActionBetAfterRound())
        return 0;
    for (int32_t n : actionItems())
        if (n != 0 && isGambleID(n))
            return n;
    return 0;
}

// Takes the first number that is neither 0 nor a gamble; bonusIdFromActions also demands that it
// be above 0.
int32_t BVMSlotModel::getFirstBonusInActions() const
{
    for (int32_t n : actionItems())
        if (n != 0 && !isGambleID(n))
            return n;
    return 0;
}

int32_t BVMSlotModel::bonusIdFromActions() const
{
    for (int32_t n : actionItems())
        if (n > 0 && isBonusID(n))
            return n;
    return 0;
}

// ---------------------------------------------------------------- offers and results

void BVMSlotModel::onTurnOffer(const Common::BVEventPtr& e)
{
    auto place = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!place) {
        logErr("slot turn offer without its place node");
        return;
    }
    // An offer without a turn node empties the actions, and the old ones still move to the
    // previous text. Without a game node, in contrast, the counters, win and bet below keep their
    // last values.
    actionsSet(place->node("turn") ? slotAttrText(place, "turn.actions") : "");
    if (auto game = place->node("game")) {
        m_freeround = game->attrInt("freeround");
        m_allround = game->attrInt("allround");
        m_winround = game->attrInt("winround");
        m_win = game->attrInt("win");
        m_bet = game->attrInt("bet");
        int32_t mult = game->attrInt("mult");
        m_multiplicator = mult < 2 ? 1 : mult;
        // The mere presence of winround is enough, so a free-round total is announced even when it
        // is 0 and no rounds are left in allround.
        if (m_allround > 0 || game->isAttr("winround"))
            eventSend(BVES::eFreespinResult);
    }
    if (auto bonus = place->node("bonus")) {
        m_symbolExpanding = bonus->attrInt("turn.symbol_expanding");
        eventSend(BVES::eBonusTurnOffer, bonus);
    }
    // Sent last, when the actions, counters and bonus fields are all set, so listeners can read
    // the whole offer from the model.
    eventSend(BVES::eTurnOfferEnd, place);
}

void BVMSlotModel::onTurnMake(const Common::BVEventPtr& e)
{
    auto place = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!place) {
        logErr("slot turn result without its place node");
        return;
    }
    auto game = place->node("game");
    // Unlike in an offer, a missing game node resets win and bet to 0. Both are set before
    // parseTurn, whose events let listeners read them.
    m_win = game ? game->attrInt("win") : 0;
    m_bet = game ? game->attrInt("bet") : 0;
    if (auto turn = place->node("turn"))
        parseTurn(turn);
}

void BVMSlotModel::parseTurn(const BVDataPtr& turn)
{
    if (turn->node("window")) {
        m_symbolExpanding = turn->attrInt("window.symbol_expanding");
        auto r = parseData(turn);
        if (!r) {
            // Refused: the reels come to rest on what they show, with no win.
            r = std::make_shared<BVMSlotSpinResult>(this);
            for (int32_t id = 1; id <= reelCount(); ++id) {
                // The window on show is in m_resultPrev, since onSpinStart moved it there. The
                // resize gives each reel exactly its window's rows, with 0 for those that are
                // missing.
                auto shown = m_resultPrev ? m_resultPrev->reel(id) : std::vector<int32_t>{};
                shown.resize(reel(id)->window, 0);
                r->m_reels[id] = std::move(shown);
            }
        }
        m_result = r;
        // Leaving here also skips the statistics and the turn's bonus node; only m_result has
        // changed by now.
        if (m_isBotSpin && m_isBotSpin())
            return;
        statisticsUpdate();
        eventSend(BVES::eSpinResult, m_result);
    }
    if (auto bonus = turn->node("bonus"))
        eventSend(BVES::eBonusTurnMake, bonus);
}

// Restores the window from the table's context. It goes through parseData like a turn, but sends
// no eSpinResult and updates no statistics, and a refused window leaves m_result as it was.
void BVMSlotModel::onContext(const Common::BVEventPtr& e)
{
    auto table = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    auto slot = table ? table->node("data.game.slot") : nullptr;
    if (!slot || !slot->node("window"))
        return;
    auto turn = slot->clone("turn");
    m_symbolExpanding = turn->attrInt("window.symbol_expanding");
    if (auto r = parseData(turn))
        m_result = r;
}

BVMSlotSpinResultPtr BVMSlotModel::parseData(const BVDataPtr& turn)
{
    auto r = std::make_shared<BVMSlotSpinResult>(this);
    r->m_symbolExpanding = turn->attrInt("window.symbol_expanding");
    // Every reel gets its full height in zeros first, because the cell entries below write by
    // index and may leave cells out.
    for (const auto& [key, reelRec] : m_reels)
        r->m_reels[reelRec.id] = std::vector<int32_t>(reelRec.window, 0);
    if (int32_t mult = turn->attrInt("window.mult"); mult > 0)
        r->m_multiplicator = mult;

    // Entries have the form cell:symbol and may be parted by semicolons or commas: "3:7;4:2" puts
    // symbol 7 in cell 3 and symbol 2 in cell 4. One malformed entry refuses the whole result.
    auto cells = slotAttrText(turn, "window.cells");
    std::replace(cells.begin(), cells.end(), ';', ',');
    if (!cells.empty())
        for (const auto& entry : splitItems(cells)) {
            auto colon = entry.find(':');
            auto cell = slotParseInt(std::string_view(entry).substr(0, colon));
            auto sym = colon == std::string::npos ? std::nullopt : slotParseInt(std::string_view(entry).substr(colon + 1));
            if (!cell || !sym) {
                logErr("slot result of " + m_handle + " refused: malformed cell entry \"" + entry + "\"");
                return nullptr;
            }
            // Skipped before the window test, so an empty entry cannot refuse the result even if
            // its cell lies outside.
            if (*sym == 0)
                continue;
            auto p = windowToPair(*cell);
            if (!p) {
                logErr("slot result of " + m_handle + " refused: cell " + std::to_string(*cell) +
                       " lies outside the window");
                return nullptr;
            }
            r->m_reels[p->x][p->y - 1] = *sym;
        }

    auto list = slotChildren(turn->node("rounds.round.combinations"));
    // Three passes sort the combinations: plain ones, then scatters, including those that are also
    // bonuses, then the other bonuses. Within a pass the server's order stays.
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& c : list) {
            auto cfg = comb(c->attrInt("id"));
            if (!cfg) {
                logWrn("slot result of " + m_handle + ": unknown combination " + slotAttrText(c, "id") + " skipped");
                continue;
            }
            bool take = pass == 0 ? !cfg->isScatter && !cfg->isBonus
                                  : pass == 1 ? cfg->isScatter : cfg->isBonus && !cfg->isScatter;
            if (!take)
                continue;
            BVMSlotSpinResultComb rec;
            rec.id = cfg->id;
            rec.position = c->attrInt("position");
            rec.cells = slotParseList(slotAttrText(c, "cells")).value_or(std::vector<int32_t>{});
            rec.bet = c->attrInt("bet");
            rec.win = c->attrInt("win");
            rec.freespin = c->attrInt("freespin");
            rec.isBonus = c->attrInt("bonus") == 1;
            rec.winRound = c->attrInt("win_round");
            rec.mult = c->attrInt("mult");
            r->m_combinations.push_back(std::move(rec));
        }
    // Summed in 64 bits and clamped afterwards: two wins of 1500000000 end as 2147483647 instead
    // of overflowing. The expanding win joins the sum before the clamp.
    int64_t win = 0, rounds = 0;
    for (const auto& rec : r->m_combinations) {
        win += rec.win;
        rounds += rec.winRound;
    }
    if (auto ex = turn->node("expanding")) {
        r->m_winExpanding = ex->attrInt("win");
        r->m_combExpanding = ex->attrInt("comb");
        win += r->m_winExpanding;
    }
    r->m_win = static_cast<int32_t>(std::clamp<int64_t>(win, INT32_MIN, INT32_MAX));
    r->m_addRound = static_cast<int32_t>(std::clamp<int64_t>(rounds, INT32_MIN, INT32_MAX));
    // These steps need the finished combination list. boosterCalc hands out pointers to its
    // records, so adding records after it could move them and leave those pointers dangling.
    stepsCalc(*r);
    boosterCalc(*r);
    posMultiCalc(*r);
    return r;
}

// Steps add up over all match-3 bonuses, while the parameters come from the one with the most
// steps: 5 and 8 give 13 steps and the parameters of the 8. On a tie the first stays.
void BVMSlotModel::stepsCalc(BVMSlotSpinResult& r) const
{
    r.m_isBonusMatch3 = false;
    r.m_match3Steps = 0;
    r.m_bonusParam = nullptr;
    for (const auto& rec : r.m_combinations) {
        auto cfg = comb(rec.id);
        if (!cfg || !cfg->isBonus || !cfg->bonusParam || !cfg->bonusParam->isBonusMatch3())
            continue;
        r.m_isBonusMatch3 = true;
        r.m_match3Steps += cfg->bonusParam->steps();
        if (!r.m_bonusParam || cfg->bonusParam->steps() > r.m_bonusParam->steps())
            r.m_bonusParam = cfg->bonusParam;
    }
}

void BVMSlotModel::boosterCalc(BVMSlotSpinResult& r)
{
    for (size_t i = 0; i < r.m_combinations.size(); ++i) {
        auto cfg = comb(r.m_combinations[i].id);
        int32_t b = cfg ? cfg->booster : 0;
        // The current coin limits the boosters: at coin 3, boosters 1 to 3 are taken and 4 is
        // passed over.
        if (b > 0 && b <= m_coinCurrent) {
            r.m_combinations[i].boosterId = b;
            // The record itself travels: the match-3 side writes its booster count on it.
            r.eventSend(kBoosterAdd, Game::Slots::slotBox<BVMSlotSpinResultComb*>(&r.m_combinations[i]));
        }
    }
}

void BVMSlotModel::posMultiCalc(BVMSlotSpinResult& r) const
{
    r.m_posDouble.clear();
    r.m_posTriple.clear();
    for (const auto& rec : r.m_combinations) {
        auto p = position(rec.position);
        if (!p || !forMultiSymbol(*p))
            continue;
        // Only combinations on a full-column position get this far. Two cells mark a double, three
        // a triple, and the first cell stands for the place.
        if (rec.cells.size() == 2)
            r.m_posDouble.push_back(rec.cells[0]);
        else if (rec.cells.size() == 3)
            r.m_posTriple.push_back(rec.cells[0]);
    }
    for (const auto& [id, rows] : r.m_reels) {
        int32_t n = static_cast<int32_t>(rows.size());
        bool tripleAdded = false;
        if (n > 2) {
            for (int32_t i = 0; i + 2 < n; ++i)
                if (rows[i + 2] != 0 && rows[i] == rows[i + 1] && rows[i + 1] == rows[i + 2]) {
                    // Triples from the combinations take precedence: the reels add one only to an
                    // empty list, so they contribute at most one.
                    if (!r.m_posTriple.empty())
                        break;
                    r.m_posTriple.push_back(pairToPos(id, i + 1));
                    tripleAdded = true;
                }
        }
        if (tripleAdded)
            continue;
        for (int32_t i = 1; i < n; ++i)
            if (rows[i - 1] == rows[i]) {
                if (!r.m_posDouble.empty())
                    break;
                // i is the lower row counted from 0 and therefore the upper row counted from 1:
                // rows 3, 7, 7 match at i = 2 and give row 2. A double, too, is added only to an
                // empty list.
                r.m_posDouble.push_back(pairToPos(id, i));
            }
    }
}

void BVMSlotModel::onMatch3BonusResult(const Common::BVEventPtr& e)
{
    // A message without a value counts as a win of 0, and the end of the bonus is still announced.
    int64_t win = Game::Slots::slotUnbox<int64_t>(e ? e->m_data : nullptr, 0);
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(BONUS_TYPE_MATCH3, win));
}

void BVMSlotModel::onMatch3GambleResult(const Common::BVEventPtr& e)
{
    int64_t win = Game::Slots::slotUnbox<int64_t>(e ? e->m_data : nullptr, 0);
    eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(GAMBLE_TYPE_MATCH3, win));
}

bool BVMSlotModel::isBigwin() const { return isBigwinFor(m_result ? m_result->win() : 0, betCurrent(), linesCurrent()); }

// ---------------------------------------------------------------- spin sound

void BVMSlotModel::onSpinStart(const Common::BVEventPtr&)
{
    // Kept for parseTurn, which falls back to it when a window is refused. Two starts without a
    // result between them leave both results null, and the fallback is then all zeros.
    m_resultPrev = m_result;
    m_result = nullptr;
    // Free rounds send sound 0 and run neither scheme, so the random sequence does not advance.
    if (m_freeround >= 1)
        eventSend(BVES::ePlayReelSpin, Game::Slots::slotBox<int32_t>(0));
    else
        playSpinSound();
}

int32_t BVMSlotModel::playSpinSound()
{
    return Game::Slots::slotMachine(m_handle).randomSpinSound ? playSpinRandomSheme() : playSpinEmotionSheme();
}

int32_t BVMSlotModel::playSpinEmotionSheme()
{
    int32_t value;
    if (auto v = historyEmotion(linesCurrent()))
        value = *v;
    else {
        // Fewer than 20 entries sum to 0, so a short bet history leads to sound 1 below.
        auto sum20 = [](const std::deque<int64_t>& list) {
            int64_t s = 0;
            if (list.size() < 20)
                return s;
            for (size_t i = 0; i < 20; ++i)
                s += list[i];
            return s;
        };
        int64_t bets = sum20(m_bets), wins = sum20(m_wins);
        // Sound 1 when the 20 bets brought in at least their cost. Otherwise, as with bets of 2000
        // and wins of 1500, the draws give 5 in about 60% of cases and 2 or 1 in about 20% each.
        if (bets < 1 || wins >= bets)
            value = 1;
        else if (uniform01() >= 0.4)
            value = 5;
        else
            value = uniform01() < 0.5 ? 2 : 1;
    }
    eventSend(BVES::ePlayReelSpin, Game::Slots::slotBox<int32_t>(value));
    return value;
}

int32_t BVMSlotModel::playSpinRandomSheme()
{
    // m_currentSpinSound is both the last sound and the place in the sequence. From 0, the first
    // two spins play 1 and the third draws 2 to 5; the value 100 only marks that third step and is
    // never sent. Later draws avoid the sound just played.
    int32_t s = m_currentSpinSound;
    int32_t value;
    if (s == 0) {
        value = 1;
        m_currentSpinSound = 1;
    } else if (s == 1) {
        value = 1;
        m_currentSpinSound = 100;
    } else if (s == 100) {
        value = random(2, 5);
        m_currentSpinSound = value;
    } else {
        value = random(1, 10, s);
        m_currentSpinSound = value;
    }
    eventSend(BVES::ePlayReelSpin, Game::Slots::slotBox<int32_t>(value));
    return value;
}

int32_t BVMSlotModel::random(int32_t min, int32_t max, std::optional<int32_t> prev)
{
    // With a single possible value, a prev equal to it could never be avoided, so the loop is not
    // entered.
    if (min == max)
        return max;
    for (int tries = 0;; ++tries) {
        // Rounding gives the two end values half the chance of the inner ones: in random(2, 5), 2
        // and 5 come up about one time in six, 3 and 4 one in three.
        int32_t v = min + static_cast<int32_t>(std::nearbyint(uniform01() * (max - min)));
        // The limit on tries ends the loop when the generator keeps repeating prev, as the
        // constant 0.5 of uniform01 would; prev itself is then returned.
        if (!prev || v != *prev || tries > 1000)
            return v;
    }
}

// Counts the unbroken run of losses at the front of the list: loss, loss, win, loss gives 2.
int32_t BVMSlotModel::lossCount() const
{
    int32_t n = 0;
    for (bool b : m_isLossList) {
        if (!b)
            break;
        ++n;
    }
    return n;
}

} // namespace BV::Slot::Slots
