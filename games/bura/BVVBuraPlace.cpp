#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVGraphics.h"
#include "ui/media/sound/ISounds.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVMBuraPlace.h"

#include <algorithm>

namespace BV::Game::Bura {

namespace {

constexpr size_t kComboSize = 5;
constexpr int32_t kBuraPoints = 31;
const Platform::BVColor kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Platform::BVColor kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Platform::BVColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

void playCardPut()
{
    if (auto host = IBVGameHost::current())
        if (auto s = host->sounds())
            s->playCardPut(0.0f, 1.0f);
}

} // namespace

// The label serves as the memory, so its text must be read before it is overwritten. Points stay
// hidden while face-down play is on, game info exists and m_buraClaim is below 0. When "?" gives
// way to a number, 28 turns red and 31 green; the next call finds a number there and paints it
// white.
void buraScoreRound(Platform::BVLabel* label, const BVMBura* model, int32_t score)
{
    if (!label)
        return;
    const bool wasHidden = label->text() == "?";
    const auto& t = model ? model->table() : BVBuraTable{};
    if (model && t.m_facedown != 0 && t.m_gameInfo && t.m_buraClaim < 0) {
        label->setText("?");
        label->setColor(kWhite);
        return;
    }
    label->setText(std::to_string(score));
    label->setColor(wasHidden ? (score < kBuraPoints ? kRed : kGreen) : kWhite);
}

// ---- Another player's seat

void BVVBuraPlace::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlace::onSetModel(model);
    m_bura = std::dynamic_pointer_cast<BVMBuraPlace>(model);
}

void BVVBuraPlace::onStart()
{
    if (!m_bura.lock())
        m_bura = std::dynamic_pointer_cast<BVMBuraPlace>(model());
    BVVGamePlace::onStart();
    auto seat = m_bura.lock();
    auto game = m_game ? m_game->node() : nullptr;
    if (!seat || !game || !node())
        return;
    // A hand model that already has a view is left alone, so a repeated start does not build a
    // second fan.
    if (!m_hand && seat->m_hand && !seat->m_hand->view()) {
        auto fan = Cards::Card::BVVCardHandFan::handFan(seat->m_hand, game, node());
        if (fan)
            Cards::fanBesideBadge(*fan, node(), m_align);
        m_hand = fan;
    }
    if (!m_trick && seat->m_trick && !seat->m_trick->view())
        m_trick = Cards::Card::BVVCardTrick::trick(seat->m_trick, game, node(), "Trash", false);
}

void BVVBuraPlace::onDestroy()
{
    if (m_hand) {
        m_hand->destroy();
        m_hand.reset();
    }
    if (m_trick) {
        m_trick->destroy();
        m_trick.reset();
    }
    BVVGamePlace::onDestroy();
}

void BVVBuraPlace::onGameEnd()
{
    if (m_hand)
        m_hand->clean();
    if (m_trick)
        m_trick->clean();
    setScoreRound(0);
}

void BVVBuraPlace::onRoundEnd() { setScoreRound(0); }

// The passed score is ignored: the points come from the seat model, so the zero from onGameEnd and
// onRoundEnd only asks for a redraw.
void BVVBuraPlace::setScoreRound(int32_t)
{
    auto seat = m_bura.lock();
    buraScoreRound(m_scoreRoundLabel.get(), seat ? seat->m_bura : nullptr, seat ? seat->m_scoreRound : 0);
}

void BVVBuraPlace::onReceive(const BVDataPtr&) { Cards::toFront(node()); }

void BVVBuraPlace::onLoadRecoverData(const BVDataPtr&, bool immediate)
{
    if (!m_hand)
        return;
    // The flag covers this restore alone and is cleared after it, so later card moves do not
    // inherit it.
    m_hand->m_immediate = immediate;
    m_hand->restore();
    m_hand->m_immediate = false;
}

// ---- My seat

std::shared_ptr<BVMBura> BVVBuraPlaceMy::bura() const
{
    return m_game ? std::dynamic_pointer_cast<BVMBura>(m_game->model()) : nullptr;
}

BVVBura* BVVBuraPlaceMy::table() const { return dynamic_cast<BVVBura*>(m_game); }

void BVVBuraPlaceMy::onSetModel(const BVMGamePlacePtr& model)
{
    BVVGamePlaceMy::onSetModel(model);
    m_bura = std::dynamic_pointer_cast<BVMBuraPlace>(model);
}

void BVVBuraPlaceMy::showNick()
{
    if (m_nick)
        m_nick->setActive(true);
}

void BVVBuraPlaceMy::hideButtons()
{
    setShown(m_buttonRed, false);
    setShown(m_buttonGreen, false);
    setShown(m_buttonBack, false);
    showNick();
}

void BVVBuraPlaceMy::showRed(const char* key, const char* text)
{
    buttonTitleRed(localizable(key, text));
    setShown(m_buttonRed, true);
    setShown(m_buttonBack, true);
    showNick();
}

void BVVBuraPlaceMy::showGreen(const char* key, const char* text)
{
    buttonTitleGreen(localizable(key, text));
    setShown(m_buttonGreen, true);
    setShown(m_buttonBack, true);
    showNick();
}

void BVVBuraPlaceMy::onStart()
{
    // The nick is taken from the cloned seat node when it is there, else from the seat's user
    // view; showNick copes with neither being found.
    if (auto base = node() ? node()->find("BasePlace") : nullptr)
        if (auto clone = base->find("GameBasePlaceMY2(Clone)"))
            m_nick = clone->find("Label - Nick");
    if (!m_nick && m_placeBase && m_placeBase->m_user && m_placeBase->m_user->m_nick)
        m_nick = m_placeBase->m_user->m_nick->node();
    if (m_bura.lock() && m_setUp) {
        BVVGamePlaceMy::onStart();
        return;
    }
    if (!m_bura.lock())
        m_bura = std::dynamic_pointer_cast<BVMBuraPlace>(model());
    BVVGamePlaceMy::onStart();
    setUp();
}

// Builds my hand and tricks and sets the first button state. It returns with m_setUp still false
// while the seat, the game node or my own node is missing, so updateBura can call it again until
// it succeeds.
void BVVBuraPlaceMy::setUp()
{
    auto seat = m_bura.lock();
    auto game = m_game ? m_game->node() : nullptr;
    if (!seat || !game || !node())
        return;
    m_setUp = true;
    if (!m_hand && seat->m_hand && !seat->m_hand->view()) {
        const Cards::BVVLayoutOptions options{{"m_swiping", 1}, {"m_dragging", 1}};
        if (clickPlay())
            m_hand = Cards::Card::BVVCardHandActiveClick::handActive(seat->m_hand, game, node(), "Player 0 Field", options);
        else
            m_hand = Cards::Card::BVVCardHandActive::handActive(seat->m_hand, game, node(), "Player 0 Field", options);
    }
    if (!m_trick && seat->m_trick && !seat->m_trick->view())
        m_trick = Cards::Card::BVVCardTrick::trick(seat->m_trick, game, node(), "Trash", false);
    buttonTitleEmpty(localizable("game.game_exit", "Exit"));
    for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
        setShown(b, false);
    setScoreGame(seat->m_scoreGame);
    setScoreRound(seat->m_scoreRound);
}

void BVVBuraPlaceMy::onUserUpdate()
{
    BVVGamePlaceMy::onUserUpdate();
    if (auto m = bura(); m && m->table().m_gameInfo)
        updateBura();
}

void BVVBuraPlaceMy::onGameEnd()
{
    if (m_hand)
        m_hand->clean();
    if (m_trick)
        m_trick->clean();
    setScoreRound(0);
}

void BVVBuraPlaceMy::onRoundEnd() { setScoreRound(0); }

void BVVBuraPlaceMy::setScoreRound(int32_t)
{
    auto seat = m_bura.lock();
    buraScoreRound(m_scoreRoundLabel.get(), seat ? seat->m_bura : nullptr, seat ? seat->m_scoreRound : 0);
}

void BVVBuraPlaceMy::onLoadRecoverData(const BVDataPtr&, bool immediate)
{
    if (!m_hand)
        return;
    m_hand->m_immediate = immediate;
    m_hand->restore();
    m_hand->m_immediate = false;
}

void BVVBuraPlaceMy::blockButton()
{
    setShown(m_buttonRed, false);
    setShown(m_buttonGreen, false);
    setShown(m_buttonBack, false);
    showNick();
}

// Redraws my cards and buttons from the model. Without game info, or with my seat in the miss
// state, it only brings up the back button and the nick. Otherwise the buttons are cleared first
// and at most one of red and green is shown.
void BVVBuraPlaceMy::updateBura()
{
    if (!m_setUp)
        setUp();
    auto m = bura();
    auto seat = m_bura.lock();
    auto* view = table();
    if (!m || !seat || !view || seat->m_state == BVMGamePlaceStateMiss || !m->table().m_gameInfo) {
        setShown(m_buttonBack, true);
        showNick();
        return;
    }
    const int32_t me = seat->id();
    const bool toMove = m->next() == me;
    if (m_hand)
        for (auto& w : m_hand->pieces())
            if (auto v = w.lock()) {
                v->m_active = toMove;
                const int32_t id = v->model() ? v->model()->id() : 0;
                // m_comboCards holds negated ids: card 7 is lit when the list has -7. An id of 0
                // means no model and is ruled out first, as its negation is still 0.
                v->setHighlighted(id != 0 && std::find(view->m_comboCards.begin(), view->m_comboCards.end(), -id) !=
                                                 view->m_comboCards.end());
            }
    hideButtons();
    const auto& avail = view->m_availCards;
    // One available play leaves no choice, so red offers it. Its size matters too: an only play of
    // three cards gets the button, one of five goes on to the checks for green.
    if (toMove && avail.size() == 1 && avail.front().size() < kComboSize) {
        showRed("bura.bura_game_all", "all");
        return;
    }
    // Green needs my seat to be both current and next; red above needs only next.
    if (m->current() != me)
        return;
    // The bura claim comes before the largest group: it needs the rule on, an empty grid and my
    // move. The largest group is offered only while no combination is begun.
    if (m->table().m_winByBura != 0 && m->table().gridCardCount() == 0 && toMove)
        showGreen("bura.bura", "bura");
    else if (toMove && view->m_maxCards && view->m_comboCards.empty())
        showGreen("bura.bura_game_max", "max");
}

void BVVBuraPlaceMy::updateBura2()
{
    auto m = bura();
    auto seat = m_bura.lock();
    auto* view = table();
    if (!m || !seat || !view)
        return;
    const bool toMove = m->next() == seat->id();
    setShown(m_buttonRed, false);
    if (view->checkStrongAvail()) {
        if (view->checkAuto()) {
            // The buttons are hidden before the turn is sent, so that a button shown while turn
            // runs is not hidden again here.
            hideButtons();
            m->turn(buraWriteList(view->m_cards));
        } else {
            showGreen("bura.bura_game_turn", "turn");
            playCardPut();
        }
        return;
    }
    // With no complete play selected, the bura claim stays on offer while the grid is empty;
    // failing that, red comes back if only one short play is available.
    if (m->table().m_winByBura != 0 && m->table().gridCardCount() == 0 && toMove) {
        showGreen("bura.bura", "bura");
        return;
    }
    hideButtons();
    playCardPut();
    const auto& avail = view->m_availCards;
    if (toMove && avail.size() == 1 && avail.front().size() < kComboSize)
        showRed("bura.bura_game_all", "all");
}

} // namespace BV::Game::Bura
