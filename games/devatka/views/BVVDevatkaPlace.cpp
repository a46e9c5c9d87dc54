/*
 * Gives each Devatka seat view a view of its card hand and removes it when the seat goes. The
 * model and the created view may arrive in either order, so onSetModel and onCreate both end in
 * attachHand, which waits until everything it needs is present. The model is held weakly, so a
 * seat view does not keep its seat alive.
 */
#include "games/devatka/views/BVVDevatkaPlace.h"

#include "games/devatka/BVMDevatka.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "platform/device/BVPlatform.h"

namespace BV::Game::Devatka {

namespace Card = Cards::Card;

namespace {
// Desktop windows play by clicks; touch screens by taps and swipes.
bool clickPlay()
{
    auto platform = Platform::BVPlatform::current();
    // With no current platform this is false, so the hand falls back to swipe play.
    return platform && platform->pointerInput();
}

void dropHand(std::shared_ptr<Card::BVVCardHand>& hand)
{
    if (hand) {
        hand->destroy();
        hand.reset();
    }
}
} // namespace

void BVVDevatkaPlace::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlace::onSetModel(model);
    m_devatka = std::dynamic_pointer_cast<BVMDevatkaPlace>(model);
    attachHand();
}

void BVVDevatkaPlace::onCreate()
{
    BVVGamePlace::onCreate();
    attachHand();
}

void BVVDevatkaPlace::attachHand()
{
    auto seat = m_devatka.lock();
    auto game = m_game ? m_game->node() : nullptr;
    // The m_hand test makes the second of the two calls a no-op; the view test leaves a hand alone
    // that is already shown elsewhere.
    if (m_hand || !isCreate() || !seat || !seat->m_hand || seat->m_hand->view() || !node() || !game)
        return;
    m_hand = Card::BVVCardHandFan::handFan(seat->m_hand, game, node(), "");
    // Behind the seat's own views.
    if (m_hand && m_hand->node())
        m_hand->node()->setSiblingIndex(0);
}

void BVVDevatkaPlace::onDestroy()
{
    // The hand goes before the base teardown, while the seat view is still whole.
    dropHand(m_hand);
    BVVGamePlace::onDestroy();
}

void BVVDevatkaPlace::onGameEnd()
{
    // Only the hand's contents are cleared here; the view itself stays attached.
    if (m_hand)
        m_hand->clean();
}

void BVVDevatkaPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_devatka = std::dynamic_pointer_cast<BVMDevatkaPlaceMy>(model);
    attachHand();
}

void BVVDevatkaPlaceMy::onCreate()
{
    BVVGamePlaceMy::onCreate();
    attachHand();
}

void BVVDevatkaPlaceMy::attachHand()
{
    auto seat = m_devatka.lock();
    auto game = m_game ? m_game->node() : nullptr;
    if (m_hand || !isCreate() || !seat || !seat->m_hand || seat->m_hand->view() || !node() || !game)
        return;
    if (clickPlay())
        m_hand = Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node(), "Player 0 Field", {{"m_swiping", 1}});
    else // a swipe up or down plays
        m_hand = Card::BVVCardHandActive::handActive(seat->m_hand, game, node(), "Player 0 Field", {{"m_swiping", 1}});
    seat->applyPendingOffer();
}

void BVVDevatkaPlaceMy::onDestroy()
{
    dropHand(m_hand);
}

void BVVDevatkaPlaceMy::onGameEnd()
{
    if (m_hand)
        m_hand->clean();
}

} // namespace BV::Game::Devatka
