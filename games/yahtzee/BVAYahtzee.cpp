/*
 * Parses the node's offers, move reports and contexts into the seat models, then tells the views.
 * A seat is written before its event goes out, because events are delivered synchronously and a
 * handler may read the seat at once. An offer to my seat sets m_myOfferOpen and my own send clears
 * it, so a report on my seat that still finds it set was a move made by the server. The list
 * parsers log and skip a bad item and keep the rest, so one wrong value doesn't lose a whole
 * report.
 */
#include "games/yahtzee/BVAYahtzee.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/IBVGameHost.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "model/tables/BVMPlace.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace BV::Game::Yahtzee {

using BV::Common::BVCommon;
using BV::Common::BVData;
using Place::BVYahtzeeSeat;

namespace {

// Empty text gives no items; otherwise empty items are kept, so "a;b;" gives "a", "b" and "". The
// items are views into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by)
{
    std::vector<std::string_view> out;
    if (text.empty())
        return out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return out;
        from = at + 1;
    }
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A whole decimal integer, or none.
std::optional<int32_t> integer(std::string_view s)
{
    // Trimming comes first because from_chars accepts no leading space. It stops at the first
    // foreign character, so " 12 " reads as 12, while "4x" ends before the end of the text and
    // gives none, as does a number too large for int32_t.
    s = trimmed(s);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string text(const BVDataPtr& data)
{
    return data ? data->toString() : "none";
}

} // namespace

void BVAYahtzee::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAYahtzee>(); });
}

BVDataPtr BVAYahtzee::throwTurn(const std::vector<int32_t>& held)
{
    std::string dices;
    // Held {1, 3} gives "0,2,4"; the order of held and repeats in it don't matter. With all five
    // held the list is empty.
    for (int32_t i = 0; i < kDice; ++i)
        if (std::find(held.begin(), held.end(), i) == held.end())
            dices += (dices.empty() ? "" : ",") + std::to_string(i);
    auto turn = BVData::bvData("turn");
    turn->attrAddStr("action", std::string("throw"));
    turn->attrAddStr("dices", dices);
    return turn;
}

BVDataPtr BVAYahtzee::categoryTurn(const std::string& category)
{
    auto turn = BVData::bvData("turn");
    turn->attrAddStr("action", std::string("category"));
    turn->attrAddStr("category", category);
    return turn;
}

bool BVAYahtzee::onCreate()
{
    // Both sends share one handler, since either of them answers the offer. onDestroy must unsign
    // the same pairs.
    eventSign(BVEY::eTurnSendThrow, &BVAYahtzee::onTurnSend);
    eventSign(BVEY::eTurnSendCategory, &BVAYahtzee::onTurnSend);
    return BVGameControllerOf::onCreate();
}

void BVAYahtzee::onDestroy()
{
    eventUnsign(BVEY::eTurnSendThrow, &BVAYahtzee::onTurnSend);
    eventUnsign(BVEY::eTurnSendCategory, &BVAYahtzee::onTurnSend);
    BVGameControllerOf::onDestroy();
}

void BVAYahtzee::onTurnSend(const Common::BVEventPtr&)
{
    m_myOfferOpen = false;
}

void BVAYahtzee::onRoundBegin(const BVErrorPtr& error, const BVDataPtr&)
{
    if (isError(error))
        return;
    // The views hear of the round before the sound starts. The host and its sounds may both be
    // absent, and then the round begins silently.
    eventSend(BVEY::eRoundBegin, m_model);
    if (const auto host = IBVGameHost::current())
        if (const auto sounds = host->sounds())
            sounds->playGameBegin(0.0f, 1.0f);
}

void BVAYahtzee::onRoundEnd(const BVErrorPtr&, const BVDataPtr&)
{
    eventSend(BVEY::eRoundEnd, m_model);
}

BVYahtzeeSeat* BVAYahtzee::seatById(int32_t id) const
{
    // Null when there is no model, no such seat, or a seat of another type. The pointer is
    // borrowed: it is good only while the model keeps the seat, so use it at once and don't store
    // it.
    auto model = yahtzee();
    return model ? dynamic_cast<BVYahtzeeSeat*>(model->placeById(id).get()) : nullptr;
}

BVYahtzeeSeat* BVAYahtzee::seatMy() const
{
    auto model = yahtzee();
    return model ? dynamic_cast<BVYahtzeeSeat*>(model->placeMy().get()) : nullptr;
}

void BVAYahtzee::send(const char* event, BVYahtzeeSeat& seat)
{
    // Handlers receive the seat as its framework model, not as a BVYahtzeeSeat. shared_from_this
    // needs a seat already owned by a shared_ptr, as those from placeNew are.
    eventSend(event, seat.gamePlace().shared_from_this());
}

// ---- Offers

void BVAYahtzee::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    logMsg("BVAYahtzee::onTurnOffer  data=" + text(data));
    auto turn = data ? data->node("turn") : nullptr;
    if (!turn)
        return;
    // My seat comes from the place the framework passes; another player's is looked up by the "id"
    // in the data.
    const bool my = place && place->isMyPlace();
    BVYahtzeeSeat* seat = my ? seatMy() : seatById(data->attrInt("id"));
    if (!seat) {
        logErr("onTurnOffer: no seat " + data->attrStr("id").value_or("?"));
        return;
    }
    // Actions are replaced by each offer, with none if the attribute is missing. Throws and
    // categories keep their former values when their attributes are absent.
    seat->m_actions = turn->attrStr("actions").value_or("");
    if (turn->isAttr("throws"))
        seat->m_throws = turn->attrInt("throws");
    // Presence is tested apart from content: an attribute that is present but empty still clears
    // the old categories.
    if (turn->isAttr("categories")) {
        seat->m_categories.clear();
        const std::string list = turn->attrStr("categories").value_or("");
        for (auto name : split(list, ',')) {
            name = trimmed(name);
            if (BVMYahtzee::isCombination(name))
                seat->m_categories.emplace_back(name);
            else
                logErr("onTurnOffer: unknown category '" + std::string(name) + "' skipped");
        }
    }
    // Set before the event goes out: a handler that answers at once clears the flag again, and
    // setting it afterwards would leave an answered offer marked open.
    if (my)
        m_myOfferOpen = true;
    send(my ? BVEY::eTurnOfferMy : BVEY::eTurnOfferOther, *seat);
}

// ---- Move reports

void BVAYahtzee::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    logMsg("BVAYahtzee::onTurnMake data=" + text(data));
    auto places = data ? data->node("places") : nullptr;
    if ((isError(error)) || !places || !place)
        return;
    for (int32_t i = 0; i < places->nodeCount(); ++i) {
        auto child = places->node(i);
        // A report may list several places; only the one this call is for is applied, and only if
        // it carries a turn.
        if (!child->isName("place") || !child->node("turn") || child->attrInt("id") != place->id())
            continue;
        auto* seat = seatById(child->attrInt("id"));
        if (!seat)
            continue;
        if (place->isMyPlace())
            turnMakeUserMy(child, *seat);
        else
            turnMakeUser(child, *seat);
    }
}

void BVAYahtzee::turnMakeUserMy(const BVDataPtr& place, BVYahtzeeSeat& seat)
{
    logMsg("BVAYahtzee::turnMakeUserMy data=" + text(place));
    // Applied first, so the views get the throw or category event before any eTurnEndMy.
    applyMove(place->node("turn"), seat, true);
    if (!m_myOfferOpen)
        return;
    // My offer was still open: the server made this move for me.
    m_myOfferOpen = false;
    logMsg("turnMakeUserMy: the server moved for me " + text(place->node("turn")));
    send(BVEY::eTurnEndMy, seat);
}

void BVAYahtzee::turnMakeUser(const BVDataPtr& place, BVYahtzeeSeat& seat)
{
    logMsg("BVAYahtzee::turnMakeUser data=" + text(place));
    applyMove(place->node("turn"), seat, false);
}

void BVAYahtzee::applyMove(const BVDataPtr& turn, BVYahtzeeSeat& seat, bool my)
{
    if (!turn)
        return;
    // Scores and states go in before the action is looked at, so the event sent below finds them
    // up to date. They are stored for other actions too, which send no event.
    applyScores(turn->attrStr("moving_score").value_or(""), seat, false);
    applyStates(turn->attrStr("moving_state").value_or(""), seat, false);
    if (turn->isAttr("throws"))
        seat.m_throws = turn->attrInt("throws");
    const std::string action = turn->attrStr("action").value_or("");
    if (action == "throw") {
        // The indexes say which dice were rolled; the values that follow cover the dice by
        // position.
        applyIndexes(turn->attrStr("throw").value_or(""), seat);
        applyDice(turn->attrStr("dices").value_or(""), seat);
        send(my ? BVEY::eTurnMakeThrowMy : BVEY::eTurnMakeThrowOther, seat);
    } else if (action == "category") {
        seat.gamePlace().m_scoreGame = turn->attrInt("score_total");
        seat.m_scorelast = turn->attrInt("score");
        seat.m_categoryLast = turn->attrStr("category").value_or("");
        send(my ? BVEY::eTurnMakeCategoryMy : BVEY::eTurnMakeCategoryOther, seat);
    }
}

// ---- Context

void BVAYahtzee::onContextExternal(const BVErrorPtr& error, const BVDataPtr& data)
{
    logMsg("BVAYahtzee::onContextExternal data=" + text(data));
    auto places = data ? data->node("places") : nullptr;
    if ((isError(error)) || !places)
        return;
    auto model = yahtzee();
    for (int32_t i = 0; i < places->nodeCount(); ++i) {
        auto child = places->node(i);
        if (!child->isName("place"))
            continue;
        auto* seat = seatById(child->attrInt("id"));
        if (!seat)
            continue;
        auto state = child->node("state");
        if (!state)
            continue;
        // A context is read with `always` set, so even a single pair such as "aces,3" counts here,
        // while a move report needs at least one ';'.
        applyDice(state->attrStr("dices").value_or(""), *seat);
        applyScores(state->attrStr("moving_score").value_or(""), *seat, true);
        applyStates(state->attrStr("moving_state").value_or(""), *seat, true);
        seat->gamePlace().m_scoreGame = state->attrInt("score_total");
    }
    // Sent once, after the loop, so the views see all the reported seats filled rather than one at
    // a time.
    eventSend(BVEY::eContext, m_model);
}

// ---- Lists

void BVAYahtzee::applyScores(const std::string& text, BVYahtzeeSeat& seat, bool always)
{
    if (!always && text.find(';') == std::string::npos)
        return;
    for (auto pair : split(text, ';')) {
        // A closing ';' leaves an empty last item, which is passed over without a log line.
        if (trimmed(pair).empty())
            continue;
        // "aces,3" gives the name "aces" and the score 3. A pair with a missing or unreadable
        // score, or an unknown name, is logged and skipped.
        const auto parts = split(pair, ',');
        const auto score = parts.size() == 2 ? integer(parts[1]) : std::nullopt;
        const auto name = parts.empty() ? std::string_view() : trimmed(parts[0]);
        if (!score || !BVMYahtzee::isCombination(name)) {
            logErr("moving_score: '" + std::string(pair) + "' skipped");
            continue;
        }
        // Entries are merged, not replaced as a whole: a category the text doesn't name keeps its
        // score until resetPlace.
        seat.m_movingScore[std::string(name)] = *score;
    }
}

void BVAYahtzee::applyStates(const std::string& text, BVYahtzeeSeat& seat, bool always)
{
    if (!always && text.find(';') == std::string::npos)
        return;
    for (auto pair : split(text, ';')) {
        if (trimmed(pair).empty())
            continue;
        const auto parts = split(pair, ',');
        const auto name = parts.empty() ? std::string_view() : trimmed(parts[0]);
        // The name is checked before the map is written, since operator[] would add a row for an
        // unknown category.
        if (parts.size() != 2 || !BVMYahtzee::isCombination(name)) {
            logErr("moving_state: '" + std::string(pair) + "' skipped");
            continue;
        }
        seat.m_movingState[std::string(name)] = BVCommon::stringToBool(std::string(trimmed(parts[1])));
    }
}

void BVAYahtzee::applyDice(const std::string& text, BVYahtzeeSeat& seat)
{
    // Empty text leaves the dice as they were.
    const auto values = split(text, ',');
    if (values.empty())
        return;
    // The list grows but never shrinks; a new die holds 0 until a valid value arrives.
    if (seat.m_dices.size() < values.size())
        seat.m_dices.resize(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto v = integer(values[i]);
        // The position in the text is the die's index, so a bad item must not shift the rest:
        // "3,,5" sets dice 0 and 2 and leaves die 1 alone.
        if (!v || *v < 1 || *v > 6) {
            logErr("dices: '" + std::string(values[i]) + "' at " + std::to_string(i) + " skipped");
            continue;
        }
        seat.m_dices[i] = *v;
    }
}

void BVAYahtzee::applyIndexes(const std::string& text, BVYahtzeeSeat& seat)
{
    // Unlike the dice, the indexes describe one throw only, so the old ones go even when the new
    // text is empty.
    seat.m_indexes.clear();
    for (auto item : split(text, ',')) {
        const auto v = integer(item);
        // With kDice at 5 the valid indexes are 0 to 4.
        if (!v || *v < 0 || *v >= kDice) {
            logErr("throw: '" + std::string(item) + "' skipped");
            continue;
        }
        seat.m_indexes.push_back(*v);
    }
}

} // namespace BV::Game::Yahtzee

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameExternalBase, BV::Game::Yahtzee::BVMYahtzee,
                                            BV::Game::Yahtzee::Convention::BVMYahtzeeConvention,
                                            BV::Game::Yahtzee::Context::BVMYahtzeeContext>;
