/*
 * Carries one machine's dialogue with two parties: the slot script, posted to through m_send, and
 * the game server, reached by turn events. An offer brings the log id, a spin goes to the script
 * on that id, and the script's answer sets off the finish turn. The result then arrives with the
 * made turn: onTurnMake decodes its context, evaluates the window and sends events to the views.
 * m_actions, m_logId, m_logIdConfirmed and m_spinHeld tie these steps together, so offers must be
 * taken in before spins go out. The remainder picks the reel-spin sound from the history or a
 * random sequence.
 */
#include "game/slots/script/BVMSlotModel.h"

#include "common/file/BVFileString.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVRandom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

namespace BV::Game::Slots {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A number from 0 to 1 in steps of a millionth. Without a generator it stays at 0.5, so code that
// draws until a value differs needs its own limit, as random() has.
double uniform01()
{
    auto rnd = Platform::BVRandom::current();
    return rnd ? rnd->range(0, 1000001) / 1000000.0 : 0.5;
}

} // namespace

// ---------------------------------------------------------------- identity and script

std::string BVMSlotModel::scriptUrlFor(const std::string& hostIn, const std::string& handle)
{
    std::string host = hostIn;
    // One leading scheme and one trailing slash are tolerated; whatever is left must be a plain
    // name with an optional port.
    if (host.rfind("https://", 0) == 0)
        host = host.substr(8);
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    auto colon = host.find(':');
    std::string name = host.substr(0, colon);
    // The name ends at the first colon, and a slash, an at sign or a question mark in it fails the
    // character test. Text like "a:b@c" fails as well, because what follows the colon is not a
    // number.
    bool ok = !name.empty() && name.front() != '.' && name.front() != '-';
    for (char ch : name)
        ok = ok && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-');
    if (colon != std::string::npos) {
        // The port must lie in 1 to 65535. The digit test stands beside the parse because the text
        // itself, not the parsed number, goes into the address.
        auto port = slotParseInt(std::string_view(host).substr(colon + 1));
        ok = ok && port && *port > 0 && *port < 65536 && host.substr(colon + 1).find_first_not_of("0123456789") == std::string::npos;
    }
    bool handleOk = !handle.empty();
    for (char ch : handle)
        handleOk = handleOk && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
    if (!ok || !handleOk)
        return {};
    return "https://" + host + "/" + handle + "/";
}

std::string BVMSlotModel::scriptUrl() const
{
    auto url = scriptUrlFor(m_nodeHost, m_handle);
    if (url.empty())
        logErr("slot script address refused for " + m_handle + ": host \"" + m_nodeHost + "\"");
    return url;
}

BVDataPtr BVMSlotModel::requestFrame(const std::string& act) const
{
    auto root = BVData::bvData("data");
    auto user = root->nodeAdd("user");
    user->attrAdd("user_id", m_userId);
    user->attrAdd("act", act);
    user->attrAdd("key", m_sessionKey);
    user->attrAdd("handle", m_handle);
    // The log id is read when the request is built, so m_logId must already hold the current
    // offer's id before any request is made.
    user->attrAdd("log_id", m_logId);
    return root;
}

BVDataPtr BVMSlotModel::requestSpin(bool free) const
{
    auto root = requestFrame(free ? "freespin" : "spin");
    // A free spin sends neither bet nor lines. For a paid one the bet goes out in hundredths: a
    // line bet of 5 is sent as 500.
    if (!free) {
        auto user = root->node("user");
        user->attrAdd("betline", betLineCurrent() * 100);
        user->attrAdd("lines", linesCurrent());
    }
    return root;
}

BVDataPtr BVMSlotModel::requestBonus(bool gamble, int32_t id,
                                     const std::vector<std::pair<std::string, std::string>>& step) const
{
    // Built by hand instead of through requestFrame, which adds the key right after the act; here
    // the game's id and the step's attributes have to come before it.
    auto root = BVData::bvData("data");
    auto user = root->nodeAdd("user");
    user->attrAdd("user_id", m_userId);
    user->attrAdd("act", gamble ? "gamble" : "bonus");
    user->attrAdd(gamble ? "gamble_id" : "bonus_id", id);
    for (const auto& [name, value] : step)
        user->attrAdd(name, value);
    user->attrAdd("key", m_sessionKey);
    user->attrAdd("handle", m_handle);
    user->attrAdd("log_id", m_logId);
    return root;
}

// On false, `done` is dropped without being called, so the caller must handle that case itself. No
// weak guard is added here either: `done` has to protect whatever it captures.
bool BVMSlotModel::scriptSend(const BVDataPtr& body, std::function<void(const BVDataPtr& answer)> done)
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return false;
    m_send(url, body, std::move(done));
    return true;
}

BVDataPtr BVMSlotModel::requestJackpot() const
{
    // Names no user, key or log id, so this request does not depend on an offer having come.
    auto root = BVData::bvData("data");
    root->nodeAdd("user")->attrAdd("act", "jackpot");
    return root;
}

void BVMSlotModel::infoFromScript()
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    logMsg("slot script info for " + m_handle);
    // The answer may come after the machine is closed. The weak pointer lets the callback do
    // nothing then, where a captured `this` would dangle.
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestFrame("info"), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptInit(answer);
    });
}

void BVMSlotModel::jackpotScript()
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestJackpot(), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptJackpot(answer);
    });
}

void BVMSlotModel::onSpin(const Common::BVEventPtr& e)
{
    auto act = slotUnbox<std::string>(e ? e->m_data : nullptr);
    if (act != "spin" && act != "freespin")
        return;
    // On a log id already confirmed the script would refuse the spin: it waits for the
    // table's next offer and goes out on that one's log id.
    if (m_logIdConfirmed) {
        logWrn("slot " + act + " of " + m_handle + " waits for the table's next turn (log id " + m_logId +
               " is confirmed)");
        // Only one act is held: a second one asked for before the offer replaces the first.
        m_spinHeld = act;
        return;
    }
    spinRequest(act);
}

// Does not look at m_logIdConfirmed itself; onSpin and onTurnOffer test it before calling, and a
// new caller must do the same.
void BVMSlotModel::spinRequest(const std::string& act)
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    logMsg("slot script " + act + " for " + m_handle);
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestSpin(act == "freespin"), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptSpin(answer);
    });
}

// The answer serves only as a signal that the script is done with the spin; its content is not
// read, since the window and the win come with the game server's turn in onTurnMake.
void BVMSlotModel::onScriptSpin(const BVDataPtr&)
{
    if (m_actions != "finish")
        return;
    if (m_turnFinish)
        m_turnFinish();
    else
        sendTurnMakeAfterGame();
}

// ---------------------------------------------------------------- game-server turns

namespace {
BVDataPtr turnRecord(const std::string& action)
{
    auto t = BVData::bvData("turn");
    t->attrAdd("place", "1");
    t->attrAdd("action", action);
    return t;
}
} // namespace

void BVMSlotModel::onTurnOffer(const Common::BVEventPtr& e)
{
    auto place = e ? e->dataAs<BVData>() : nullptr;
    auto turn = place ? place->node("turn") : nullptr;
    if (!turn)
        return;
    // Stored before any branch, because onScriptSpin and sendTurnMakeAfterGame later decide by
    // m_actions whether a finish may go out.
    actionsFromServerSet(slotAttrText(turn, "actions"));
    if (m_actions == "start") {
        eventSend(BVGameCentralizedSlot::eventTurnSend, turnRecord("start"));
        return;
    }
    // A search within the text, so an offer that names finish among other actions also brings its
    // log id, whereas sending the finish needs the actions to be exactly "finish".
    if (contains(m_actions, "finish")) {
        // Only a new log id opens a game anew: an offer between (a bonus's, a bet's) leaves the
        // confirmed one confirmed, and a spin on it would be refused.
        auto logId = slotAttrText(turn, "log_id");
        if (logId != m_logId)
            m_logIdConfirmed = false;
        // Must precede the requests below, which read m_logId as they are built.
        m_logId = std::move(logId);
        if (!m_logIdConfirmed && !m_spinHeld.empty()) {
            // The held act is cleared before it is sent, so a further offer cannot send the same
            // spin twice.
            const std::string act = std::exchange(m_spinHeld, std::string());
            spinRequest(act);
        }
        // Asked on each such offer until onScriptInit has run once.
        if (!m_infoReceived)
            infoFromScript();
    }
}

void BVMSlotModel::sendTurnMakeAfterGame()
{
    if (m_actions != "finish") {
        logWrn("Incorrect state. actions = " + m_actions);
        return;
    }
    // Set before the event goes out: if sending leads straight to a new offer, onTurnOffer clears
    // the flag, and setting it afterwards would block the fresh log id.
    m_logIdConfirmed = true;
    auto t = turnRecord("finish");
    t->attrAdd("log_id", m_logId);
    t->attrAdd("next", "1");
    eventSend(BVGameCentralizedSlot::eventTurnSend, t);
}

void BVMSlotModel::sendTurnMakeBeforeGamble(int64_t stake)
{
    auto t = turnRecord("bet");
    t->attrAdd("bet", stake);
    eventSend(BVGameCentralizedSlot::eventTurnSend, t);
}

void BVMSlotModel::onTurnMake(const Common::BVEventPtr& e)
{
    auto place = e ? e->dataAs<BVData>() : nullptr;
    auto turn = place ? place->node("turn") : nullptr;
    if (!turn || slotAttrText(turn, "action") != "finish")
        return;
    // Gives the views a window to show even when the turn brings none that can be used, together
    // with the reason as text. It also replaces m_result and the script state through
    // spinResultDefault.
    auto fallback = [this](const char* text) {
        auto r = spinResultDefault();
        eventSend(BVES::eSpinResult, r);
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(text));
    };
    auto contextText = slotAttrText(turn, "context");
    auto context = contextText.empty() ? nullptr : BVData::bvDataFromString(Common::BVCommon::urlDecode(contextText));
    auto action = context ? context->node("action") : nullptr;
    if (!action) {
        // An empty context is only shown as text; one that is there but cannot be read is logged
        // too.
        if (!contextText.empty())
            logErr("slot turn of " + m_handle + ": context not readable");
        fallback("context not received");
        return;
    }
    // A context without a state counts as "spin". The state is set first because the isStateScript
    // tests further down read it.
    std::string state = action->isAttr("state") ? slotAttrText(action, "state") : "spin";
    stateScriptSet(state);
    // The turn's win is in hundredths and the division drops the remainder: 1250 becomes 12.
    int32_t w = static_cast<int32_t>(turn->attrLong("win") / 100);
    auto name = slotAttrText(action, "name");
    if (name == "spin" || name == "freespin") {
        if (state == "freespin") {
            int32_t betline = action->attrInt("betline");
            int32_t lines = action->attrInt("lines");
            // The context's bet is in hundredths, the current one in whole units: 500 against a
            // bet of 5 is no change.
            bool betChanged = betline >= 1 && betline != betLineCurrent() * 100;
            if (betChanged)
                betLineSet(betline);
            // The branches send eBetSetFromServer once at most, even when bet and lines have both
            // changed.
            if (lines > 0 && lines != linesCurrent()) {
                linesSet(lines);
                eventSend(BVES::eBetSetFromServer);
            } else if (betChanged)
                eventSend(BVES::eBetSetFromServer);
        }
        std::vector<std::string> window;
        auto text = slotAttrText(action, "window");
        // Empty fields are kept, so "3,,5" gives three cells and a gap cannot shift the cells
        // after it. An empty text gives no cells, and spinResult refuses it by count.
        for (size_t from = 0; !text.empty();) {
            size_t comma = text.find(',', from);
            window.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        // Must come before freeroundSet: spinResult counts one free round down by itself, and the
        // server's own numbers then overwrite that count.
        auto r = spinResult(window);
        m_win = w;
        freeroundSet(action->attrInt("freeround"), action->attrInt("allround"), action->attrLong("winround"),
                     action->attrInt("multiplicator"));
        if (auto lvl = context->node("lvl")) {
            for (const auto& c : slotChildren(lvl))
                if (auto p = bonusParamFromId(c->attrInt("id")); p && p->isAccum)
                    eventSend(BVES::eBonusAccumUpdate, c);
            // A spin can only raise the level; onScriptInit sets it outright.
            if (lvl->attrInt("num") > m_level)
                m_level = lvl->attrInt("num");
        }
        if (r) {
            statisticsUpdate();
            eventSend(BVES::eSpinResult, r);
        } else {
            // The turn's own free-round values stand: the fallback must not count them down again.
            int32_t left = m_freeround, all = m_allround;
            fallback("spin result is null");
            m_freeround = left;
            m_allround = all;
        }
    }
    if (name == "spin") {
        // Zero or a missing value leaves the known jackpot as it is.
        if (int64_t mega = action->attrLong("jackpot_mega"); mega > 0)
            jackpotMegaSet(mega);
        if (int64_t lite = action->attrLong("jackpot_lite"); lite > 0)
            jackpotLiteSet(lite);
    }
    // Read before the blackjack test below, which compares this id.
    if (isStateScriptBonus(0))
        m_bonusId = action->attrInt("bonus_id");
    // Blackjack's win is taken while its bonus state still lasts; the wins of other bonus games
    // are taken below, once the state is back to "spin".
    if (name == "bonus" && isStateScriptBonus(0) && m_bonusId == BONUS_TYPE_BLACKJACK)
        m_win = w;
    if ((name == "bonus" || name == "gamble") && isStateScriptSpin()) {
        m_win = w;
        eventSend(BVES::eTurnMakeAfterBonusOrGamble);
    }
}

void BVMSlotModel::onScriptJackpot(const BVDataPtr& answer)
{
    if (!answer)
        return;
    if (int64_t lite = answer->attrLong("info.jackpot_lite"); lite > 0)
        jackpotLiteSet(lite);
    if (int64_t mega = answer->attrLong("info.jackpot_mega"); mega > 0)
        jackpotMegaSet(mega);
}

void BVMSlotModel::onScriptInit(const BVDataPtr& answer)
{
    // Set before the answer is looked at, so a missing answer or an html page also ends the asking
    // in onTurnOffer.
    m_infoReceived = true;
    if (!answer) {
        logWrn("slot script info of " + m_handle + ": no answer");
        return;
    }
    if (answer->isName("html")) {
        logErr("slot script info of " + m_handle + ": an html page came back");
        eventSend(BVES::eShowTextInfo, slotBox<std::string>("info is html, error"));
        return;
    }
    auto info = answer->node("info");
    // Tests for the attribute, not for a value above zero as the later updates do, so an explicit
    // 0 is taken over here.
    if (info && info->isAttr("jackpot_mega"))
        m_jackpotMega = info->attrLong("jackpot_mega");
    if (info && info->isAttr("jackpot_lite"))
        m_jackpotLite = info->attrLong("jackpot_lite");
    // Without an info node the free rounds are reset to zero.
    freeroundSet(info ? info->attrInt("freeround") : 0, info ? info->attrInt("allround") : 0,
                 info ? info->attrLong("winround") : 0, info ? info->attrInt("multiplicator") : 0);
    auto state = slotAttrText(info, "state");
    // Any other text leaves the script state as it was.
    if (state == "spin" || state == "freespin" || state == "bonus" || state == "gamble")
        stateScriptSet(state);

    bool found = false;
    for (const auto& g : slotChildren(answer->node("games")))
        if (auto p = bonusParamFromId(g->attrInt("id"))) {
            p->dataSet(g);
            found = true;
        }
    // One event after the whole loop, so listeners find the data of all the games in place.
    if (found)
        eventSend(BVES::eBonusDataUpdate, self());

    auto lvl = answer->node("lvl");
    if (lvl && lvl->nodeCount() > 0) {
        for (const auto& g : slotChildren(lvl))
            if (auto p = bonusParamFromId(g->attrInt("id"))) {
                p->dataSet(g);
                if (p->isAccum)
                    eventSend(BVES::eBonusAccumShow, g);
            }
        eventSend(BVES::eBonusDataUpdate, self());
    }
    if (lvl && lvl->isAttr("num")) {
        m_level = lvl->attrInt("num");
        eventSend(BVES::eLevelSet, slotBox<int32_t>(m_level));
    }

    auto lvls = slotAttrText(info, "lvls");
    // Only a list with at least one comma counts as levels; a malformed one is logged and the
    // former levels stay.
    if (contains(lvls, ",")) {
        if (auto list = slotParseList(lvls)) {
            setLevels(*list);
            eventSend(BVES::eLevelSet);
        } else
            logErr("slot script info of " + m_handle + ": malformed levels \"" + lvls + "\"");
    }

    if (isStateScriptBonus(0)) {
        m_bonusId = info ? info->attrInt("bonus_id") : 0;
        // Takes up a bonus that was still open: its bet and lines are restored before
        // eBonusReplace goes out, so the bonus view starts with the stake of its round. Values of
        // zero or less keep the current bet.
        if (int32_t b = info ? info->attrInt("http_vars_betline") : 0; b > 0)
            betLineSet(b);
        if (int32_t l = info ? info->attrInt("http_vars_lines") : 0; l > 0)
            linesSet(l);
        eventSend(BVES::eBetSetFromServer);
        eventSend(BVES::eBonusReplace, info);
    } else if (isStateScriptGamble())
        eventSend(BVES::eGambleReplace, info);
    // Sent last, when the model holds everything from the answer; the early returns above do not
    // send it.
    eventSend(BVES::eScriptInitEnd, answer);
}

// ---------------------------------------------------------------- results

void BVMSlotModel::freeroundTake()
{
    // Taking the last round clears the total too: with 1 left of 10, both end at 0.
    if (m_freeround > 0) {
        --m_freeround;
        if (m_freeround == 0)
            m_allround = 0;
    }
}

// The reels of `r` must be filled before this call, as the calculation works on them.
BVMSlotSpinResultPtr BVMSlotModel::evaluate(BVMSlotSpinResultPtr r)
{
    r->combinationCalculation();
    m_result = r;
    return r;
}

BVMSlotSpinResultPtr BVMSlotModel::spinResult(const std::vector<std::string>& window)
{
    // The round is counted and the old result dropped before the window is checked, so a refused
    // window also uses up a round and leaves no result behind.
    freeroundTake();
    m_result = nullptr;
    // The index arithmetic below relies on this count to stay within ids.
    if (static_cast<int32_t>(window.size()) != m_windowCount || reelCount() == 0) {
        logErr("slot window of " + m_handle + " has " + std::to_string(window.size()) + " cells, not " +
               std::to_string(m_windowCount));
        return nullptr;
    }
    std::vector<int32_t> ids;
    for (const auto& t : window) {
        auto v = slotParseInt(t);
        if (!v) {
            logErr("slot window of " + m_handle + " holds a non-number \"" + t + "\"");
            return nullptr;
        }
        ids.push_back(*v);
    }
    auto r = std::make_shared<BVMSlotSpinResult>(this);
    int32_t rc = reelCount();
    for (const auto& [id, reel] : m_reels) {
        std::vector<int32_t> rows;
        // The window comes row by row from the top, while a reel is stored bottom row first, hence
        // k runs downwards. With 5 reels of 3 rows, reel 2 takes cells 11, 6 and 1.
        for (int32_t k = reel.window - 1; k >= 0; --k)
            rows.push_back(ids[(id - 1) + k * rc]);
        r->m_reels[id] = std::move(rows);
    }
    return evaluate(r);
}

BVMSlotSpinResultPtr BVMSlotModel::spinResultDefault()
{
    freeroundTake();
    auto r = std::make_shared<BVMSlotSpinResult>(this);
    int32_t n = symbolCount();
    auto rnd = Platform::BVRandom::current();
    // Fixed ids on the first three reels: with 13 symbols and 3 rows they hold 4 5 6, 7 8 9 and 12
    // 11 10, which share no symbol. Further reels draw at random from 4 upwards, or take 4 when
    // there is no generator or fewer than 6 symbols.
    for (const auto& [id, reel] : m_reels) {
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < reel.window; ++y) {
            if (id == 1)
                rows.push_back(4 + y);
            else if (id == 2)
                rows.push_back(7 + y);
            else if (id == 3)
                rows.push_back(n - 1 - y);
            else
                rows.push_back(rnd && n - 2 >= 4 ? rnd->range(4, n - 1) : 4);
        }
        r->m_reels[id] = std::move(rows);
    }
    evaluate(r);
    // No server state goes with this window, so it is derived: a bonus found in the window comes
    // before free rounds, and m_freeround has already been counted down.
    stateScriptSet(!r->bonus().empty() ? "bonus" : m_freeround > 0 ? "freespin" : "spin");
    return r;
}

// ---------------------------------------------------------------- spin sound

void BVMSlotModel::onSpinStart(const Common::BVEventPtr&)
{
    // The finished result moves to resultPrev(), and result() stays empty until the new window has
    // been evaluated.
    m_resultPrev = m_result;
    m_result = nullptr;
    eventSend(BVES::ePlayReelSpin, slotBox<int32_t>(playSpinSound()));
}

int32_t BVMSlotModel::playSpinSound()
{
    // Leaves m_currentSpinSound alone, so the random sequence goes on after the free rounds where
    // it stopped.
    if (m_freeround > 0)
        return 0;
    return slotMachine(m_handle).randomSpinSound ? playSpinRandomSheme() : playSpinEmotionSheme();
}

int32_t BVMSlotModel::playSpinEmotionSheme()
{
    // A sound chosen by the history takes precedence over the ratio below.
    if (auto v = historyEmotion(linesCurrent()))
        return *v;
    double bs = 0, ws = 0;
    // Only a full 20 entries count. With fewer bets the sum stays 0, which gives sound 1 below and
    // also keeps the division away from zero.
    if (m_bets.size() >= 20)
        for (size_t i = 0; i < 20; ++i)
            bs += static_cast<double>(m_bets[i]);
    if (m_wins.size() >= 20)
        for (size_t i = 0; i < 20; ++i)
            ws += static_cast<double>(m_wins[i]);
    // With 200 bet, wins of 150 give 0.75 and sound 1, while wins of 120 give 0.6 and go on to the
    // draws.
    if (bs < 1 || ws / bs >= 0.7)
        return 1;
    // About 60 percent of the draws give 5; the second draw splits the rest evenly, about 20
    // percent each for 1 and 2.
    if (uniform01() >= 0.4)
        return 5;
    return uniform01() >= 0.5 ? 1 : 2;
}

int32_t BVMSlotModel::playSpinRandomSheme()
{
    int32_t play;
    // m_currentSpinSound is both the step and the last sound played. From 0 the first two spins
    // play 1, the mark 100 makes the third draw from 2 to 5, and later ones draw from 1 to 10,
    // passing over the last sound.
    if (m_currentSpinSound == 0) {
        play = 1;
        m_currentSpinSound = 1;
    } else if (m_currentSpinSound == 1) {
        play = 1;
        m_currentSpinSound = 100;
    } else if (m_currentSpinSound == 100) {
        // A `prev` below -1000000 switches off the repeat check in random().
        play = random(2, 5, -1000001);
        m_currentSpinSound = play;
    } else {
        play = random(1, 10, m_currentSpinSound);
        m_currentSpinSound = play;
    }
    return play;
}

int32_t BVMSlotModel::random(int32_t min, int32_t max, int32_t prev)
{
    if (min == max)
        return max;
    for (int32_t tries = 0; tries < 1000; ++tries) {
        // Rounding makes both ends reachable, each about half as likely as a value between them.
        int32_t v = min + static_cast<int32_t>(std::nearbyint(uniform01() * (max - min)));
        if (prev < -1000000 || v != prev)
            return v;
    }
    // Reached when 1000 draws all gave `prev`, as happens without a generator: for 1 to 10 the
    // steady 0.5 gives 5 each time, so a `prev` of 5 ends here with 1.
    return prev == min ? max : min;
}

} // namespace BV::Game::Slots
