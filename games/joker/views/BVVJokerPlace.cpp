/*
 * Ties a Joker seat's model to what the table shows for it. Both seat classes keep a weak
 * reference to the model when it is set, build the card views and fill the labels at start, and
 * let the card views go before the base class is destroyed. They share the code in
 * BVVJokerSeatParts and differ in their base class and in the flag that makes attachCards build a
 * fan or a playable hand.
 */
#include "games/joker/views/BVVJokerPlace.h"

#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGame.h"
#include "platform/device/BVPlatform.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardTrash.h"
#include "games/joker/BVMJoker.h"

namespace BV::Game::Joker::Place {

namespace Card = Cards::Card;

namespace {
void setLabel(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

// Desktop windows play by clicks; touch screens by taps, swipes and drags.
bool clickPlay()
{
    auto platform = Platform::BVPlatform::current();
    // With no platform object the answer is false, so the touch hand is built.
    return platform && platform->pointerInput();
}
} // namespace

void BVVJokerSeatParts::updateLabels(BVVGamePlace& view, const BVMJokerPlaceBase* seat)
{
    if (!seat)
        return;
    setLabel(view.m_scoreGameLabel, std::to_string(seat->m_scoreGame));
    setLabel(view.m_scoreRoundLabel, std::to_string(seat->m_scoreRound));
    // A bid of 0 is a real bid and shows as "0"; a negative value gives the empty text.
    setLabel(view.m_scoreOrderLabel, seat->m_scoreOrder < 0 ? std::string() : std::to_string(seat->m_scoreOrder));
}

void BVVJokerSeatParts::attachCards(BVVGamePlace& view, BVMJokerPlaceBase* seat, bool own)
{
    auto node = view.node();
    auto game = view.m_game ? view.m_game->node() : nullptr;
    if (!seat || !node || !game)
        return;
    // A hand model that already has a view is left alone, so a repeated call does not build a
    // second one.
    if (!m_hand && seat->m_hand && !seat->m_hand->view()) {
        if (!own) {
            auto fan = Card::BVVCardHandFan::handFan(seat->m_hand, game, node);
            if (fan)
                Cards::fanBesideBadge(*fan, node, view.m_align);
            m_hand = fan;
        } else {
            const Cards::BVVLayoutOptions options{{"m_swiping", 1}, {"m_dragging", 1}};
            if (clickPlay())
                m_hand = Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node, "Player 0 Field", options);
            else
                m_hand = Card::BVVCardHandActive::handActive(seat->m_hand, game, node, "Player 0 Field", options);
        }
    }
    if (!m_trick && seat->m_trick && !seat->m_trick->view())
        m_trick = Card::BVVCardTrick::trick(seat->m_trick, game, node, "Trash", false);
    // Cards offered before the hand had a view light now.
    auto* my = dynamic_cast<BVMJokerPlaceMy*>(seat);
    if (my && my->m_cardsOffered && m_hand) {
        m_hand->cardsPropertyActive(my->m_cardsOffered, true, true, 0.0f);
        m_hand->cardsPropertyShadowed(my->m_cardsOffered, false, true);
        // Clearing the offer makes it light the cards once. While there is no hand view this block
        // is skipped and the offer waits in the model for a later call.
        my->m_cardsOffered.reset();
    }
}

void BVVJokerSeatParts::dropCards()
{
    CardTableParts::drop(m_hand, m_trick);
}

void BVVJokerPlace::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlace::onSetModel(model);
    // A model of another type casts to null, and attachCards and updateLabels then return without
    // touching the view.
    m_joker = std::dynamic_pointer_cast<BVMJokerPlaceBase>(model);
}

void BVVJokerPlace::onStart()
{
    BVVGamePlace::onStart();
    attachCards(*this, m_joker.lock().get(), false);
    updateJoker();
}

void BVVJokerPlace::onDestroy()
{
    dropCards();
    BVVGamePlace::onDestroy();
}

void BVVJokerPlace::updateJoker()
{
    updateLabels(*this, m_joker.lock().get());
}

void BVVJokerPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_joker = std::dynamic_pointer_cast<BVMJokerPlaceBase>(model);
}

void BVVJokerPlaceMy::onStart()
{
    BVVGamePlaceMy::onStart();
    attachCards(*this, m_joker.lock().get(), true);
    updateJoker();
}

void BVVJokerPlaceMy::onDestroy()
{
    dropCards();
    BVVGamePlaceMy::onDestroy();
}

void BVVJokerPlaceMy::updateJoker()
{
    updateLabels(*this, m_joker.lock().get());
}

} // namespace BV::Game::Joker::Place
