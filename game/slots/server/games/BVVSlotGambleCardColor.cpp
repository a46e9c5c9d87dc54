/*
 * Runs the card gambles in which the player guesses a colour, or in one look also a suit, and the
 * server's answer decides the win. An offer shows the stake and opens the buttons; a pick locks
 * them and sends a deal; the answer stores the win and either leaves the game waiting for the next
 * offer or ends it. Taking the win sends an exit instead, and the stored win is what the game
 * finishes with. The lamp and suit looks reuse this flow, differing mainly in how they show the
 * guess and the row of past cards.
 */
#include "game/slots/server/games/BVVSlotGambleCardColor.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <map>

namespace BV::Slot::Gamble {

using Game::Slots::BVMSlotUtil;
using Slots::BVMSlotModel;

namespace {
// The delayed prompt is started and cancelled by this name; the suit look spells the same string
// out.
constexpr const char* kPrompt = "prompt";
constexpr const char* kNextStep = "nextStep";
} // namespace

BVVSlotGambleCardColor::BVVSlotGambleCardColor() : BVVSlotGambleCardColor("BVVSlotGambleCardColor") {}

BVVSlotGambleCardColor::BVVSlotGambleCardColor(const char* className)
    : BVVSlotGambleGame(className, BVMSlotModel::GAMBLE_TYPE_COLOR_SUIT)
{
}

BVVSlotGambleCardColor::SUIT BVVSlotGambleCardColor::suitShown(int32_t id, bool black)
{
    // A joker is shown according to the guess, BUBNI after black and PIKI after red, so
    // m_isTurnBlack must be set before the answer is handled.
    if (BVVSlotCard::isJoker(id))
        return black ? BUBNI : PIKI;
    if (id < 1 || id > 52)
        return BACK;
    // Thirteen ids share a suit: 1 and 13 both give 0, 14 gives 26 / 13 - 1 = 1, and 52 gives 64 /
    // 13 - 1 = 3.
    return static_cast<SUIT>((id + 12) / 13 - 1);
}

void BVVSlotGambleCardColor::enable(const Button& b, bool on)
{
    if (b)
        b->enable(on);
}

void BVVSlotGambleCardColor::write(const Label& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

void BVVSlotGambleCardColor::trigger(const std::string& name)
{
    // The name is recorded even when there is no animator or it lacks that state; then nothing is
    // played.
    m_triggers.push_back(name);
    if (m_animator && m_animator->hasState(name))
        m_animator->play(name);
}

void BVVSlotGambleCardColor::buttonsEnable(bool status)
{
    for (const auto& b : {m_red, m_black, m_take})
        enable(b, status);
}

void BVVSlotGambleCardColor::idle()
{
    // The look opens once when it is made, silently: its row shows backs.
    initGamble(false);
}

void BVVSlotGambleCardColor::initGamble(bool isSoundOn)
{
    // With one action or none, all buttons stay locked. Otherwise each follows its own action,
    // deal for the colours and exit for the take button.
    if (m_actions.size() > 1) {
        enable(m_red, actionsHave("deal"));
        enable(m_black, actionsHave("deal"));
        enable(m_take, actionsHave("exit"));
    } else {
        buttonsEnable(false);
    }
    show();
    if (isSoundOn)
        if (auto* s = sounds())
            s->playDoubleLoop(0.5f);
    if (m_card && m_card->node())
        m_card->node()->setActive(false);
    // BACK doubles as an index into the card pictures; a list too short for it leaves the row as
    // it was.
    const auto back = m_cards.size() > BACK ? m_cards[BACK] : nullptr;
    for (const auto& h : m_history)
        if (h && back)
            h->setSprite(back);
    trigger("red");
    trigger("black");
}

void BVVSlotGambleCardColor::betShow(const BVDataPtr& bonus)
{
    const int64_t bet = bonus->attrLong("turn.bet");
    write(m_txt_bet, BVMSlotUtil::points(bet, true));
    // The amount on show is what a right colour would pay: a stake of 50 reads as 100.
    write(m_txt_win, BVMSlotUtil::points(bet * 2, true));
}

void BVVSlotGambleCardColor::offer(const BVDataPtr& bonus)
{
    betShow(bonus);
    if (!actionsHave("deal"))
        return;
    // Without an exit action there is nothing to take yet, so the prompt opens at once and the
    // take button stays off.
    if (!actionsHave("exit")) {
        prompt(false);
        return;
    }
    // After a won step the buttons open half a second later, now with the take button.
    after(kPrompt, 0.5, [this] { prompt(true); });
}

void BVVSlotGambleCardColor::prompt(bool take)
{
    write(m_txt_info, take ? kTakePrompt : kFirstPrompt);
    enable(m_red, true);
    enable(m_black, true);
    enable(m_take, take);
}

void BVVSlotGambleCardColor::onColor(bool black)
{
    m_isTurnBlack = black;
    buttonsEnable(false);
    // A prompt still pending would unlock the buttons after the pick, so it is dropped before the
    // deal is sent.
    cancel(kPrompt);
    trigger(black ? "black" : "red");
    // A colour guess travels as a suit number, 1 for black and 3 for red, with the type telling
    // the server that only the colour counts.
    turnSend("deal", {{"type", "color"}, {"suit", black ? "1" : "3"}});
    if (auto* s = sounds())
        s->playOneShot("double_click");
    after(kNextStep, 2.0, [this] { nextStep(); });
}

void BVVSlotGambleCardColor::make(const BVDataPtr& bonus)
{
    logMsg("gamble step " + bonus->toString());
    // The answer to an exit brings no new card. Returning here keeps m_lastWin at the last deal's
    // amount, which onTake's finish reads later.
    if (m_action == "exit")
        return;
    const int32_t card = bonus->attrInt("turn.card");
    if (card < 1 || card > 54)
        logErr("gamble card id " + std::to_string(card) + " is not a card; the back is shown");
    // An id off the deck was only logged above; it becomes BACK here and the step goes on with its
    // win as usual.
    m_suit = suitShown(card, m_isTurnBlack);
    if (m_card) {
        if (m_cards.size() > static_cast<size_t>(m_suit))
            m_card->setSprite(m_cards[static_cast<size_t>(m_suit)]);
        if (m_card->node())
            m_card->node()->setActive(true);
    }
    // Must be stored before stepWon, which decides by this field alone: 0 is a loss.
    m_lastWin = bonus->attrLong("turn.win");
    if (stepWon())
        return;
    stepLost();
    // The end waits for the machine's next offer and a further 2.5 s, so the losing card stays in
    // view for a while.
    onNextOfferEnd(2.5, [this] { finish(m_lastWin); });
}

bool BVVSlotGambleCardColor::stepWon()
{
    if (m_lastWin == 0)
        return false;
    // After a win the buttons remain locked until the next offer prompts again.
    buttonsEnable(false);
    if (auto* s = sounds())
        s->continueDoubleLoop(s->playDoubleWin());
    return true;
}

void BVVSlotGambleCardColor::stepLost()
{
    if (auto* s = sounds()) {
        s->playOneShot("double_lose");
        s->stopDoubleLoop(false);
    }
    write(m_txt_bet, "");
    write(m_txt_win, "");
    write(m_txt_info, "");
    buttonsEnable(false);
}

void BVVSlotGambleCardColor::nextStep()
{
    if (m_card && m_card->node())
        m_card->node()->setActive(false);
    // Runs from the far end so that each sign is copied before it is overwritten: A, B, C with a
    // new D becomes D, A, B. An empty row or a row of one skips the loop.
    for (size_t i = m_history.size(); i-- > 1;)
        if (m_history[i] && m_history[i - 1])
            m_history[i]->setSprite(m_history[i - 1]->sprite());
    if (!m_history.empty() && m_history[0] && m_card)
        m_history[0]->setSprite(m_card->sprite());
    if (m_lastWin > 0)
        trigger("anim");
}

void BVVSlotGambleCardColor::onTake()
{
    trigger(m_isTurnBlack ? "black" : "red");
    logMsg("onTake");
    // The wait for the offer is set up before the exit goes out, so the offer that follows finds
    // it in place.
    onNextOfferEnd(0.5, [this] { finish(m_lastWin); });
    turnSend("exit");
    buttonsEnable(false);
}

void BVVSlotGambleCardColor::leaving()
{
    auto* s = sounds();
    if (!s)
        return;
    // A lost step already emptied the gamble loop; the background still has to come back.
    if (s->desk() && s->desk()->m_loop.clip.empty())
        s->playSlotLoop(-1);
    else
        s->stopDoubleLoop(true);
}

// ---------------------------------------------------------------- the look with lamps

BVVSlotGambleCardColorLamps::BVVSlotGambleCardColorLamps() : BVVSlotGambleCardColor("BVVSlotGambleCardColorLamps") {}

void BVVSlotGambleCardColorLamps::bigLamps(bool red, bool black)
{
    if (m_red_big)
        m_red_big->setActive(red);
    if (m_black_big)
        m_black_big->setActive(black);
}

void BVVSlotGambleCardColorLamps::initGamble(bool isSoundOn)
{
    // The base fills the row with the large card's back and plays both colour triggers. The small
    // back and the card_color trigger have to come afterwards to replace them.
    BVVSlotGambleCardColor::initGamble(isSoundOn);
    after("lamp", 0.3, [this] { lampStep(m_buttons); }, 0, 0.3);
    bigLamps(false, false);
    trigger("card_color");
    const auto back = m_suits.size() > BACK ? m_suits[BACK] : nullptr;
    for (const auto& h : m_history)
        if (h && back)
            h->setSprite(back);
}

void BVVSlotGambleCardColorLamps::onColor(bool black)
{
    BVVSlotGambleCardColor::onColor(black);
    // Only the lamp of the guessed colour is lit; nextStep puts it out again.
    bigLamps(!black, black);
}

void BVVSlotGambleCardColorLamps::make(const BVDataPtr& bonus)
{
    // The base must run first, since it works out m_suit from the answer, and the row below uses
    // it.
    BVVSlotGambleCardColor::make(bonus);
    if (m_action == "exit")
        return;
    // The row takes the card at once, in its small sign.
    m_suit_now = m_suit;
    for (size_t i = m_history.size(); i-- > 1;)
        if (m_history[i] && m_history[i - 1])
            m_history[i]->setSprite(m_history[i - 1]->sprite());
    // The small signs come from m_suits, a separate list from the large pictures but with the same
    // indices, so suit 2 uses entry 2 in both.
    if (!m_history.empty() && m_history[0] && m_suits.size() > static_cast<size_t>(m_suit))
        m_history[0]->setSprite(m_suits[static_cast<size_t>(m_suit)]);
}

void BVVSlotGambleCardColorLamps::nextStep()
{
    // The row is not shifted here, because make has already placed the card in it; a second shift
    // would show it twice.
    if (m_card && m_card->node())
        m_card->node()->setActive(false);
    if (m_lastWin > 0)
        trigger("card_color");
    bigLamps(false, false);
}

void BVVSlotGambleCardColorLamps::onTake()
{
    trigger(m_isTurnBlack ? "black" : "red");
    logMsg("onTake");
    onNextOfferEnd(0.5, [this] { finish(m_lastWin); });
    turnSend("exit");
    buttonsEnable(false);
}

// ---------------------------------------------------------------- the suit look

BVVSlotGambleCardColorSuit::BVVSlotGambleCardColorSuit() : BVVSlotGambleCardColor("BVVSlotGambleCardColorSuit") {}

std::string BVVSlotGambleCardColorSuit::text(const std::string& key) const
{
    // The machine's own text, else the shared one ("gamble_choose" -> "slots.double_choose").
    static const std::map<std::string, std::string> english = {
        {"gamble_top_text1", "Colour pays x2"},
        {"gamble_top_text2", "Suit pays x4"},
        {"gamble_choose", "Choose RED, BLACK or a SUIT"},
        {"gamble_choose_or_take", "Choose RED, BLACK, a SUIT or TAKE WIN"}};
    // Dropping the seven characters of the prefix turns gamble_top_text1 into top_text1, looked up
    // as slots.double_top_text1. The built-in English is the last resort, and a key missing from
    // the table too falls back to an empty text.
    const std::string shared = key.rfind("gamble_", 0) == 0 ? key.substr(7) : key;
    auto it = english.find(key);
    return localizable("slots." + m_handle + "." + key,
                       localizable("slots.double_" + shared, it == english.end() ? "" : it->second));
}

void BVVSlotGambleCardColorSuit::idle()
{
    // The handle is part of each text key, so it must be known before the first call to text.
    if (auto s = slot())
        m_handle = s->m_handle;
    write(m_txt_top1, text("gamble_top_text1"));
    write(m_txt_top2, text("gamble_top_text2"));
    write(m_txt_info, "");
    buttonsEnable(false);
}

void BVVSlotGambleCardColorSuit::buttonsEnable(bool status)
{
    for (const auto& b : {m_red, m_black, m_take, m_piki, m_trefi, m_bubni, m_chervi})
        enable(b, status);
}

void BVVSlotGambleCardColorSuit::initGamble(bool)
{
    // The count is also the place in the row where the next card lands, so an empty row starts at
    // place 0.
    m_cards_count = 0;
    m_last_card = 0;
    for (const auto& b : {m_red, m_black, m_piki, m_trefi, m_bubni, m_chervi})
        enable(b, actionsHave("deal"));
    enable(m_take, actionsHave("exit"));
    show();
    if (auto* s = sounds())
        s->playDoubleLoop(0.2f);
    for (const auto& c : m_historyCards)
        if (c) {
            // The order matters: showCard makes the node active again, so hiding has to come last.
            c->showCard(0);
            c->hideCard();
        }
}

void BVVSlotGambleCardColorSuit::historyShow(const std::string& history)
{
    std::vector<int32_t> ids;
    for (const std::string& e : Common::BVCommon::stringToArray(history, ","))
        if (!e.empty())
            ids.push_back(Common::BVCommon::stringToInt(e));
    // The row is filled from the end of the server's list: "5,18,40" puts 40 in place 0, 18 in
    // place 1 and 5 in place 2.
    std::reverse(ids.begin(), ids.end());
    const size_t shown = std::min(ids.size(), m_historyCards.size());
    if (ids.size() > m_historyCards.size())
        logWrn("gamble history of " + std::to_string(ids.size()) + " cards on a row of " +
               std::to_string(m_historyCards.size()) + ": the oldest are not shown");
    for (size_t k = 0; k < shown; ++k)
        if (auto c = m_historyCards[k])
            c->showCard(ids[k]);
    // With three cards shown the next pick turns place 3. Once the row is full, no place is left
    // and no card turns.
    m_cards_count = static_cast<int32_t>(shown);
}

void BVVSlotGambleCardColorSuit::offer(const BVDataPtr& bonus)
{
    if (m_txt_bet || m_txt_win)
        betShow(bonus);
    // Comes before the check for a deal, so the row is brought up to date even by an offer that
    // allows no further step.
    if (bonus->isAttr("turn.history"))
        historyShow(bonus->attrStr("turn.history").value_or(""));
    if (!actionsHave("deal"))
        return;
    if (!actionsHave("exit")) {
        prompt(false);
        return;
    }
    after("prompt", 0.5, [this] { prompt(true); });
}

void BVVSlotGambleCardColorSuit::prompt(bool take)
{
    write(m_txt_info, text(take ? "gamble_choose_or_take" : "gamble_choose"));
    for (const auto& b : {m_red, m_black, m_piki, m_trefi, m_bubni, m_chervi})
        enable(b, true);
    enable(m_take, take);
}

void BVVSlotGambleCardColorSuit::choose(const std::string& type, int32_t suit)
{
    buttonsEnable(false);
    cancel("prompt");
    turnSend("deal", {{"type", type}, {"suit", std::to_string(suit)}});
    if (auto* s = sounds())
        s->playOneShot("double_click");
    // The place the card lands on turns and waits edge-on for the server's card.
    if (m_cards_count >= 0 && m_cards_count < static_cast<int32_t>(m_historyCards.size()))
        if (auto c = m_historyCards[static_cast<size_t>(m_cards_count)]) {
            // The back is set first because showCard clears the wait that flipToFace(true) sets;
            // the other way round the card would not stop edge-on.
            c->showCard(0);
            c->flipToFace(true);
        }
}

void BVVSlotGambleCardColorSuit::onColor(bool black)
{
    m_isTurnBlack = black;
    // The numbers match the base look's: 1 stands for black and 3 for red, while onSuit passes its
    // suit through unchanged.
    choose("color", black ? 1 : 3);
}

void BVVSlotGambleCardColorSuit::onSuit(int32_t suit) { choose("suit", suit); }

void BVVSlotGambleCardColorSuit::make(const BVDataPtr& bonus)
{
    logMsg("gamble step " + bonus->toString());
    if (m_action == "exit")
        return;
    m_last_card = bonus->attrInt("turn.card");
    m_lastWin = bonus->attrLong("turn.win");
    // A won card is not shown here. It stays edge-on until the next offer's history reaches its
    // place and showCard lets the flip finish.
    if (stepWon())
        return;
    if (m_cards_count >= 0 && m_cards_count < static_cast<int32_t>(m_historyCards.size()))
        if (auto c = m_historyCards[static_cast<size_t>(m_cards_count)])
            c->showCard(m_last_card);
    // The lost card was turned up just above, so the texts are emptied while it is already being
    // revealed.
    stepLost();
    onNextOfferEnd(3.0, [this] {
        logMsg("!!! gambleExit !!!");
        finish(m_lastWin);
    });
}

void BVVSlotGambleCardColorSuit::onTake()
{
    logMsg("onTake");
    // Set up before the exit is sent, and with no extra delay: the game finishes with the last
    // stored win as soon as the next offer is through.
    onNextOfferEnd(0.0, [this] {
        logMsg("!!! gambleExit !!!");
        finish(m_lastWin);
    });
    turnSend("exit");
    buttonsEnable(false);
    if (auto* s = sounds())
        s->playOneShot("double_exit", true);
}

} // namespace BV::Slot::Gamble
