/*
 * Turns replies, offers and window requests into ordered lists of outputs and keeps the round's
 * state between them. A round starts with a turn record to the game server; its result in
 * onTurnMake brings the log id and prompts the script request. The end runs the other way: the
 * script server first, then the finish record. Opening needs both the script's init reply and the
 * first turn offer, which may come in either order. Script requests need the address that
 * windowCreate stores.
 */
#include "game/match3/exchange/BVMatch3Exchange.h"

#include "core/BVCommon.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

constexpr const char* kInvalid = "Script data is invalid";
constexpr double kExitDelay = 4.0;

BVMatch3Out event(const char* name, BVDataPtr data = nullptr)
{
    return {BVMatch3Out::Event, name, std::move(data), std::nullopt, std::nullopt};
}

BVMatch3Out message(std::string text)
{
    return {BVMatch3Out::Event, BVEM::eScriptMessage, nullptr, std::move(text), std::nullopt};
}

BVMatch3Out record(BVDataPtr turn)
{
    std::string action = turn->attr("action").value_or("");
    return {BVMatch3Out::Record, std::move(action), std::move(turn), std::nullopt, std::nullopt};
}

void log(const std::string& text)
{
    BVCommon::log("match3", text);
}

} // namespace

// m_handle is declared before m_table, so it is already filled when the table is looked up; the
// parameter itself has been moved from by then. A null table makes isSupportSuperGame and
// isOneStep false.
BVMatch3Exchange::BVMatch3Exchange(std::string handle, std::string language)
    : m_handle(std::move(handle)), m_table(match3Table(m_handle)), m_language(std::move(language))
{
    m_caller.handle = m_handle;
}

void BVMatch3Exchange::callerSet(const BVMatch3Caller& caller)
{
    m_caller = caller;
    // The copy replaces the whole struct, log id included, so the handle is put back here and the
    // senders below write m_logId again before they build a request.
    m_caller.handle = m_handle;
}

BVMatch3Outs BVMatch3Exchange::request(BVDataPtr data)
{
    // An empty result tells the caller that nothing was sent; gameExit relies on it to leave
    // without a script server.
    if (m_scriptUrl.empty()) {
        log("no script server address; request not sent");
        return {};
    }
    const BVDataPtr user = data->node("user");
    std::string act = user ? user->attr("act").value_or("") : "";
    // An escape travels with act "finish" and escape "1". Only the output's name becomes "escape",
    // so that onScriptFailed can tell it from a normal finish.
    if (user && user->attr("escape") == std::optional<std::string>("1"))
        act = "escape";
    return {{BVMatch3Out::Request, std::move(act), std::move(data), std::nullopt, std::nullopt}};
}

std::string BVMatch3Exchange::byLanguage(const BVData& from, const std::string& key) const
{
    return from.attr(key + (m_language == "ru" ? "_ru" : "_en")).value_or("");
}

// Appends to the outputs the caller has gathered: the text first, then the exit delay with 4.0 as
// its number. The flag stays set and blocks gameStartSend and the first offer's own events.
void BVMatch3Exchange::stop(const BVData& from, BVMatch3Outs& out)
{
    m_isScriptStop = true;
    out.push_back(message(byLanguage(from, "stop_text")));
    BVMatch3Out delay = event(BVEM::eGameExitDelay);
    delay.number = kExitDelay;
    out.push_back(std::move(delay));
}

void BVMatch3Exchange::parseRating(const BVDataPtr& reply)
{
    if (BVDataPtr rating = reply ? reply->node("rating") : nullptr)
        m_rating.parse(*rating);
}

// The colour supply keys its scrambling on the round's log id.
void BVMatch3Exchange::logIdSet(std::string logId)
{
    m_logId = std::move(logId);
    m_cachedColors.m_logId = m_logId;
    if (m_modelMatch3)
        m_modelMatch3->calcIndexer().logIdSet(m_logId);
}

BVMatch3Outs BVMatch3Exchange::windowCreate(const std::string& nodeHost)
{
    std::optional<std::string> url = BVMatch3Script::scriptUrl(nodeHost, m_handle);
    if (!url)
        return {message(kInvalid)};
    m_scriptUrl = *url;
    m_caller.logId = m_logId;
    return request(BVMatch3Script::init(m_caller));
}

BVMatch3Outs BVMatch3Exchange::onScriptInit(const BVDataPtr& reply)
{
    if (!reply || reply->name().empty())
        return onScriptFailed("init");
    BVMatch3Outs out;
    parseRating(reply);
    // History from an earlier opening is dropped; only a reply whose state is "game" brings back
    // the log id and moves of an open round.
    m_steps.clear();
    m_initInfo = reply->node("info");
    const BVDataPtr& info = m_initInfo;
    m_cachedColors.m_userId = m_caller.userId;
    if (m_modelMatch3)
        m_modelMatch3->calcIndexer().userIdSet(m_caller.userId);
    if (info && info->attr("state") == std::optional<std::string>("game")) {
        if (auto logId = info->attr("log_id"))
            logIdSet(*logId);
        if (auto steps = info->attr("steps"))
            m_steps.set(*steps);
    }
    // Written either way, so a reply without supergame "1" turns the flag off. The double flag
    // below is only ever turned on here.
    MState::superGameSet(info && info->attrInt("supergame") == 1);
    if (info) {
        if (auto scores = info->attr("scores"); scores && m_modelMatch3)
            m_modelMatch3->setScores(*scores);
        // The price list has to be filled before firstTunrOfferRun, which looks up the open
        // round's bet in it.
        if (auto bets = info->attr("bets"))
            m_bets.pricesArraySet(*bets);
        if (info->attrInt("is_double") == 1)
            MState::doubleSet(true);
        // A stop takes the place of the init message. It comes before the first offer is worked
        // out, so that the offer's events are held back.
        if (info->attrInt("is_stop") == 1)
            stop(*info, out);
        else if (info->attrInt("init_message") == 1)
            out.push_back(message(byLanguage(*info, "init_text")));
    }
    m_isInitScript = true;
    out.push_back(event(BVEM::eScriptInit, m_initInfo));
    // Meeting point with onTurnOffers: whichever of the two inputs comes second runs the stored
    // offer. Here the offer came first if it has already cleared m_isFirstTurnOffer.
    if (!m_isFirstTurnOffer) {
        BVMatch3Outs first = firstTunrOfferRun();
        out.insert(out.end(), first.begin(), first.end());
    }
    return out;
}

BVMatch3Outs BVMatch3Exchange::onTurnOffers(const BVDataPtr& data)
{
    BVMatch3Outs out;
    const BVDataPtr node = data ? data->node("users.user") : nullptr;
    if (!node) {
        log("turn offer without users.user; ignored");
        return out;
    }
    m_actions = node->attr("place.turn.actions").value_or("");
    if (m_isFirstTurnOffer) {
        m_dataFirstTurnOffer = data;
        m_isFirstTurnOffer = false;
        if (m_isInitScript)
            out = firstTunrOfferRun();
    }
    out.push_back(event(BVEM::eServerTurnOffer, node));
    return out;
}

BVMatch3Outs BVMatch3Exchange::firstTunrOfferRun()
{
    BVMatch3Outs out;
    const BVDataPtr user = m_dataFirstTurnOffer ? m_dataFirstTurnOffer->node("users.user") : nullptr;
    if (!user)
        return out;
    const double ratingGame = user->attrDouble("rating_game");
    const std::string actions = user->attr("place.turn.actions").value_or("");
    // An open round wins over a new one: the offer of a resumed round may also name "start".
    if (actions.find("finish") != std::string::npos) {
        const int32_t amount = user->attrInt("place.turn.bet");
        m_betReplace = amount;
        // The double flag must be known by now, hence the wait for the init reply: with it set, an
        // amount of 400 selects the bet of 200.
        m_bets.betSetFromAmount(amount, MState::isDouble());
        m_info = m_initInfo ? m_initInfo->clone() : nullptr;
        // A one-step table keeps the rating it has when a round is resumed; a new start below
        // takes the offer's rating on every table.
        if (!isOneStep())
            m_rating.ratingSet(ratingGame);
        if (!m_isScriptStop)
            out.push_back(event(BVEM::eScriptReplace, m_initInfo));
    } else if (actions.find("start") != std::string::npos) {
        m_rating.ratingSet(ratingGame);
        if (!m_isScriptStop) {
            BVMatch3Out start = event(BVEM::eFirstTurnOfferStart);
            start.text = actions;
            out.push_back(std::move(start));
        }
    }
    return out;
}

BVMatch3Outs BVMatch3Exchange::gameStartSend(bool dbl)
{
    if (m_isScriptStop) {
        log("the script server stopped the game; no start");
        return {};
    }
    return {record(BVMatch3Script::turnStart(m_bets.coinId(), dbl))};
}

BVMatch3Outs BVMatch3Exchange::gameBetAddSend()
{
    return {record(BVMatch3Script::turnBetAdd(m_bets.coinId()))};
}

BVMatch3Outs BVMatch3Exchange::onTurnMake(const BVDataPtr& place)
{
    const BVDataPtr turn = place ? place->node("turn") : nullptr;
    if (!turn)
        return {};
    // The id must be set before it is copied to m_caller, since the script request built below
    // carries this turn's id. A turn without one clears it.
    logIdSet(turn->attr("log_id").value_or(""));
    MState::doubleSet(turn->attrInt("double") == 1);
    m_caller.logId = m_logId;
    const std::string action = turn->attr("action").value_or("");
    if (action == "start")
        return request(BVMatch3Script::start(m_caller, m_bets.coinId(), isSupportSuperGame(), turn->attrInt("double")));
    if (action == "bet_add")
        return request(BVMatch3Script::betAdd(m_caller, m_bets.coinId()));
    if (action == "finish") {
        // m_isEscape separates the two finishes: after an escape the game server's answer yields
        // the leave, otherwise the event that the finish is done.
        if (m_isEscape)
            return {{BVMatch3Out::Leave, "leave", nullptr, std::nullopt, std::nullopt}};
        return {event(BVEM::eServerFinishEnd)};
    }
    return {};
}

BVMatch3Outs BVMatch3Exchange::onScriptStart(const BVDataPtr& reply)
{
    if (BVDataPtr info = reply ? reply->node("info") : nullptr) {
        parseRating(reply);
        m_info = info;
        return {event(BVEM::eScriptStartEnd, info)};
    }
    if (reply && reply->isName("error"))
        return {message("Script error id=" + reply->attr("id").value_or(""))};
    return {message(kInvalid)};
}

BVMatch3Outs BVMatch3Exchange::onScriptBetAdd(const BVDataPtr& reply)
{
    // onTurnMake sets the flag from the turn's own "double"; an added bet turns it on here
    // whatever the reply holds.
    MState::doubleSet(true);
    return {event(BVEM::eScriptBetAdd, reply)};
}

BVMatch3Outs BVMatch3Exchange::onModelTurnEnd(const BVMMatch3Model& model)
{
    // With steps() 20 and step() 19 the move number is 1, which starts a new history. The move is
    // recorded before the one-step test because the round and finish requests send the history on
    // those tables too.
    m_steps.add(model.steps() - model.step(), model.swap());
    if (isOneStep())
        return {};
    m_caller.logId = m_logId;
    return request(BVMatch3Script::step(m_caller, model));
}

BVMatch3Outs BVMatch3Exchange::onScriptStep(const BVDataPtr& reply)
{
    if (!reply)
        log("step: no reply from the script server");
    else if (reply->attr("ok") == std::optional<std::string>("0"))
        log("step refused by the script server: " + reply->toString());
    // A lost or refused step produces no output; the full history goes out again with the round or
    // finish request.
    return {};
}

BVMatch3Outs BVMatch3Exchange::gameRoundSend(const BVMMatch3Model& model, bool betChanged)
{
    m_caller.logId = m_logId;
    return request(BVMatch3Script::round(m_caller, model, m_steps.text(), m_bets.coinId(), betChanged));
}

BVMatch3Outs BVMatch3Exchange::onScriptRound(const BVDataPtr& reply)
{
    if (!reply || reply->name().empty())
        return onScriptFailed("round");
    BVMatch3Outs out;
    parseRating(reply);
    // Here is_stop sits on the reply itself, not on its info node as in init. The stop outputs
    // come first, and a finish record can still follow them.
    if (reply->attrInt("is_stop") == 1)
        stop(*reply, out);
    const BVDataPtr info = reply->node("info");
    if (info && info->attrInt("finish") == 1)
        out.push_back(record(BVMatch3Script::turnFinish()));
    else if (info)
        out.push_back(event(BVEM::eScriptRoundEnd, info));
    else {
        log("round reply without info: " + reply->toString());
        out.push_back(message(kInvalid));
    }
    return out;
}

BVMatch3Outs BVMatch3Exchange::gameFinishSend(const BVMMatch3Model& model, int32_t score)
{
    m_caller.logId = m_logId;
    return request(BVMatch3Script::finish(m_caller, model, score, m_steps.text()));
}

BVMatch3Outs BVMatch3Exchange::onScriptFinish(const BVDataPtr& reply)
{
    if (!reply || reply->name().empty())
        return onScriptFailed("finish");
    BVMatch3Outs out;
    parseRating(reply);
    if (reply->attrInt("is_stop") == 1)
        stop(*reply, out);
    out.push_back(record(BVMatch3Script::turnFinish()));
    return out;
}

BVMatch3Outs BVMatch3Exchange::onScriptEscape(const BVDataPtr&)
{
    // Set before the record goes out, because onTurnMake reads it when the finish comes back. The
    // reply is not read, so a null one will do.
    m_isEscape = true;
    return {record(BVMatch3Script::turnFinish())};
}

BVMatch3Outs BVMatch3Exchange::onScriptFailed(const std::string& act)
{
    log("script request \"" + act + "\" failed");
    // Leaving must never depend on the script server: the game server still settles the round.
    if (act == "escape")
        return onScriptEscape(nullptr);
    if (act == "step" || act == "ping")
        return {};
    return {message(kInvalid)};
}

BVMatch3Outs BVMatch3Exchange::gameExit()
{
    if (MState::isNoGame())
        return {{BVMatch3Out::Leave, "leave", nullptr, std::nullopt, std::nullopt}};
    m_caller.logId = m_logId;
    BVMatch3Outs out = request(BVMatch3Script::escape(m_caller));
    // No script address means no reply to wait for, so the escape goes on as if it had been
    // answered.
    if (out.empty())
        return onScriptEscape(nullptr);
    return out;
}

} // namespace BV::Game::Match3
