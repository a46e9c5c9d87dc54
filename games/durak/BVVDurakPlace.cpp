/*
 * Draws the seats of a Durak table: another player's seat with a fan of cards, and my seat with a
 * playable hand and the action buttons. Both build their hand view once at start, restore it from
 * recovered data and drop it on destroy. For my seat, updateDurak is the one place that works out
 * playable cards and buttons from the model, and it is run again after start, recovery and user
 * updates.
 */
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"
#include "games/durak/BVVDurakPlace.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakPlace.h"
#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Durak {

namespace {

// A null component or one without a node is skipped, so callers need not check optional buttons.
// The whole node is switched, not just the component.
void setShown(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (auto n = c ? c->node() : nullptr)
        n->setActive(on);
}

// Pointer platforms play by clicks; touch screens by taps, swipes and drags.
bool clickPlay()
{
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}

bool landscape()
{
    // Without a platform or a screen the answer is false, as for portrait.
    auto platform = Platform::BVPlatform::current();
    auto screen = platform ? platform->screen() : nullptr;
    if (!screen)
        return false;
    const auto o = screen->currentOrientation();
    return o == Platform::BVScreenOrientation::LandscapeLeft || o == Platform::BVScreenOrientation::LandscapeRight;
}

constexpr float kShowTime = 0.5f;
constexpr float kPi = 3.14159265f;

// The card's view in `hand` for that model id, or none.
template <class Hand>
Cards::Card::BVVCard* cardIn(Hand* hand, int32_t id)
{
    // Model ids of real cards are positive; zero or less means no card. Views that have expired
    // are passed over.
    if (!hand || id <= 0)
        return nullptr;
    for (auto& w : hand->pieces())
        if (auto v = w.lock(); v && v->model() && v->model()->id() == id)
            return v.get();
    return nullptr;
}

// The lowest-trump show: the card rises `lift` units towards its top edge and comes back;
// `hide` turns it face down again at the end (another player's card).
void showLowest(Views::BVVObject* card, float lift, bool hide)
{
    auto* c = dynamic_cast<Cards::Card::BVVCard*>(card);
    if (!c)
        return;
    // Nothing moves yet: the show hangs on the end of the card's next or current move, and each
    // step installs the handler for the following one. The order is reveal and rise, return, then
    // clear the handler and hide.
    c->onMoveEnd = [lift, hide](Platform::BVComponent* comp) {
        auto* v = dynamic_cast<Cards::Card::BVVCard*>(comp);
        if (!v)
            return;
        // The angle is taken once and reused for the way back, so the two offsets cancel out. With
        // lift 40, an upright card moves by (0, 40) and then (0, -40); one turned by 90 degrees
        // moves by (-40, 0) and then (40, 0).
        const float a = v->node() ? v->node()->transform().rotation() * kPi / 180.0f : 0.0f;
        // The flag reads backwards: false turns the face up here, and true turns it down at the
        // end.
        if (hide)
            v->setDisclosed(false);
        v->onMoveEnd = [lift, hide, a](Platform::BVComponent* comp2) {
            auto* w = dynamic_cast<Cards::Card::BVVCard*>(comp2);
            if (!w)
                return;
            w->onMoveEnd = [hide](Platform::BVComponent* comp3) {
                auto* x = dynamic_cast<Cards::Card::BVVCard*>(comp3);
                if (!x)
                    return;
                x->onMoveEnd = nullptr;
                if (hide)
                    x->setDisclosed(true);
            };
            w->Views::BVVObject::move(lift * std::sin(a), -lift * std::cos(a), kShowTime, kShowTime);
        };
        v->Views::BVVObject::move(-lift * std::sin(a), lift * std::cos(a), kShowTime, 0.0f);
    };
}

} // namespace

// ---- Another player's seat

void BVVDurakPlace::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlace::onSetModel(model);
    m_durak = std::dynamic_pointer_cast<BVMDurakPlace>(model);
}

void BVVDurakPlace::onStart()
{
    BVVGamePlace::onStart();
    // Falls back to the seat's current model if onSetModel has not left a Durak seat here.
    if (!m_durak.lock())
        m_durak = std::dynamic_pointer_cast<BVMDurakPlace>(model());
    auto seat = m_durak.lock();
    auto game = m_game ? m_game->node() : nullptr;
    // Five or six seats on a landscape screen: the nick stands centred at the top of its badge.
    if (auto m = m_game ? m_game->model() : nullptr; m && m->placeCount() > 4 && landscape())
        if (m_placeBase && m_placeBase->m_user && m_placeBase->m_user->m_nick)
            m_placeBase->m_user->m_nick->setAlignment(Platform::BVLabel::Alignment::UpperCenter);
    // A hand that already has a view is left alone, so one model hand does not get two fans.
    if (!m_hand && seat && seat->m_hand && !seat->m_hand->view() && game && node()) {
        auto fan = Cards::Card::BVVCardHandFan::handFan(seat->m_hand, game, node());
        if (fan)
            Cards::fanBesideBadge(*fan, node(), m_align);
        m_hand = fan;
    }
}

void BVVDurakPlace::onDestroy()
{
    if (m_hand) {
        m_hand->destroy();
        m_hand.reset();
    }
    BVVGamePlace::onDestroy();
}

void BVVDurakPlace::onReceive(const BVDataPtr&)
{
    Cards::toFront(node());
}

void BVVDurakPlace::onLoadRecoverData(const BVDataPtr&, bool immediate)
{
    if (!m_hand)
        return;
    // The flag holds for this restore only; it is cleared afterwards so later changes of the hand
    // do not inherit it.
    m_hand->m_immediate = immediate;
    m_hand->restore();
    m_hand->m_immediate = false;
}

void BVVDurakPlace::showstart(int32_t card)
{
    if (card > 0)
        showLowest(cardIn(m_hand.get(), card), 40.0f, true);
}

// ---- My seat

std::shared_ptr<BVMDurak> BVVDurakPlaceMy::durak() const
{
    return m_game ? std::dynamic_pointer_cast<BVMDurak>(m_game->model()) : nullptr;
}

void BVVDurakPlaceMy::showNick()
{
    if (m_placeBase && m_placeBase->m_user)
        setShown(m_placeBase->m_user->m_nick, true);
}

void BVVDurakPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_durak = std::dynamic_pointer_cast<BVMDurakPlace>(model);
}

void BVVDurakPlaceMy::onDestroy()
{
    if (m_hand) {
        m_hand->destroy();
        m_hand.reset();
    }
    BVVGamePlaceMy::onDestroy();
}

void BVVDurakPlaceMy::onLoadRecoverData(const BVDataPtr&, bool immediate)
{
    if (m_hand) {
        m_hand->m_immediate = immediate;
        m_hand->restore();
        m_hand->m_immediate = false;
    }
    // Runs even without a hand view, since the buttons must follow the recovered state too.
    updateDurak();
}

void BVVDurakPlaceMy::showstart(int32_t card)
{
    // My cards already lie face up, so the card is not hidden after the show.
    if (card > 0)
        showLowest(cardIn(m_hand.get(), card), 70.0f, false);
}

void BVVDurakPlaceMy::updateCards()
{
    auto m = durak();
    auto seat = m_model.lock();
    if (!m_hand || !m || !seat)
        return;
    const auto& avail = m->getAvail();
    const int32_t me = seat->id();
    // On a table without priority passing any seat may act; with it, only the seat holding
    // priority or the prepriority one.
    const bool turnAllowed = !m->table().m_priorityPass || me == m->priority() || me == m->prepriority();
    bool any = false;
    for (auto& w : m_hand->pieces())
        if (auto v = w.lock()) {
            const bool offered = v->model() && avail.count(v->model()->id()) > 0;
            v->m_active = offered && turnAllowed;
            any = any || v->m_active;
        }
    // Needs the finished first loop: whether to dim depends on all cards. With cards 7 and 9 in
    // hand and only 7 offered and allowed, 7 is active and 9 is shadowed. If it is not my turn and
    // no card is active, nothing is shadowed.
    const bool dim = seat->isTurn() || any;
    for (auto& w : m_hand->pieces())
        if (auto v = w.lock())
            v->setShadowed(!(v->model() && avail.count(v->model()->id()) > 0) && dim);
}

void BVVDurakPlaceMy::onStart()
{
    BVVGamePlaceMy::onStart();
    if (!m_durak.lock())
        m_durak = std::dynamic_pointer_cast<BVMDurakPlace>(model());
    auto seat = m_durak.lock();
    auto game = m_game ? m_game->node() : nullptr;
    if (!m_hand && seat && seat->m_hand && !seat->m_hand->view() && game && node()) {
        const Cards::BVVLayoutOptions options{{"m_swiping", 1}, {"m_dragging", 1}};
        // The input kind is settled here, once, when the hand is built; both kinds get the same
        // field and options.
        if (clickPlay())
            m_hand = Cards::Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node(), "Player 0 Field", options);
        else
            m_hand = Cards::Card::BVVCardHandActive::handActive(seat->m_hand, game, node(), "Player 0 Field", options);
    }
    buttonTitleEmpty(localizable("game.game_exit", "Exit"));
    // All start hidden; updateDurak below then shows what the state calls for.
    for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
        setShown(b, false);
    updateDurak();
}

void BVVDurakPlaceMy::onUserUpdate()
{
    BVVGamePlaceMy::onUserUpdate();
    // Before the game info is there, the table state is not evaluated.
    if (auto m = durak(); m && m->table().m_gameInfo)
        updateDurak();
}

void BVVDurakPlaceMy::onGameEnd()
{
    BVVGamePlaceMy::onGameEnd();
    blockButton();
}

void BVVDurakPlaceMy::blockButton()
{
    setShown(m_buttonRed, false);
    setShown(m_buttonGreen, false);
    setShown(m_buttonBack, false);
    showNick();
}

void BVVDurakPlaceMy::updateDurak()
{
    m_phaseEnd = false;
    // Comes before the button check, so the cards are refreshed even on a seat without buttons.
    updateCards();
    if (!m_buttonRed || !m_buttonGreen)
        return;
    auto m = durak();
    auto seat = m_model.lock();
    if (!m_game || !m || !seat)
        return;
    const auto& t = m->table();
    const int32_t me = seat->id();
    const bool priority = t.m_priorityPass;
    const bool taking = m->takes() == 1;
    // Zero entries are empty slots, so a field of {0, 0} counts as empty.
    const bool fieldEmpty = t.fieldCount() == 0 || std::all_of(t.m_field.begin(), t.m_field.end(), [](int32_t c) { return c == 0; });
    // Seat ids start at 1 while m_seats starts at 0: id 1 reads entry 0. An id out of range counts
    // as an empty hand.
    const bool handEmpty = me < 1 || me > static_cast<int32_t>(t.m_seats.size()) || t.m_seats[static_cast<size_t>(me - 1)].hand.empty();
    // Tested before the defender's case, so on a priority table even the defender gets no take
    // button until priority comes round.
    if (priority && me != m->priority()) {
        setShown(m_buttonRed, false);
        setShown(m_buttonGreen, false);
        setShown(m_buttonBack, false);
        showNick();
    } else if (me == m->next()) {
        // I defend: the take while an attack stands unbeaten and no take is declared.
        buttonTitleRed(localizable("durak.durak_game_take", "Take"));
        setShown(m_buttonGreen, false);
        setShown(m_buttonBack, false);
        const bool red = t.hasUnbeaten() && !taking;
        setShown(m_buttonRed, red);
        showNick();
    } else {
        // I attack or may throw in: the pass once every card is beaten, or after a declared take.
        setShown(m_buttonRed, false);
        buttonTitleGreen(localizable("durak.durak_game_pass", "Pass"));
        // An unbeaten card hides the pass, unless a take is declared; an empty field or an empty
        // hand hides it in either case.
        bool hidden = t.hasUnbeaten();
        if (taking) {
            buttonTitleGreen(localizable("durak.durak_game_pass1", "Pass"));
            hidden = false;
        }
        if (fieldEmpty || handEmpty)
            hidden = true;
        setShown(m_buttonGreen, !hidden);
        showNick();
        // Overrides the hiding above: the current player can end the phase even with an unbeaten
        // card on the field or no cards left. m_phaseEnd marks that green now means this and not a
        // pass.
        if (priority && me == m->current() && !fieldEmpty && (m->getphase() == 0 || m->getphase() == 3)) {
            m_phaseEnd = true;
            buttonTitleGreen(localizable("durak.durak_game_turn", "Done"));
            setShown(m_buttonGreen, true);
            showNick();
        }
    }
    // Must stay last, as it overrules every choice above: when no actions can be performed, only
    // the exit button is left.
    if (m_game->canPerformActions()) {
        setShown(m_buttonEmpty, false);
    } else {
        for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
            setShown(b, false);
        setShown(m_buttonBack, false);
        setShown(m_buttonEmpty, true);
        showNick();
    }
}

} // namespace BV::Game::Durak
