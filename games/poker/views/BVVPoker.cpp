/*
 * Carries out the table's drawing: chips, cards, the dealer button and the winner marks, each call
 * turned into work on the table's layers and on the seat views. Both ways of entering go through
 * enterTable, which binds the model, drops the previous table and builds a new one, so they read
 * m_poker only after it. Each frame advances the animation queue, while a repeating event drives
 * the seats' wait countdowns. Seats are reached by casts over m_places, and those without the
 * wanted interface are passed over. Amounts come in hundredths and are divided by 100 for the chip
 * stacks.
 */
#include "games/poker/views/BVVPoker.h"

#include "games/poker/views/BVVPokerCardField.h"
#include "games/poker/views/BVVPokerRebuy.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerPlace.h"
#include "games/poker/views/BVVPokerRoll.h"

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerColor.h"
#include "games/poker/BVVAnimHandler.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVPieceParts.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

namespace BV::Game::Poker {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;
using Place::IBVMPokerPlace;

namespace {

// The raw pointer may be used only while the token can still be locked; the token expires with the
// view, so a stale pointer is never handed out.
struct CurrentSlot {
    std::weak_ptr<Views::BVVObject*> token;
    BVVPoker* view = nullptr;
};

// One slot per runtime, made on first use, so separate runtimes do not see each other's table.
std::shared_ptr<CurrentSlot> currentSlot()
{
    return Common::BVRuntime::current().slotOr<CurrentSlot>([] { return std::make_shared<CurrentSlot>(); });
}

bool knownCards(const std::string& cards) { return !cards.empty() && cards != "0,0"; }

} // namespace

// Gives the view that entered a table last, or null when none has entered or that view is gone.
BVVPoker* BVVPoker::current()
{
    auto s = currentSlot();
    return s->token.lock() ? s->view : nullptr;
}

// Looks among the direct children only and ignores case on both sides, so "Chips" finds a node
// named "chips". The first match wins; null means the layer is absent, and callers check for it.
BVNodePtr BVVPoker::layer(const char* name) const
{
    auto n = node();
    if (!n)
        return nullptr;
    for (const auto& c : n->children())
        if (Views::BVVObject::lower(c->name()) == Views::BVVObject::lower(name))
            return c;
    return nullptr;
}

std::vector<IBVVPokerPlace*> BVVPoker::seatViews() const
{
    std::vector<IBVVPokerPlace*> out;
    for (const auto& [id, seat] : m_places)
        if (auto* v = dynamic_cast<IBVVPokerPlace*>(seat.get()))
            out.push_back(v);
    return out;
}

// ---- Controls

std::shared_ptr<Platform::BVButton> BVVPoker::button(int32_t index) const
{
    // Indexes run from 1 to 5 while the array starts at 0, so button 1 is m_buttons[0]. Anything
    // outside that range gives null instead of reading past the array.
    return index >= 1 && index <= 5 ? m_buttons[static_cast<size_t>(index - 1)] : nullptr;
}

std::shared_ptr<Platform::BVLabel> BVVPoker::buttonText(int32_t index) const
{
    auto b = button(index);
    auto n = b ? b->node() : nullptr;
    return n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr;
}

std::shared_ptr<Platform::BVToggle> BVVPoker::toggle(int32_t index) const
{
    return index >= 1 && index <= 5 ? m_toggle[static_cast<size_t>(index - 1)] : nullptr;
}

std::shared_ptr<Platform::BVLabel> BVVPoker::toggleText(int32_t index) const
{
    return index >= 1 && index <= 5 ? m_toggleText[static_cast<size_t>(index - 1)] : nullptr;
}

// Fits the toggles that are switched on into m_togglesWidth, first by narrowing them and then by
// tightening the gaps. Three toggles with spacing 10 in a width of 320 get (320 - 20) / 3 = 100
// each, provided barButtonWidth is larger and Style::touchMin smaller. With no known width the
// normal size stays.
void BVVPoker::togglesSpacingSet(float spacing)
{
    m_toggleSpacing = spacing;
    auto group = m_toggles ? m_toggles->component<Platform::BVLayoutGroup>() : nullptr;
    if (!group)
        return;
    std::vector<BVNodePtr> shown;
    for (auto& t : m_toggle)
        if (t && t->node() && t->node()->activeSelf())
            shown.push_back(t->node());
    const float n = static_cast<float>(shown.size());
    float width = barButtonWidth, s = spacing;
    if (m_togglesWidth > 0.0f && n > 0.0f && n * width + (n - 1.0f) * s > m_togglesWidth) {
        width = std::max(Style::touchMin, (m_togglesWidth - (n - 1.0f) * s) / n);
        // Reached when touchMin stopped the narrowing and the row is still too wide: the gaps take
        // the rest, but not below half of Style::gap. A single toggle has no gap, and the check
        // also avoids dividing by zero.
        if (n > 1.0f && n * width + (n - 1.0f) * s > m_togglesWidth)
            s = std::max(Style::gap / 2.0f, (m_togglesWidth - n * width) / (n - 1.0f));
    }
    group->spacing = s;
    for (auto& t : shown)
        Kit::prefer(t, width, Style::touchMin);
}

IBVVPokerRoll* BVVPoker::roll() const { return m_roll.get(); }

bool BVVPoker::toggleAutoRebuy() const { return m_toggleAutoRebuy && m_toggleAutoRebuy->isOn(); }
bool BVVPoker::toggleMaxLimit() const { return m_toggleMaxLimit && m_toggleMaxLimit->isOn(); }

void BVVPoker::buttonsHide()
{
    for (auto& b : m_buttons)
        if (b && b->node())
            b->node()->setActive(false);
    // The bar holding the buttons is kept on although its buttons are off, since a button switched
    // on later would stay invisible under an inactive parent.
    if (m_buttons[0] && m_buttons[0]->node())
        if (auto bar = m_buttons[0]->node()->parent())
            bar->setActive(true);
    for (auto& b : {m_button21, m_button22})
        if (b && b->node())
            b->node()->setActive(false);
    if (m_toggles)
        m_toggles->setActive(false);
}

// ---- Life cycle

void BVVPoker::onAwake()
{
    BVVGame::onAwake();
    if (!m_animHandler)
        m_animHandler = std::make_shared<BVVAnimHandler>();
    buttonsHide();
}

void BVVPoker::sceneTween(int64_t now, int64_t delta)
{
    BVVGame::sceneTween(now, delta);
    // The queue counts in seconds, the scene in milliseconds.
    if (m_animHandler)
        m_animHandler->update(static_cast<double>(delta) / 1000.0);
    // The table lays its places anew when the screen's shape changes: the pot follows its spot.
    if (m_stackBank && m_storage)
        if (auto spot = m_storage->m_fieldChips.lock()) {
            const auto at = Cards::worldCentre(spot);
            // m_potAt is set to (-1, -1) when the table is built, so the first frame normally
            // places the stack; after that it is moved only when its spot has moved.
            if (at.x != m_potAt.x || at.y != m_potAt.y) {
                m_potAt = at;
                m_stackBank->standOn(spot);
            }
        }
    sitDownClear();
}

// Lifts the bar of the sit-down button until the button no longer covers a seat's badge or lines,
// and lets it back down when nothing is in the way or the user is no longer a watcher. It runs
// every frame, so it works from a remembered rest position and not from the current one.
void BVVPoker::sitDownClear()
{
    auto sit = m_button22 ? m_button22->node() : nullptr;
    auto bar = sit ? sit->parent() : nullptr;
    if (!bar)
        return;
    // Taken once, before any lift has been applied. Taking it again later would make a lifted
    // position the new rest, and the bar would creep upwards.
    if (!m_barRest)
        m_barRest = bar->transform().anchoredPosition();
    const auto now = bar->transform().anchoredPosition();
    BVVector2 to = *m_barRest;
    const float height = bar->transform().sizeDelta().y;
    const auto barRect = Platform::boundsOf(bar->worldCorners());
    if (joinType() == BVAGame::watcherType && sit->activeInHierarchy() && height > 0.0f && barRect.height > 0.0f) {
        // World units for one local unit of the bar. Overlaps are measured in world units, while
        // the bar is moved in local ones.
        const float scale = barRect.height / height;
        // Where the button stands in the bar's own place.
        auto rest = Platform::boundsOf(sit->worldCorners());
        // Takes out the lift already applied, so that last frame's result does not feed into this
        // one. A bar standing 30 local units above its rest at scale 2 has its button brought down
        // by 60 world units.
        rest.y -= (now.y - m_barRest->y) * scale;
        // The seats' badges and the lines over them; a lift past one may meet the next.
        std::vector<Platform::BVRect> seats;
        std::function<void(const BVNodePtr&)> collect = [&](const BVNodePtr& n) {
            for (const auto& c : n->children()) {
                if (!c->activeSelf())
                    continue;
                if (c->name() == "Badge" || c->name() == "Info" || c->name() == "Act")
                    seats.push_back(Platform::boundsOf(c->worldCorners()));
                else
                    collect(c);
            }
        };
        for (const auto& [id, seat] : m_places)
            if (seat && seat->node() && seat->node()->activeInHierarchy())
                collect(seat->node());
        float lift = 0.0f;
        // Each pass lifts the button past one of them at least, so that it ends.
        for (size_t pass = 0; pass <= seats.size(); ++pass) {
            const float y = rest.y + lift;
            // Takes the highest lift asked for by any overlapped box. A button at y 100 with
            // height 40 and a box from 120 to 150 that also overlaps sideways give a lift of 50
            // plus the scaled gap. The next pass tests the button at that height, and an unchanged
            // lift ends the loop.
            float next = lift;
            for (const auto& b : seats)
                if (b.x < rest.x + rest.width && rest.x < b.x + b.width && b.y < y + rest.height && y < b.y + b.height)
                    next = std::max(next, b.y + b.height + Style::gap * scale - rest.y);
            if (next == lift)
                break;
            lift = next;
        }
        to.y += lift / scale;
    }
    // Differences of half a unit or less are ignored, so rounding in the conversions does not move
    // the bar every frame.
    if (std::abs(to.y - now.y) > 0.5f)
        bar->transform().setAnchoredPosition(to);
}

// Retires the table's views before a new table is built or this view goes away. The field and
// stack pointers are reset here, so a repeated call finds nothing left of them to retire.
void BVVPoker::dropTable()
{
    CardTableParts::drop(m_deck, m_trash);
    if (m_field) {
        m_field->retire(true);
        m_field.reset();
    }
    if (m_stackBank) {
        m_stackBank->clearChips();
        m_stackBank->retire(true);
        m_stackBank.reset();
    }
}

// Shared by players and watchers and able to run more than once on the same view. The order
// matters: old events and animations are stopped first, then the model is bound, the old table
// dropped, the new one built, and last the state of a round already under way is drawn without
// dealing it.
void BVVPoker::enterTable()
{
    auto slot = currentSlot();
    slot->token = token();
    slot->view = this;
    // Starts the clock afresh, so the first tick does not charge the seats for time that passed
    // before this entry.
    g_ctime = Common::BVCommon::now();
    if (!m_animHandler)
        m_animHandler = std::make_shared<BVVAnimHandler>();
    m_animHandler->clear();
    buttonsHide();
    // A repeated entry would otherwise leave two timer handlers signed, and chips still waiting
    // from the earlier table could land on the new one.
    eventUnschedule(eventWaitTimer);
    eventUnsign(eventWaitTimer, &BVVPoker::onTimer);
    eventUnschedule(uniqueEvent(eventPlaceChips));
    eventUnsign(uniqueEvent(eventPlaceChips), &BVVPoker::onPlaceChipsOnField);
    eventSign(eventWaitTimer, &BVVPoker::onTimer);
    eventSchedule(eventWaitTimer, -1, 1000, 1000);
    // Set without notifying, so that resetting the choices does not run their change handlers as
    // if the user had tapped them.
    for (auto& t : {m_toggleAutoRebuy, m_toggleMaxLimit})
        if (t)
            t->setIsOnWithoutNotify(false);
    m_poker = std::dynamic_pointer_cast<BVMPoker>(model());
    auto poker = m_poker.lock();
    if (!poker || !m_gameLayer)
        return;
    dropTable();
    if (poker->m_deck)
        m_deck = Card::BVVCardDeck::deck(poker->m_deck, m_gameLayer, "Deck");
    if (poker->m_trash)
        m_trash = Card::BVVCardTrash::trash(poker->m_trash, m_gameLayer, "Trash", true);
    if (poker->m_field)
        m_field = BVVPokerCardField::fieldPoker(poker->m_field, m_gameLayer, "Field", 1);
    m_stackBank = BVVPokerChipStack::stack(0, poker, true, nullptr, nullptr);
    m_potAt = {-1.0f, -1.0f};
    auto n = node();
    // Each layer found is moved to the end in turn, so they finish in the order Button, Chips,
    // Tips. The roll, when it is a direct child of the table, goes after them further down.
    for (const char* name : {"Button", "Chips", "Tips"})
        if (auto l = layer(name))
            l->setSiblingIndex(n->childCount() - 1);
    if (m_stackBank)
        if (auto chips = layer("Chips"))
            Cards::reparent(m_stackBank->node(), chips, true);
    m_pot = m_storage ? m_storage->m_pot : nullptr;
    if (m_roll && m_roll->node() && m_roll->node()->parent() == n)
        m_roll->node()->setSiblingIndex(n->childCount() - 1);
    // In these two states cards are already out, so table cards and hands are laid straight from
    // the model. Only seats still in the game, all in or winning get their hand back.
    if (poker->m_state == BVPokerStateShop || poker->m_state == BVPokerStateFinish) {
        placeChipsOnField();
        if (poker->m_field)
            poker->m_field->cardsUse(poker->m_tableCards);
        for (auto* seat : poker->pokerPlaces()) {
            auto* v = seat->placePoker();
            const auto s = seat->placeState();
            if (!v || !(s == BVPokerPlaceStateGame || s == BVPokerPlaceStateAllIn || s == BVPokerPlaceStateWin))
                continue;
            if (auto hand = seat->hand()) {
                // A second entry finds the cards of the first: they are laid once.
                hand->clean();
                // An empty list is no card (read as a list it would lay one card back).
                if (!seat->cards().empty())
                    for (auto& c : Card::BVMCard::cards(seat->cards()))
                        hand->pieceAdd(c);
                // The seat's hand view was made before these cards: it lays them out anew.
                if (auto hv = hand->view())
                    hv->restore();
            }
        }
    } else {
        // In other states only the stack is drawn and the pot's text stays empty. A bank of 12550
        // hundredths makes a stack of 125.
        if (m_stackBank)
            m_stackBank->chipSum(poker->m_bank / 100);
        if (m_pot)
            m_pot->setText("");
    }
    if (poker->m_state == BVPokerStateFinish)
        for (auto* seat : poker->pokerPlaces()) {
            auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat->placePoker());
            if (!show || !show->hasOpenHand())
                continue;
            auto open = seat->handOpen();
            // Skips a seat that has not folded and has neither open pieces nor known cards, as
            // there is nothing to turn over. A folded seat passes this test whatever its cards.
            if (seat->placeState() != BVPokerPlaceStateFold && (!open || open->pieces().empty()) &&
                !knownCards(seat->cards()))
                continue;
            seat->placePoker()->openCards();
            show->drawWinEnd(0, 1);
        }
}

void BVVPoker::onEnterAsPlayer()
{
    logWrn("!!!!!! " + uniqueName() + "BVVPoker::onEnterAsPlayer");
    enterTable();
    auto poker = m_poker.lock();
    if (poker) {
        logMsg("!!!!!! BVVPoker::onEnterAsPlayer before m_poker.m_field.cardsUse m_poker.m_tableCards=" +
               poker->m_tableCards);
        // All dealer marks go off before one is lit, so a mark left from an earlier entry cannot
        // remain beside the right one.
        for (auto* seat : poker->pokerPlaces())
            if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat->placePoker()))
                if (auto b = show->buttonView())
                    b->setActive(false);
        for (const auto& [id, seat] : m_places) {
            auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
            auto* ps = show ? show->pokerSeat() : nullptr;
            if (ps && ps->hasButton() && show->buttonView()) {
                show->buttonView()->setActive(true);
                break;
            }
        }
    }
    // The two standing choices stay hidden until the own seat's controls place them beside its
    // action buttons; their state is read all the same.
    themeSet();
    // The event reports only later changes, hence the direct themeSet call just before it.
    eventSign(BVMPokerColor::eventAfterThemeChange, &BVVPoker::onTheme);
}

void BVVPoker::onEnterAsWatcher()
{
    enterTable();
    for (auto& t : {m_toggleAutoRebuy, m_toggleMaxLimit})
        if (t && t->node())
            t->node()->setActive(false);
    auto poker = m_poker.lock();
    if (m_button22 && m_button22->node()) {
        m_button22->node()->setActive(poker && poker->placeFreeCount() > 0);
        if (auto t = m_button22->node()->componentInChildren<Platform::BVLabel>(true))
            t->setText(localizable("game.game_join", "Sit down"));
        // Without clearing, each new entry would add one more handler and a single tap would ask
        // for a seat several times.
        m_button22->onClick.clear();
        // The handler holds the token weakly: a click that arrives after the view is gone does
        // nothing and does not keep the view's token alive.
        auto tok = std::weak_ptr<Views::BVVObject*>(token());
        m_button22->onClick.add([tok] {
            if (auto t = tok.lock())
                static_cast<BVVPoker*>(*t)->onButtonWatcherToPlayer();
        });
    }
}

void BVVPoker::onButtonWatcherToPlayer()
{
    // Hidden before the request goes out, so one button is not tapped twice in a row. While the
    // user is still a watcher and a place is free, onTimer shows it again at its next tick.
    if (m_button22 && m_button22->node())
        m_button22->node()->setActive(false);
    gamePlayerEnterToPlace(-1);
}

void BVVPoker::onTimer(const Common::BVEventPtr&)
{
    const int64_t now = Common::BVCommon::now();
    // Uses the time that really passed, not the nominal second: a tick coming 1300 ms after the
    // last one takes 1300 ms off the countdowns. The clamp keeps a large clock jump within 32
    // bits.
    const auto elapsed = static_cast<int32_t>(std::clamp<int64_t>(now - g_ctime, INT32_MIN, INT32_MAX));
    g_ctime = now;
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        auto* ps = show ? show->pokerSeat() : nullptr;
        auto timer = show ? show->waitTimerView() : nullptr;
        if (!ps || !timer)
            continue;
        // Only a seat that is out of the game counts down; for the others the display is hidden
        // and the remaining time is left alone.
        const bool out = ps->placeState() == BVPokerPlaceStateOutGame;
        timer->setActive(out);
        if (out)
            ps->reduceCurrentWaitTimer(elapsed);
    }
    auto poker = m_poker.lock();
    // Places fill up and free up while watching, so the sit-down button is checked again at each
    // tick.
    if (joinType() == BVAGame::watcherType && m_button22 && m_button22->node())
        m_button22->node()->setActive(poker && poker->placeFreeCount() > 0);
}

void BVVPoker::onDestroy()
{
    eventUnscheduleAll();
    eventUnsign(BVMPokerColor::eventAfterThemeChange, &BVVPoker::onTheme);
    eventUnsign(eventWaitTimer, &BVVPoker::onTimer);
    for (const auto& [id, seat] : m_places)
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get()))
            if (auto b = show->buttonView())
                b->setActive(false);
    if (m_buttonFlying) {
        m_buttonFlying->destroy();
        m_buttonFlying.reset();
    }
    if (m_animHandler)
        m_animHandler->clear();
    dropTable();
    m_poker.reset();
    auto slot = currentSlot();
    // Another view may have entered since and taken the slot; its token must not be dropped by the
    // older view's end.
    if (slot->view == this)
        slot->token.reset();
}

void BVVPoker::onClear()
{
    // Empties the piles but keeps their views in place, unlike dropTable, which retires them.
    if (m_deck)
        m_deck->clean();
    if (m_trash)
        m_trash->clean();
    if (m_field)
        m_field->clean();
}

bool BVVPoker::onSwipe(BVVActiveObject*, int32_t direction)
{
    if (direction == BVVSwipeDown || direction == BVVSwipeUp) {
        logMsg("Turn Card");
        return true;
    }
    return false;
}

// ---- Pot

void BVVPoker::potSet(bool showZero)
{
    auto poker = m_poker.lock();
    if (!m_pot)
        return;
    // A pot below one hundredth, or no model at all, shows "0" or nothing as the caller asks;
    // other amounts are passed on in hundredths to be formatted.
    const int64_t pot = poker ? poker->pot() : 0;
    if (pot < 1)
        m_pot->setText(showZero ? "0" : "");
    else
        m_pot->setText(Common::BVCommon::moneyFormatted3(pot));
}

void BVVPoker::placeChipsOnField()
{
    auto poker = m_poker.lock();
    // The stack shows the bank, while the text set by potSet comes from the model's pot(); the two
    // are separate amounts.
    if (m_stackBank)
        m_stackBank->chipSum(poker ? poker->m_bank / 100 : 0);
    potSet(false);
}

void BVVPoker::placeChipsOnFieldWithDelay(int64_t chips, float delay)
{
    const std::string name = uniqueEvent(eventPlaceChips);
    eventSign(name, &BVVPoker::onPlaceChipsOnField);
    // A second call before the first fires takes its place: only the last amount shows.
    eventUnschedule(name);
    eventSchedule(name, 1, 0, Cards::delayMs(delay));
    m_pendingChips = chips;
}

void BVVPoker::onPlaceChipsOnField(const Common::BVEventPtr&)
{
    // Signed anew for each delayed placing, so the handler takes itself off once it has fired.
    eventUnsign(uniqueEvent(eventPlaceChips), &BVVPoker::onPlaceChipsOnField);
    if (m_stackBank)
        m_stackBank->chipSum(m_pendingChips / 100);
    potSet(false);
}

void BVVPoker::moveChipsToField()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->betFly(0.0f, false);
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playPokerClearBets(0.0f, 1.0f);
    // The bank is read now and shown 0.6 s later, leaving the bets time to fly. If it changes in
    // between, the stack still gets the earlier amount, whereas the text is read from the model
    // when the event fires.
    if (auto poker = m_poker.lock())
        placeChipsOnFieldWithDelay(poker->m_bank, 0.6f);
}

// ---- Dealer button

void BVVPoker::buttonMove()
{
    Place::IBVVPokerSeatShow* source = nullptr;
    Place::IBVVPokerSeatShow* target = nullptr;
    // The source is the seat whose mark is lit on screen, the target the seat that has the button
    // in the model. The two differ until the view has caught up.
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        if (!show)
            continue;
        auto b = show->buttonView();
        if (b && b->activeSelf())
            source = show;
        if (show->pokerSeat() && show->pokerSeat()->hasButton())
            target = show;
    }
    if (!target || !target->buttonView())
        return;
    // With no lit mark there is nothing to fly from, so the target's mark simply appears.
    if (!source) {
        target->buttonView()->setActive(true);
        return;
    }
    auto layerNode = layer("Button");
    auto from = source->buttonView();
    auto to = target->buttonView();
    // A flight still under way is cut short, so there is at most one flying copy.
    if (m_buttonFlying)
        m_buttonFlying->destroy();
    auto tmpl = from->sourceTemplate();
    auto copy = Platform::BVNode::make("ButtonFlying");
    copy->transform().setSizeDelta(Cards::sizeOf(from));
    Kit::image(copy, "poker_dealer");
    if (layerNode)
        layerNode->addChild(copy);
    // Done after the copy has joined its layer, because a local position depends on the parent.
    copy->transform().setAnchoredPosition(Cards::localFor(copy, Cards::worldCentre(from)));
    copy->transform().setLocalScale({1.0f, 1.0f});
    // The source's mark goes off as the copy starts, and the target's is lit only by
    // onButtonMoveEnd, so the button is not seen twice.
    from->setActive(false);
    m_buttonFlying = copy;
    auto mover = copy->addComponent<Views::BVVObject>();
    const auto dest = Cards::localFor(copy, Cards::worldCentre(to));
    auto tok = std::weak_ptr<Views::BVVObject*>(token());
    std::weak_ptr<Platform::BVNode> weakCopy = copy;
    mover->onMoveEnd = [tok, weakCopy](Platform::BVComponent*) {
        if (auto t = tok.lock())
            static_cast<BVVPoker*>(*t)->onButtonMoveEnd(weakCopy.lock());
    };
    mover->moveTo(dest.x, dest.y, 0.4f, 0.0f, static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut));
}

// Settles the marks from the model as it is now, not from the seat the flight was aimed at, so a
// button that moved on during the flight still ends at the right seat. The node may be null if the
// copy was destroyed earlier; the marks are set all the same.
void BVVPoker::onButtonMoveEnd(const BVNodePtr& button)
{
    if (button) {
        button->destroy();
        // A newer flight may already be stored here, and it must not be forgotten when an older
        // one ends.
        if (m_buttonFlying == button)
            m_buttonFlying.reset();
    }
    for (const auto& [id, seat] : m_places)
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get()))
            if (auto b = show->buttonView())
                b->setActive(false);
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        if (show && show->pokerSeat() && show->pokerSeat()->hasButton() && show->buttonView()) {
            show->buttonView()->setActive(true);
            break;
        }
    }
}

// ---- Cards

void BVVPoker::getCardsFromDeckToPlaces()
{
    for (auto* v : seatViews())
        v->getCardsFromDeck();
}

void BVVPoker::getCardsFromDeckToField()
{
    logMsg("!!!!yy getCardsFromDeckToField");
    auto poker = m_poker.lock();
    if (!poker || !poker->m_deck || !poker->m_field)
        return;
    logMsg("!!!!yy getCardsFromDeckToField m_poker.m_round=" + std::to_string(poker->m_round));
    // Round 1 moves three cards with three sounds 0.15 s apart. Any other round value takes the
    // second branch and moves a single card, with no sound played here.
    if (poker->m_round == 1) {
        auto flop = poker->m_deck->cardsUseCount(3);
        flop->move(poker->m_deck, poker->m_field);
        if (auto host = IBVGameHost::current())
            if (auto sounds = host->sounds())
                for (float d : {0.0f, 0.15f, 0.3f})
                    sounds->playPokerCard(d, 1.0f);
    } else {
        auto one = poker->m_deck->cardsUseCount(1);
        one->move(poker->m_deck, poker->m_field);
    }
}

void BVVPoker::openCardsOnPlaces()
{
    for (auto* v : seatViews())
        v->openCards();
}

void BVVPoker::tipsHide()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->tipHide();
}

void BVVPoker::setCardsProperties()
{
    auto poker = m_poker.lock();
    if (!poker || poker->m_state != BVPokerStateShop)
        return;
    auto* my = poker->seatMy();
    auto* show = my ? dynamic_cast<Place::IBVVPokerSeatShow*>(my->placePoker()) : nullptr;
    if (!show)
        return;
    auto hand = show->handView();
    const auto s = my->placeState();
    // The same combination, my->bc(), is looked up in the table cards and in the hand, since it
    // may use cards from both. A seat no longer playing has its highlights cleared instead.
    if (s == BVPokerPlaceStateGame || s == BVPokerPlaceStateAllIn) {
        if (m_field && poker->m_field)
            m_field->cardsPropertyHighlighted(poker->m_field->cardsFind(my->bc()), true, true);
        if (hand && my->hand())
            hand->cardsPropertyHighlighted(my->hand()->cardsFind(my->bc()), true, true);
    } else {
        if (m_field)
            m_field->cardsPropertyHighlighted(nullptr, false, false);
        if (hand)
            hand->cardsPropertyHighlighted(nullptr, false, false);
    }
    show->setCombination();
}

void BVVPoker::drawPlacesBeforeWin()
{
    for (auto* v : seatViews())
        if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(v))
            show->drawBeforeWin();
}

void BVVPoker::cardsPropertyShadowedOnFinish()
{
    auto poker = m_poker.lock();
    // Table cards of "0,0,0" leave the field unshadowed, while the open hands below are still
    // handled.
    if (poker && poker->m_tableCards != "0,0,0" && m_field)
        m_field->cardsPropertyShadowed(true);
    for (const auto& [id, seat] : m_places) {
        auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(seat.get());
        auto* ps = show ? show->pokerSeat() : nullptr;
        auto open = show ? show->handOpenView() : nullptr;
        if (!ps || !open || !knownCards(ps->cards()))
            continue;
        // Highlights go first, so that no card keeps the mark of an earlier winner under its
        // shadow.
        open->cardsPropertyHighlighted(nullptr, false, false);
        open->cardsPropertyShadowed(true);
    }
}

void BVVPoker::drawWinPlace(IBVMPokerPlace* place)
{
    if (!place)
        return;
    auto poker = m_poker.lock();
    if (poker && poker->m_tableCards.size() > 2 && m_field && poker->m_field) {
        // Everything is shadowed first and then the winner's best cards are taken out of the
        // shadow and highlighted. With several winners drawn in turn, this also wipes the marks of
        // the one before.
        cardsPropertyShadowedOnFinish();
        auto best = poker->m_field->cardsFind(place->bc());
        m_field->cardsPropertyShadowed(best, false, true);
        m_field->cardsPropertyHighlighted(best, true, true);
    }
    // Outside the table-card check, so a win without table cards is still drawn at the seat.
    if (auto* show = dynamic_cast<Place::IBVVPokerSeatShow*>(place->placePoker()))
        show->drawWin();
}

void BVVPoker::drawWinEnd(const std::vector<IBVMPokerPlace*>& winners)
{
    if (m_field) {
        m_field->cardsPropertyShadowed(false);
        m_field->cardsPropertyHighlighted(nullptr, false, false);
    }
    if (m_stackBank) {
        if (auto n = m_stackBank->node())
            n->setActive(false);
        m_stackBank->chipSum(0);
    }
    const int32_t count = static_cast<int32_t>(winners.size());
    // Each winner learns its index and the total. A null entry is skipped but keeps its number:
    // for A, null, B the calls are (0, 3) and (2, 3).
    for (int32_t i = 0; i < count; ++i)
        if (auto* show = winners[static_cast<size_t>(i)]
                             ? dynamic_cast<Place::IBVVPokerSeatShow*>(winners[static_cast<size_t>(i)]->placePoker())
                             : nullptr)
            show->drawWinEnd(i, count);
}

// ---- Rebuy, theme

void BVVPoker::showRebuy()
{
    // Counts every request, including those that end without a modal or a seat.
    ++m_rebuys;
    auto poker = m_poker.lock();
    auto seat = poker ? poker->placeMy() : nullptr;
    auto modal = modalCreate(Modal::BVVPokerRebuy::registerTemplate(), true);
    if (!modal || !seat) {
        logErr("showRebuy: no rebuy modal or no seat of mine");
        return;
    }
    modal->setData(seat);
    modal->showModal(0.01, 7.0);
}

void BVVPoker::themeSet()
{
    auto back = m_window ? Cards::partOf(m_window, "Back") : nullptr;
    auto left = back ? Cards::partImage(back, "back_left") : nullptr;
    auto right = back ? Cards::partImage(back, "back_right") : nullptr;
    // Both halves are needed, so the background is never painted on one side only. A theme colour
    // that is not known yet leaves the present colours, and onTheme tries again when it changes.
    if (!left || !right)
        return;
    const auto c = BVMPokerColor::themeColor();
    if (BVMPokerColor::isTransparentBlack(c))
        return;
    left->setColor(c);
    right->setColor(c);
}

void BVVPoker::onTheme(const Common::BVEventPtr&)
{
    themeSet();
}

} // namespace BV::Game::Poker
