/*
 * Runs the seat as a small state machine in which m_actions names the record it will take next,
 * m_logId the open turn and m_dealt the spin waiting to be settled. A start record opens a log id,
 * onScript deals and evaluates a window into m_dealt without touching the balance, and the finish
 * record passes through finishDealt, which moves the money and reopens "start". A granted bonus or
 * a gamble takes a start and finish of its own, with its steps requested from the script in
 * between. Requests arrive on the peers' threads, so the handlers take m_mutex and the private
 * methods expect it to be held already.
 */
#include "tests/service/BVServiceSlots.h"

#include "tests/service/BVServiceSlotTable.h"
#include "tests/service/BVServiceWire.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/script/BVMSlotModel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace BV::Test {

namespace {
// The "bet" attribute of the turn the client wrote, or "0".
std::string betOf(const std::string& text)
{
    // The leading space keeps a longer attribute name that merely ends in "bet" from matching.
    const std::string key = " bet=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return "0";
    // Steps past the key to the first character of the value; without a closing quote the rest of
    // the text is taken, and the digit check below turns it into "0" if it holds anything else.
    at += key.size();
    const auto end = text.find('"', at);
    const std::string bet = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (char c : bet)
        if (c < '0' || c > '9')
            return "0";
    return bet.empty() ? "0" : bet;
}

// A whole decimal number, or none.
std::optional<int64_t> number(const std::string& text)
{
    // Twelve digits at most keep v below 10^12, so the multiplication below cannot overflow. A
    // sign is not a digit, so "-5" gives none.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The reason goes into the attribute unescaped, so it must hold no quotes or markup.
std::string scriptError(const std::string& why) { return "<data><error text=\"" + why + "\"/></data>"; }
} // namespace

std::string BVServiceSlots::modelText(const std::string& root, const std::string& handle)
{
    // A file that cannot be opened gives an empty string rather than an exception.
    std::ifstream in(root + "/resources/xml/slots/" + handle + "_model.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

BVServiceSlots::BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle)
    : m_service(service), m_handle(handle)
{
    if (!m_config.balance)
        m_config.balance = std::make_shared<std::atomic<int64_t>>(BVPackPeer::kBalance);
    // The table comes before the responders: respondSlotTurns registers them under m_base, and
    // offer() writes m_self into its text.
    auto t = openSlotTable(service, joins, handle);
    m_table = std::move(t.table);
    m_base = t.base;
    m_self = t.self;
    // An empty m_accum marks a machine without the accumulator; later code tests it before calling
    // accumInto.
    if (Game::Slots::slotMachine(handle).family == Game::Slots::BVSlotFamily::Elixir)
        m_accum = Accum{};
    // These callbacks hold `this` and a reference to m_mutex, so they may run only while the
    // object lives; the gate kept in m_answers is what the destructor uses to stop them.
    m_answers = respondSlotTurns(
        service, m_base, m_mutex, [this] { return offer(); },
        [this](const BVPackPeer::Command& c) { return onTurn(c); }, t.open, [this] { return onReturn(); });
}

BVServiceSlots::BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                               BVPeer& scriptHost, Config config)
    : BVServiceSlots(service, joins, handle)
{
    // The delegated constructor has already registered the turn responders, so a client could be
    // answered during this body. Holding the lock to the end makes such an answer wait until the
    // model and script are in place.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Must precede the move below, or the balance made by the first constructor would be lost and
    // balance() would dereference null.
    if (!config.balance)
        config.balance = m_config.balance;
    m_config = std::move(config);
    m_random.seed(m_config.seed);
    m_runtime = std::make_unique<Common::BVRuntime>();
    // Makes this runtime the current one on this thread while the model is built; the methods that
    // work the model later open the same scope, since they run on other threads.
    Common::BVRuntime::Scope scope(*m_runtime);
    m_runtime->log().enabled = false;
    m_model = std::make_shared<Game::Slots::BVMSlotModel>(handle);
    // The model's own view of the balance is fixed at 0; whether a bet is covered is decided in
    // onScript from m_config.balance.
    m_model->m_balance = [] { return int64_t(0); };
    if (!m_model->init(Common::BVData::bvDataFromString(m_config.model)))
        violation(handle + ": the machine's configuration does not read");
    m_script = std::make_unique<BVPackPeerSlotScript>(scriptHost, std::vector<std::string>{handle});
    for (const char* act : {"info", "spin", "freespin", "bonus", "gamble"})
        m_script->respond(act, [this](const BVPackPeerSlotScript::Request& r) {
            std::lock_guard<std::mutex> guard(m_mutex);
            return onScript(r);
        });
    m_jackpotRandom.seed(m_config.seed + 1);
    // A negative setting is treated as 0, which means no jackpot.
    m_jackpotLite = std::max<int64_t>(m_config.jackpotLite, 0);
    m_jackpotMega = std::max<int64_t>(m_config.jackpotMega, 0);
    // One level per coin, capped at 7: a setting of 9 with four coins starts them at 7,7,7,7. Left
    // empty, m_coinLevels means that no levels are kept.
    if (m_config.level > 0)
        m_coinLevels.assign(static_cast<size_t>(std::max(m_model->coinCount(), 0)), std::min(m_config.level, 7));
    // The jackpots are the same for every player: the request carries nothing else.
    m_script->respond("jackpot", [this](const BVPackPeerSlotScript::Request&) {
        std::lock_guard<std::mutex> guard(m_mutex);
        return onJackpotScript();
    });
}

BVServiceSlots::~BVServiceSlots()
{
    // Closing waits for an answer under way, since that answer holds the gate's mutex throughout.
    // m_mutex must not be held here: the answer may be waiting for it, and the two threads would
    // block each other.
    m_answers->close();
    // The script routes answer 503 once their state has gone; the model goes in its runtime.
    m_script.reset();
    // Without a script host there is neither runtime nor model to take down.
    if (m_runtime) {
        Common::BVRuntime::Scope scope(*m_runtime);
        m_model.reset();
    }
}

std::vector<std::string> BVServiceSlots::settlements() const
{
    // Returns a copy made under the lock, as a peer thread may be appending meanwhile.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settlements;
}

std::vector<std::string> BVServiceSlots::violations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_violations;
}

void BVServiceSlots::violation(const std::string& what)
{
    // Runs with m_mutex held, and so does the callback. A callback that called settlements() or
    // violations() would lock the same non-recursive mutex again and hang.
    m_violations.push_back(what);
    if (m_config.onViolation)
        m_config.onViolation(what);
}

void BVServiceSlots::pushBalance()
{
    m_service.push("/bankerfun/balance_update",
                   "<user balance=\"" + BVPackPeer::codedBalance(m_config.balance->load()) + "\"/>");
}

std::string BVServiceSlots::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceSlots::offer() const
{
    // Without a model the turn is bare. With one it reads m_actions and m_logId as they stand, so
    // callers update both first; after the first start it is actions="finish" log_id="5200000001".
    std::string turn = "<turn/>";
    if (m_model)
        turn = "<turn actions=\"" + m_actions + "\"" +
               (m_actions == "finish" ? " log_id=\"" + std::to_string(m_logId) + "\"" : std::string()) + "/>";
    return command("/turn_offer", "<users><user id=\"" + std::to_string(m_self) + "\" places=\"1\"><place id=\"1\">" +
                                      turn + "</place></user></users>");
}

std::optional<std::string> BVServiceSlots::onTurn(const BVPackPeer::Command& c)
{
    if (c.text.find("<turn") == std::string::npos)
        return BVPackPeer::error(c, 7);
    if (m_model)
        return onScriptTurn(c);
    // The plain confirmation leaves the balance alone; the counter only numbers the turns.
    ++m_turns;
    const std::string id = std::to_string(m_self);
    const std::string done = "<user id=\"" + id + "\" places=\"1\"><place id=\"1\"><turn bet=\"" + betOf(c.text) +
                             "\" win=\"0\" n=\"" + std::to_string(m_turns) + "\"/></place></user>";
    return BVPackPeer::ok(c) + command("/turn_make", done) + offer();
}

std::optional<std::string> BVServiceSlots::onScriptTurn(const BVPackPeer::Command& c)
{
    const auto turn = findTurn(Common::BVData::bvDataFromString(c.text));
    const std::string action = turn ? turn->attr("action").value_or("") : "";
    auto refuse = [&](const std::string& why) {
        violation(m_handle + " turn refused: " + why);
        return BVPackPeer::error(c, 30);
    };
    // Left open on purpose: whoever appends the turn also closes the place and user elements.
    const std::string seat = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\"><place id=\"1\">";
    // Taken before the check against m_actions, because a gamble's bet record arrives while
    // "finish" is the action on offer.
    if (action == "bet" && m_gamble)
        return onGambleBet(c, seat);
    // A text in which no turn was found has an empty action and is refused here, so `turn` can be
    // dereferenced below. A refusal leaves the state as it was, and the offered action stays
    // valid.
    if (action.empty() || action != m_actions)
        return refuse("\"" + action + "\" not offered (offered \"" + m_actions + "\")");
    if (action == "start") {
        // Each start gets a new id, so a late script request or finish of the previous turn no
        // longer matches. Dropping m_dealt lets the new id receive its own spin.
        ++m_logId;
        m_actions = "finish";
        m_dealt.reset();
        return BVPackPeer::ok(c) + command("/turn_make", seat + "<turn action=\"start\"/></place></user>") + offer();
    }
    if (turn->attr("log_id").value_or("") != std::to_string(m_logId))
        return refuse("finish of log id \"" + turn->attr("log_id").value_or("") + "\", open " + std::to_string(m_logId));
    // An open gamble is settled by this finish only if no spin is waiting; otherwise the dealt
    // spin goes first.
    if (m_gamble && !m_dealt) {
        if (!m_gamble->over)
            return refuse("finish of the gamble before its take or loss");
        // Set in its own statement because the operands of + have no fixed order of evaluation,
        // and offer() must already see "start".
        m_actions = "start";
        return BVPackPeer::ok(c) + command("/turn_make", gambleSettle(seat)) + offer();
    }
    // The bonus was opened by an earlier spin's finish, so it is settled under the next log id:
    // spin on 5200000001, bonus steps and finish on 5200000002.
    if (m_bonus && !m_dealt) {
        if (!m_bonus->over)
            return refuse("finish of bonus " + std::to_string(m_bonus->id) + " before its last step");
        m_actions = "start";
        return BVPackPeer::ok(c) + command("/turn_make", bonusSettle(seat)) + offer();
    }
    if (!m_dealt)
        return refuse("finish with no spin dealt for log id " + std::to_string(m_logId));
    const std::string done = finishDealt(seat); // before the offer: it opens the next start
    return BVPackPeer::ok(c) + command("/turn_make", done) + offer();
}

std::string BVServiceSlots::onReturn()
{
    // A spin dealt for a client that dropped before its finish record stands: it is settled as
    // that record would have, and the returning client is offered the next start.
    if (!m_model || !m_dealt || m_actions != "finish")
        return {};
    // The finished turn's text is dropped, but the balance, the settlement line and any bonus it
    // opens take effect. Returning the new offer, rather than the empty string above, replaces the
    // last one kept for the client.
    finishDealt("<user id=\"" + std::to_string(m_self) + "\" places=\"1\"><place id=\"1\">");
    return offer();
}

std::string BVServiceSlots::finishDealt(const std::string& seat)
{
    // Needs m_dealt to be set. It is copied and cleared first, so the same spin cannot be settled
    // twice.
    const Dealt d = *m_dealt;
    m_dealt.reset();
    if (!d.free)
        *m_config.balance -= d.bet;
    *m_config.balance += d.win;
    // Example: a paid spin granting 10 rounds sets freeround 10, allround 10, winround 0. A free
    // spin that then wins 500 and adds 5 gives 9 + 5 = 14, 15 and 500.
    if (d.free) {
        --m_freeround;
        m_winround += d.win;
    }
    if (d.addRound > 0) {
        // Totals restart only when a paid spin opens a new series. Rounds added by the last free
        // spin, when m_freeround has just reached 0, continue the old one.
        if (m_freeround <= 0 && !d.free) {
            m_allround = 0;
            m_winround = 0;
        }
        m_freeround += d.addRound;
        m_allround += d.addRound;
    }
    // The state tells the client what comes next, while the name attribute below tells what was
    // just played; a granted bonus takes precedence over remaining free rounds.
    std::string state = m_freeround > 0 ? "freespin" : "spin";
    if (d.bonusId > 0) {
        state = "bonus";
        Bonus b;
        b.id = d.bonusId;
        // A free spin carries a bet of 0, so the bonus stake is rebuilt from its line bet, widened
        // to 64 bits before multiplying.
        b.bet = d.free ? int64_t(d.betline) * d.lines : d.bet;
        m_bonus = b;
        // Kept for the level lookups, which need to know which coin won the bonus.
        m_bonusCoin = coinOf(d.betline);
    }
    auto context = Common::BVData::bvData("data");
    auto a = context->nodeAdd("action");
    a->attrAdd("state", state);
    if (d.bonusId > 0)
        a->attrAdd("bonus_id", d.bonusId);
    a->attrAdd("name", d.free ? "freespin" : "spin");
    a->attrAdd("betline", d.betline);
    a->attrAdd("lines", d.lines);
    a->attrAdd("window", d.window);
    a->attrAdd("freeround", m_freeround);
    a->attrAdd("allround", m_allround);
    a->attrAdd("winround", m_winround);
    a->attrAdd("multiplicator", 1);
    if (!d.free)
        jackpotsInto(a);
    if (m_accum) {
        // Both gauges are capped: with 5 colours and none done, current stops at 5; a percent of
        // 90 with two more combinations would be 110 and becomes 100.
        m_accum->current = std::min(m_accum->current + d.current, m_accum->colors - m_accum->done);
        m_accum->percent = std::min(m_accum->percent + 10 * d.percent, 100);
        accumInto(context);
    }
    // Cleared only after the context has been filled, so the last free spin still reports the
    // totals of its series.
    if (state == "spin" && m_freeround <= 0) {
        m_allround = 0;
        m_winround = 0;
    }
    // Only a paid spin that leads to neither free rounds nor a bonus leaves its win here; after
    // other spins the value is 0.
    m_lastSpinWin = !d.free && d.bonusId == 0 && state == "spin" ? d.win : 0;
    // For example "5200000001 2500 500 3,3,3", amounts in hundredths; a free spin shows a bet of
    // 0.
    const std::string line = std::to_string(m_logId) + " " + std::to_string(d.free ? 0 : d.bet) + " " +
                             std::to_string(d.win) + " " + d.window;
    m_settlements.push_back(line);
    if (m_config.onSettle)
        m_config.onSettle(m_base, line);
    m_actions = "start";
    // The context is itself markup, so it is URL-encoded; its quotes would otherwise end the
    // attribute.
    const std::string done = seat + "<turn action=\"finish\" log_id=\"" + std::to_string(m_logId) + "\" win=\"" +
                             std::to_string(d.win) + "\" context=\"" +
                             Common::BVCommon::urlEncode(context->toString()) + "\"/></place></user>";
    // Pushed once, with the bet and the win both applied, so no half-settled balance is shown.
    pushBalance();
    return done;
}

std::string BVServiceSlots::onScript(const BVPackPeerSlotScript::Request& r)
{
    if (r.attr("key") != BVPackPeer::key() || r.attr("user_id") != std::to_string(m_self)) {
        violation(m_handle + " script " + r.act + ": key or user is not the seat's (user \"" + r.attr("user_id") + "\")");
        return scriptError("unknown user");
    }
    // Info requests are answered before the turn check, since they change nothing and may come
    // with no turn open. An open bonus has its own answer in place of the free-round counters.
    if (r.act == "info" && m_bonus)
        return "<data><info " + bonusInfo() + "/></data>";
    if (r.act == "info") {
        auto answer = Common::BVData::bvDataFromString(
            "<data><info state=\"" + std::string(m_freeround > 0 ? "freespin" : "spin") + "\" freeround=\"" +
            std::to_string(m_freeround) + "\" allround=\"" + std::to_string(m_allround) + "\" winround=\"" +
            std::to_string(m_winround) + "\" multiplicator=\"1\"/></data>");
        if (m_accum)
            accumInto(answer);
        if (auto info = answer->node("info")) {
            jackpotsInto(info);
            if (!m_coinLevels.empty())
                info->attrAdd("lvls", levelList());
        }
        return answer->toString();
    }
    // Past this point a request needs a started turn and its log id; a request before the start
    // record or with an old id is refused.
    if (m_actions != "finish" || r.attr("log_id") != std::to_string(m_logId)) {
        violation(m_handle + " script " + r.act + " of log id \"" + r.attr("log_id") + "\" while the table offers \"" +
                  m_actions + "\" " + std::to_string(m_logId));
        return scriptError("no open turn");
    }
    if (r.act == "bonus")
        return onBonusScript(r);
    if (r.act == "gamble")
        return onGambleScript(r);
    if (m_gamble) {
        violation(m_handle + " script " + r.act + " while the gamble is open");
        return scriptError("gamble open");
    }
    if (m_bonus) {
        violation(m_handle + " script " + r.act + " while bonus " + std::to_string(m_bonus->id) + " is open");
        return scriptError("bonus open");
    }
    // One spin per log id: a repeated request cannot draw a better window.
    if (m_dealt) {
        violation(m_handle + " script " + r.act + ": a second spin on log id " + std::to_string(m_logId));
        return scriptError("spin already dealt");
    }
    Dealt d;
    d.free = r.act == "freespin";
    if (d.free) {
        if (m_freeround <= 0) {
            violation(m_handle + " script freespin with no free round left");
            return scriptError("no free round");
        }
        // A free spin reuses the stake that the last evaluate() left on the model, ignoring what
        // the request says. The model counts in whole units, hence the 100; d.bet stays 0.
        d.betline = m_model->betLineCurrent() * 100;
        d.lines = m_model->linesCurrent();
    } else {
        auto betline = number(r.attr("betline"));
        auto lines = number(r.attr("lines"));
        if (!betline || !lines || *betline < 1 || *lines < 1) {
            violation(m_handle + " script spin: betline \"" + r.attr("betline") + "\", lines \"" + r.attr("lines") +
                      "\"");
            return scriptError("bad bet");
        }
        if (m_freeround > 0) {
            violation(m_handle + " script spin while free rounds are left");
            return scriptError("free rounds left");
        }
        d.betline = static_cast<int32_t>(*betline);
        d.lines = static_cast<int32_t>(*lines);
        d.bet = *betline * *lines;
        // Counted as an ordinary outcome, not a violation. The balance is only compared here;
        // finishDealt takes the bet off.
        if (d.bet > m_config.balance->load())
            return scriptError("not enough money");
    }
    d.window = deal();
    // The scatters are laid before evaluate() so that the free games are won through the machine's
    // own rules. With freeEvery 3 this is the third, sixth and ninth paid spin, also for windows
    // from the list.
    if (!d.free && m_config.freeEvery > 0 && ++m_paidForFree % m_config.freeEvery == 0)
        d.window = withScatters(d.window);
    // Nothing is stored on failure, so the turn stays open, though the window has been used up.
    if (!evaluate(d)) {
        violation(m_handle + " script " + r.act + ": the window " + d.window + " does not evaluate");
        return scriptError("no result");
    }
    // The counter advances before the bonusId test: with bonusEvery 5, a fifth spin that won its
    // own bonus keeps it, and the next forced one is the tenth.
    if (!d.free && m_config.bonusEvery > 0 && ++m_paidSpins % m_config.bonusEvery == 0 && d.bonusId == 0)
        d.bonusId = bonusGranted();
    m_dealt = d;
    // The answer names only the act; the window and the win reach the client in the context of the
    // finish.
    return "<data><spin state=\"" + r.act + "\"/></data>";
}

std::string BVServiceSlots::deal()
{
    // Listed windows draw nothing from m_random, so the seeded sequence begins with the first
    // window after the list.
    if (m_nextWindow < m_config.windows.size())
        return m_config.windows[m_nextWindow++];
    // One stop per reel, its window read top-down from there, row by row.
    const int32_t reels = m_model->reelCount();
    std::vector<int32_t> stops;
    int32_t rows = 0;
    for (int32_t k = 1; k <= reels; ++k) {
        const auto* reel = m_model->reel(k);
        const int32_t n = reel ? reel->symbolCount() : 0;
        // One draw for each reel that has symbols, giving a stop from 0 to n - 1.
        stops.push_back(n > 0 ? static_cast<int32_t>(m_random() % static_cast<uint32_t>(n)) : 0);
        rows = std::max(rows, reel ? reel->window : 0);
    }
    std::string window;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t k = 1; k <= reels; ++k) {
            const auto* reel = m_model->reel(k);
            const int32_t n = reel ? reel->symbolCount() : 0;
            // The reel wraps round: with 5 symbols and stop 4, three rows read indexes 4, 0 and 1.
            // A reel without symbols shows id 1.
            const int32_t id = n > 0 ? reel->symbols[static_cast<size_t>((stops[k - 1] + row) % n)] : 1;
            window += (window.empty() ? "" : ",") + std::to_string(id);
        }
    return window;
}

bool BVServiceSlots::evaluate(Dealt& d)
{
    Common::BVRuntime::Scope scope(*m_runtime);
    // Besides serving this evaluation, the stake stays on the model, and the free spins that
    // follow read it back.
    m_model->betLineSet(d.betline);
    m_model->linesSet(d.lines);
    std::vector<std::string> cells;
    std::stringstream in(d.window);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    auto result = m_model->spinResult(cells);
    if (!result)
        return false;
    // The model's win is in whole units, Dealt's in hundredths.
    d.win = static_cast<int64_t>(result->win()) * 100;
    d.addRound = result->addRound();
    // The first bonus the table can play is kept; others in the same result are passed over.
    for (const auto& [id, param] : result->bonus())
        if (bonusServed(id) && d.bonusId == 0)
            d.bonusId = id;
    for (const auto& rc : result->m_combinations)
        if (auto c = m_model->comb(rc.id)) {
            // The comparison adds 1 or 0, so several winning combinations in one window each
            // count.
            d.current += c->accum == "current";
            d.percent += c->accum == "percent";
        }
    return true;
}

void BVServiceSlots::accumInto(const Common::BVDataPtr& parent) const
{
    // Callers check m_accum first; it is dereferenced here without a test. The same record goes
    // under the info answer and under a spin's context.
    auto lvl = parent->nodeAdd("lvl");
    lvl->attrAdd("num", m_accum->level);
    auto g = lvl->nodeAdd("g");
    g->attrAdd("id", 26);
    g->attrAdd("colors", m_accum->colors);
    g->attrAdd("done", m_accum->done);
    g->attrAdd("current", m_accum->current);
    g->attrAdd("percent", m_accum->percent);
}

// ---------------------------------------------------------------- jackpots, levels, free games

std::string BVServiceSlots::onJackpotScript()
{
    // Other players' bets feed them between two requests: 10 to 2000 points for the lite one,
    // 1 to 300 for the mega one.
    if (m_jackpotLite > 0)
        m_jackpotLite += 100 * (10 + static_cast<int64_t>(m_jackpotRandom() % 1991u));
    // A jackpot at 0 stays at 0 and takes no draw; otherwise it gains 100 to 30000 hundredths.
    if (m_jackpotMega > 0)
        m_jackpotMega += 100 * (1 + static_cast<int64_t>(m_jackpotRandom() % 300u));
    auto answer = Common::BVData::bvDataFromString("<data><info/></data>");
    jackpotsInto(answer->node("info"));
    return answer->toString();
}

void BVServiceSlots::jackpotsInto(const Common::BVDataPtr& node) const
{
    // Lets callers pass the result of a node lookup without testing it.
    if (!node)
        return;
    if (m_jackpotLite > 0)
        node->attrAdd("jackpot_lite", m_jackpotLite);
    if (m_jackpotMega > 0)
        node->attrAdd("jackpot_mega", m_jackpotMega);
}

std::string BVServiceSlots::levelList() const
{
    std::string out;
    for (int32_t l : m_coinLevels)
        out += (out.empty() ? "" : ",") + std::to_string(l);
    return out;
}

int32_t BVServiceSlots::coinOf(int32_t betline) const
{
    Common::BVRuntime::Scope scope(*m_runtime);
    const auto& coins = m_model->coinList();
    // Prices are whole units: a price of 25 matches a betline of 2500. The result is 1-based so
    // that 0 can mean no such coin.
    for (size_t i = 0; i < coins.size(); ++i)
        if (int64_t(coins[i].price) * 100 == betline)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

int32_t BVServiceSlots::bonusLevel() const
{
    // Covers an unknown coin (0) as well as a table without levels, where the list is empty.
    if (m_bonusCoin < 1 || m_bonusCoin > static_cast<int32_t>(m_coinLevels.size()))
        return 1;
    return m_coinLevels[static_cast<size_t>(m_bonusCoin - 1)];
}

int32_t BVServiceSlots::bonusLevelAfter(bool won)
{
    // With no level to store, the answer is still what a coin on level 1 would reach: 2 after a
    // win, 1 otherwise.
    if (m_bonusCoin < 1 || m_bonusCoin > static_cast<int32_t>(m_coinLevels.size()))
        return won ? 2 : 1;
    auto& level = m_coinLevels[static_cast<size_t>(m_bonusCoin - 1)];
    // A win on level 7 stays at 7; a hand not won on level 4 returns to 1.
    level = won ? std::min(level + 1, 7) : 1;
    return level;
}

std::string BVServiceSlots::withScatters(const std::string& window) const
{
    Common::BVRuntime::Scope scope(*m_runtime);
    // The combination that grants free games with the fewest symbols.
    const Game::Slots::BVMSlotCombination* grant = nullptr;
    // combCount() is a count, not the highest id, so ids are tried until that many have been
    // found; gaps are skipped, and 10000 bounds the search.
    for (int32_t id = 1, seen = 0; seen < m_model->combCount() && id <= 10000; ++id)
        if (const auto* c = m_model->comb(id)) {
            ++seen;
            // The strict comparison keeps the lowest id among combinations of equal length.
            if (c->freeGames > 0 && !c->symbols.empty() && (!grant || c->symbols.size() < grant->symbols.size()))
                grant = c;
        }
    std::vector<std::string> cells;
    std::stringstream in(window);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    const int32_t reels = m_model->reelCount();
    // The window comes back unchanged when no combination grants free games, when it needs more
    // reels than there are, or when there are fewer than two rows. Testing reels also guards the
    // division below.
    if (!grant || reels < 1 || static_cast<int32_t>(grant->symbols.size()) > reels ||
        static_cast<int32_t>(cells.size()) < 2 * reels)
        return window;
    // On the middle row of the first reels; the rows are the window's from the top.
    const int32_t row = static_cast<int32_t>(cells.size()) / reels / 2;
    // With 15 cells on 5 reels the row is 15 / 5 / 2 = 1, so three symbols replace cells 5, 6 and
    // 7, one per reel from the left.
    for (size_t k = 0; k < grant->symbols.size(); ++k)
        cells[static_cast<size_t>(row * reels) + k] = std::to_string(grant->symbols[k]);
    std::string out;
    for (const auto& c : cells)
        out += (out.empty() ? "" : ",") + c;
    return out;
}

} // namespace BV::Test
