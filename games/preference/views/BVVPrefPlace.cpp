/*
 * Shows one seat of the table from its model. Labels are worked out afresh on every update, while
 * the hand and the trick pile are attached once in onStart and dropped in onDestroy. Both seat
 * views run the same BVVPrefSeatParts code, passing themselves in as the view, and leave the
 * choice of the bid text to Rules::seatLabel. The model is held weakly and taken in onSetModel, so
 * that call has to come before onStart, or no cards are attached.
 */
#include "games/preference/views/BVVPrefPlace.h"

#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGame.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVCanvas.h"
#include "ui/media/frame/BVVSafeArea.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVCardHandColumn.h"
#include "game/cards/views/BVVCardTrash.h"
#include "games/preference/BVMPref.h"
#include "games/preference/views/BVVPrefRules.h"

namespace BV::Game::Pref::Place {

namespace Card = Cards::Card;

namespace {
// Desktop windows play by clicks; touch screens by taps and swipes.
bool clickPlay()
{
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}

// Suits 1 to 4 index the table, so 3 gives the diamond. Any other value, such as 0 for no trump,
// gives an empty string instead of reading past the array.
const char* suitMark(int32_t suit)
{
    static const char* marks[] = {"", "\u2660", "\u2663", "\u2666", "\u2665"};
    return suit >= 1 && suit <= 4 ? marks[suit] : "";
}

// Switches the label's whole node, so a hidden label keeps its text. A missing label or node is
// skipped.
void setActive(const std::shared_ptr<Platform::BVLabel>& label, bool on)
{
    if (auto n = label ? label->node() : nullptr)
        n->setActive(on);
}
} // namespace

// Does nothing without a seat, its game or the view's node, which leaves the labels as they were.
// It can be called at any time, since it derives everything from the model and keeps no state but
// the contract widget.
void BVVPrefSeatParts::updateLabels(BVVGamePlace& view, const BVMPrefPlaceBase* seat)
{
    auto* game = seat ? seat->m_gamePref : nullptr;
    if (!seat || !game || !view.node())
        return;
    // After a game its points stay until the next game begins.
    setActive(view.m_scoreGameLabel, game->isGameRun() || seat->m_scored);
    setActive(view.m_scoreRoundLabel, game->isRoundRun() && game->isGameOption());
    if (view.m_scoreGameLabel)
        view.m_scoreGameLabel->setText(std::to_string(seat->m_scoreGame));
    // The contract widget sits where the order label is.
    if (!m_roundZakaz && view.m_scoreOrderLabel && view.m_scoreOrderLabel->node() &&
        view.m_scoreOrderLabel->node()->parent()) {
        // Made once, on the first update that finds the order label in the scene. It becomes a
        // sibling of that label, so copying the local transform puts it on the same spot.
        auto order = view.m_scoreOrderLabel->node();
        auto n = order->parent()->addChild("RoundZakaz");
        n->transform() = order->transform();
        m_roundZakaz = n->addComponent<Platform::BVLabel>();
        m_roundZakaz->setFontSize(view.m_scoreOrderLabel->fontSize());
        m_roundZakaz->setColor(view.m_scoreOrderLabel->color());
        // The widget is only for reading, so it must not catch presses meant for what lies under
        // it.
        m_roundZakaz->setRaycastTarget(false);
    }
    Rules::SeatInput in;
    in.roundRun = game->isRoundRun();
    in.state = game->m_state;
    in.gameType = game->m_gameType;
    in.order = seat->m_order;
    in.declarer = seat->m_declarer;
    in.whist = seat->m_whist;
    in.halfWhist = seat->m_halfWhist;
    in.pass = seat->m_pass;
    // The rules receive the localization as a function and so need no view. The lambda holds the
    // view by reference, which is fine because it is only used during this call.
    const auto label = Rules::seatLabel(in, [&view](const std::string& key) { return view.localizable(key, ""); });
    setActive(view.m_scoreOrderLabel, label.orderVisible);
    if (view.m_scoreOrderLabel)
        view.m_scoreOrderLabel->setText(label.orderText);
    // The order label and the contract widget share one place, and seatLabel never makes both
    // visible. With rank 7 and suit 4 the order label is hidden and this one reads 7 with the
    // heart mark.
    setActive(m_roundZakaz, label.contractVisible);
    if (m_roundZakaz)
        m_roundZakaz->setText(label.contractVisible ? std::to_string(label.rank) + suitMark(label.suit) : "");
    if (m_firstHandPanel)
        m_firstHandPanel->setActive(seat->m_firstHand);
}

// The hand and the pile are guarded separately: each is made only if this view has none yet and
// the model's object has no view either. A repeated call therefore adds nothing twice, and a hand
// already shown elsewhere is not taken over.
void BVVPrefSeatParts::attachCards(BVVGamePlace& view, BVMPrefPlaceBase* seat, bool own)
{
    auto node = view.node();
    auto game = view.m_game ? view.m_game->node() : nullptr;
    if (!seat || !node || !game)
        return;
    if (!m_hand && seat->m_hand && !seat->m_hand->view()) {
        const bool click = clickPlay();
        if (own) {
            const Cards::BVVLayoutOptions options{
                {"m_straight", 1}, {"m_groupSuits", 1}, {"m_swiping", 1}, {"m_avatarTopmost", 1}};
            if (click)
                m_hand = Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node, "Player 0 Field", options);
            else
                m_hand = Card::BVVCardHandActive::handActive(seat->m_hand, game, node, "Player 0 Field", options);
        } else {
            // Only the two upper seats get swiping and a field of their own. Any other align keeps
            // the bottom field, "Player 0 Field".
            Cards::BVVLayoutOptions options{{"m_straight", 1}, {"m_avatarTopmost", 1}};
            std::string field = "Player 0 Field";
            if (view.m_align == "UL" || view.m_align == "UR") {
                options["m_swiping"] = 1;
                field = view.m_align == "UL" ? "Player 1 Field" : "Player 2 Field";
            }
            // The order of the tests matters: pointer input wins whatever the orientation. On a
            // touch screen, an upper left seat gets the column hand in portrait and the ordinary
            // active hand in landscape, while a DL seat never gets the column.
            if (click)
                m_hand = Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node, field, options);
            else if (!Views::BVVSafeArea::isLandscape() && view.m_align != "DL")
                m_hand = Card::BVVCardHandColumnActive::handActive(seat->m_hand, game, node, field, options);
            else
                m_hand = Card::BVVCardHandActive::handActive(seat->m_hand, game, node, field, options);
        }
        // Beneath the seat's badge and labels.
        if (m_hand && m_hand->node())
            m_hand->node()->setSiblingIndex(0);
        // Another seat's cards start inactive. The second argument is the active flag, the same
        // one lightHand in the seat operations sets for my own hand.
        if (m_hand && !own)
            m_hand->cardsPropertyActive(nullptr, false, false, 0.0f);
    }
    if (!m_trick && seat->m_trick && !seat->m_trick->view()) {
        m_trick = Card::BVVCardTrick::trick(seat->m_trick, game, node, "Trash", false);
        if (auto pile = m_trick ? m_trick->node() : nullptr) {
            // Another seat's taken tricks at half size, so that the pile keeps to its badge and
            // off the open hand under it.
            if (!own)
                pile->transform().setLocalScale({0.5f, 0.5f});
            // A pile is nothing to press: the cards on their way to it and on it let a press
            // through to the open hand or the badge they pass over.
            pile->addComponent<Platform::BVCanvasGroup>()->blocksRaycasts = false;
        }
    }
}

void BVVPrefSeatParts::dropCards()
{
    CardTableParts::drop(m_hand, m_trick);
}

// ---- Another player's seat

void BVVPrefPlace::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlace::onSetModel(model);
    // A model of another type leaves m_pref empty, and the label and card code then does nothing.
    m_pref = std::dynamic_pointer_cast<BVMPrefPlaceBase>(model);
}

void BVVPrefPlace::onStart()
{
    BVVGamePlace::onStart();
    // The cards come first, because updateHandView needs the hand that attachCards makes.
    attachCards(*this, m_pref.lock().get(), false);
    updatePref();
    updateHandView();
}

void BVVPrefPlace::onDestroy()
{
    // The card views are dropped while the seat view is still whole, before the base class runs
    // its own destruction.
    dropCards();
    BVVGamePlace::onDestroy();
}

void BVVPrefPlace::updatePref()
{
    updateLabels(*this, m_pref.lock().get());
}

// Matters only with pointer input; touch screens keep the layout's own spacing. The largest card
// offset is 30 when the hand has m_nullify set and 55 otherwise, written to whichever of the two
// layouts the hand turns out to be.
void BVVPrefPlace::updateHandView()
{
    auto seat = m_pref.lock();
    if (!m_hand || !seat || !seat->m_hand || !clickPlay())
        return;
    const int32_t offset = seat->m_hand->m_nullify ? 30 : 55;
    if (auto line = std::dynamic_pointer_cast<Card::BVVCardHandLine>(m_hand))
        line->m_maxOffset = offset;
    else if (auto column = std::dynamic_pointer_cast<Card::BVVCardHandColumn>(m_hand))
        column->m_maxOffset = offset;
}

// ---- My seat

void BVVPrefPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_pref = std::dynamic_pointer_cast<BVMPrefPlaceBase>(model);
}

void BVVPrefPlaceMy::onStart()
{
    BVVGamePlaceMy::onStart();
    attachCards(*this, m_pref.lock().get(), true);
    updatePref();
}

void BVVPrefPlaceMy::onDestroy()
{
    dropCards();
    BVVGamePlaceMy::onDestroy();
}

void BVVPrefPlaceMy::updatePref()
{
    updateLabels(*this, m_pref.lock().get());
}

// The red button and the nick override take turns: one is off while the other is on.
// disableSelfGameButton is the exact reverse, except that the caption stays on the hidden button.
void BVVPrefPlaceMy::enableSelfGameButton()
{
    if (m_overrideNick)
        m_overrideNick->setEnabled(false);
    if (auto n = m_buttonRed ? m_buttonRed->node() : nullptr)
        n->setActive(true);
    if (m_buttonRedLabel)
        m_buttonRedLabel->setText(localizable("pref.game.button_self_game", ""));
}

void BVVPrefPlaceMy::disableSelfGameButton()
{
    if (m_overrideNick)
        m_overrideNick->setEnabled(true);
    if (auto n = m_buttonRed ? m_buttonRed->node() : nullptr)
        n->setActive(false);
}

} // namespace BV::Game::Pref::Place
