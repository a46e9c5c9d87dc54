/*
 * Shows a seat's scores, bid and counters and attaches its hand, trick and trump views. The work
 * sits in BVVTysachaLabels, which the views of the other seats and of the user's own seat both
 * call, differing in their base class and in the `own` flag that picks the kind of hand. Cards are
 * attached from both onSetModel() and onCreate(), because the model, the node and the game view
 * must all be present; a call made too early does nothing and a repeated one adds nothing twice.
 * dropCards() undoes this on destroy.
 */
#include "games/thousand/views/BVVTysachaPlace.h"

#include "game/views/BVVCardTableParts.h"

#include "games/thousand/BVMTysacha.h"
#include "platform/device/BVPlatform.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

namespace BV::Game::Tysacha::Place {

namespace {
// Visibility and text are independent: a hidden label still gets its new text, and a null `text`
// leaves the old one in place.
void showLabel(const std::shared_ptr<Platform::BVLabel>& label, bool on, const std::string* text = nullptr)
{
    if (!label)
        return;
    if (auto n = label->node())
        n->setActive(on);
    if (text)
        label->setText(*text);
}

void showNode(const Platform::BVNodePtr& node, bool on)
{
    if (node)
        node->setActive(on);
}

// Desktop windows play by clicks; touch screens by taps, swipes and drags.
bool clickPlay()
{
    // With no current platform the answer is false, which gives the hand for touch screens.
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}
} // namespace

void BVVTysachaLabels::updateLabels(BVVGamePlace& view, const BVMTysachaPlaceBase* seat)
{
    // A call before the view is created is dropped; onCreate() calls updateTysacha() itself, so
    // the labels are filled then.
    if (!view.isCreate() || !seat || !seat->m_game)
        return;
    const auto* game = seat->m_game;
    const bool gameRun = game->isGameRun();
    // Can be true only while the game runs, so the labels below that test roundRun need no test of
    // gameRun.
    const bool roundRun = gameRun && game->isRoundRun();
    const bool option = game->isGameOption();
    const int32_t stage = seat->stage();
    const std::string score = std::to_string(seat->m_scoreGame);
    // After a game its points stay until the next game begins.
    showLabel(view.m_scoreGameLabel, gameRun || seat->m_scored, &score);
    // Shown only with the game option on, while the trick count at the end needs it off, so the
    // two never show together. The text is not set here.
    showLabel(view.m_scoreRoundLabel, gameRun && option);
    const std::string pass = view.localizable("tysacha.game.place_pass");
    std::string bid;
    // m_bidPasser wins over m_bidWinner. A winner with an m_scoreOrder of 120 shows "120"; a seat
    // with neither flag shows the pass text in the three stages named below and a blank label in
    // others.
    if (seat->m_bidPasser)
        bid = pass;
    else if (seat->m_bidWinner)
        bid = std::to_string(seat->m_scoreOrder);
    else if (stage == BVMTysacha::stagePrikup || stage == BVMTysacha::stageStavka || stage == BVMTysacha::stageKon)
        bid = pass;
    // In stageKon a seat with m_bidPasser set loses the label, while the winner's number stays up.
    showLabel(view.m_scoreOrderLabel, roundRun && !(stage == BVMTysacha::stageKon && seat->m_bidPasser), &bid);
    const std::string palka = std::to_string(seat->m_gamePalka);
    showLabel(m_gamePalka, gameRun, &palka);
    showNode(m_gamePalkaPanel, gameRun);
    const std::string bochka = std::to_string(seat->m_gameBochka);
    showLabel(m_gameBochka, gameRun, &bochka);
    showNode(m_gameBochkaPanel, gameRun);
    // Counts from 1: at 0 both the label and its panel are hidden.
    const bool attempt = gameRun && seat->m_roundBochka >= 1;
    const std::string round = std::to_string(seat->m_roundBochka);
    showLabel(m_roundBochka, attempt, &round);
    showNode(m_roundBochkaPanel, attempt);
    const std::string tricks = std::to_string(seat->m_roundVzatka);
    showLabel(m_roundVzatka, roundRun && !option, &tricks);
}

void BVVTysachaLabels::attachCards(BVVGamePlace& view, const BVMTysachaPlaceBase* seat, bool own)
{
    auto node = view.node();
    auto game = view.m_game ? view.m_game->node() : nullptr;
    if (!view.isCreate() || !seat || !node || !game)
        return;
    // Two guards: m_hand stops a second hand from this place, and view() skips a collection that
    // already has a view elsewhere.
    if (!m_hand && seat->m_hand && !seat->m_hand->view()) {
        if (!own) {
            auto fan = Cards::Card::BVVCardHandFan::handFan(seat->m_hand, game, node);
            // The fan may come back null; m_hand then stays empty and the next call tries again.
            if (fan)
                Cards::fanBesideBadge(*fan, node, view.m_align);
            m_hand = fan;
        } else {
            // Both kinds of own hand take the same options; the input device decides just the
            // class.
            const Cards::BVVLayoutOptions options{{"m_swiping", 1}, {"m_dragging", 1}};
            if (clickPlay())
                m_hand = Cards::Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node, "Player 0 Field",
                                                                          options);
            else
                m_hand = Cards::Card::BVVCardHandActive::handActive(seat->m_hand, game, node, "Player 0 Field",
                                                                     options);
        }
    }
    // Trick and trump are made alike for own and other seats. The trump hangs on the place's node
    // alone, without the game's.
    if (!m_trick && seat->m_trick && !seat->m_trick->view())
        m_trick = Cards::Card::BVVCardTrick::trick(seat->m_trick, game, node, "Trash", false);
    if (!m_trump && seat->m_trump && !seat->m_trump->view())
        m_trump = Cards::Card::BVVCardTrump::trump(seat->m_trump, node, "trump1", "trump1", false, true, false);
}

void BVVTysachaLabels::dropCards()
{
    CardTableParts::drop(m_hand, m_trick, m_trump);
}

void BVVTysachaPlace::onSetModel(const BVMGamePlacePtr& model)
{
    // The base goes first, as attachCards() reads the node and m_game kept there.
    BVVGamePlace::onSetModel(model);
    // A model of another type leaves this empty, and then neither cards nor labels are touched.
    m_tysacha = std::dynamic_pointer_cast<BVMTysachaPlaceBase>(model);
    attachCards(*this, m_tysacha.lock().get(), false);
}

void BVVTysachaPlace::onCreate()
{
    BVVGamePlace::onCreate();
    attachCards(*this, m_tysacha.lock().get(), false);
    updateTysacha();
}

void BVVTysachaPlace::onDestroy()
{
    // The card views were built on this place's node, so they are dropped before the base takes
    // the place down.
    dropCards();
    BVVGamePlace::onDestroy();
}

void BVVTysachaPlace::updateTysacha()
{
    // The temporary from lock() lives until the call returns, so the seat cannot vanish while its
    // labels are being written.
    updateLabels(*this, m_tysacha.lock().get());
}

void BVVTysachaPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_tysacha = std::dynamic_pointer_cast<BVMTysachaPlaceBase>(model);
    // `true` asks for the playable hand instead of the fan. Labels are not refreshed here; that
    // waits for updateTysacha().
    attachCards(*this, m_tysacha.lock().get(), true);
}

void BVVTysachaPlaceMy::onCreate()
{
    BVVGamePlaceMy::onCreate();
    attachCards(*this, m_tysacha.lock().get(), true);
    updateTysacha();
}

void BVVTysachaPlaceMy::onDestroy()
{
    dropCards();
    BVVGamePlaceMy::onDestroy();
}

void BVVTysachaPlaceMy::updateTysacha()
{
    updateLabels(*this, m_tysacha.lock().get());
}

} // namespace BV::Game::Tysacha::Place
