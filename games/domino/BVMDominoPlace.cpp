/*
 * Ties a seat's hand, scores and touch marks to the life cycle of game and round. onCreate makes
 * the hand; the end callbacks ask for a delayed clear, and onClear wipes only what belongs to a
 * round or game no longer running. The own seat adds marked bones and lock flags, stored in the
 * model first and then passed on to a view if there is one.
 */
#include "games/domino/BVMDominoPlace.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"

namespace BV::Game::Domino::Place {

namespace {
constexpr double kClearDelay = 1.0;
} // namespace

BVMDominoPlaceBase::BVMDominoPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                                       const char* className)
    : BVMGamePlace(id, place, user, className)
{
}

// Null without a game or when the game is of another type, so callers must check the result.
BVMDomino* BVMDominoPlaceBase::domino() const
{
    return dynamic_cast<BVMDomino*>(m_game);
}

std::vector<int32_t> BVMDominoPlaceBase::handIds() const
{
    std::vector<int32_t> out;
    if (m_hand)
        for (const auto& b : m_hand->bones())
            if (!b->isGap())
                out.push_back(b->id());
    return out;
}

bool BVMDominoPlaceBase::onCreate()
{
    m_hand = Bone::BVMBoneHand::hand();
    m_hand->m_nullify = !isOwn();
    return true;
}

void BVMDominoPlaceBase::onGameBegin(bool)
{
    if (m_hand)
        m_hand->clean();
}

void BVMDominoPlaceBase::onRoundBegin(bool)
{
    setScoreRound(0);
}

void BVMDominoPlaceBase::onGameEnd()
{
    // Gaps are not counted, so a hand holding nothing but placeholders counts as played out.
    if (m_hand && m_hand->boneCountNoGap() == 0)
        setState(BVMGamePlaceStateShine);
    clear(kClearDelay);
}

void BVMDominoPlaceBase::onRoundEnd()
{
    clear(kClearDelay);
}

void BVMDominoPlaceBase::onClear()
{
    // A round that is running at this point keeps its bones, and a running game keeps its score.
    if (!m_game || !m_game->isRoundRun()) {
        if (m_hand)
            m_hand->clean();
    }
    if (!m_game || !m_game->isGameRun())
        setScoreGame(0);
}

// ---- The own seat

bool BVMDominoPlaceMy::onCreate()
{
    return BVMDominoPlaceBase::onCreate();
}

void BVMDominoPlaceMy::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    // A seat view without the lock buttons leaves the ones the table view drew for this seat.
    if (auto locks = std::dynamic_pointer_cast<IBVVDominoPlaceMy>(view))
        m_placeDomino = locks;
}

void BVMDominoPlaceMy::onGameEnd()
{
    if (m_hand && m_hand->boneCountNoGap() == 0)
        setLight(BVMGamePlaceLightBlue);
    BVMDominoPlaceBase::onGameEnd();
}

void BVMDominoPlaceMy::onClear()
{
    const bool roundRuns = m_game && m_game->isRoundRun();
    BVMDominoPlaceBase::onClear();
    if (!roundRuns) {
        m_active.clear();
        m_shadowed.clear();
        setScoreRound(0);
    }
}

void BVMDominoPlaceMy::setLock(bool lck)
{
    m_lock = lck;
    if (auto v = m_placeDomino.lock())
        v->setLock(lck, m_lockShow);
}

void BVMDominoPlaceMy::setLockShow(bool show)
{
    m_lockShow = show;
    if (auto v = m_placeDomino.lock()) {
        v->setLockShow(m_lock, show);
        if (show)
            v->locksAnimate();
    }
}

// The order matters with BVVDominoLocks: its setLock shows a button whatever m_lockShow says, and
// setLockShow then has the last word. With the lock on and m_lockShow false, red comes on first
// and is then hidden.
void BVMDominoPlaceMy::locks()
{
    if (auto v = m_placeDomino.lock()) {
        v->setLock(m_lock, m_lockShow);
        v->setLockShow(m_lock, m_lockShow);
    }
}

// The view registered in m_handDomino wins; the hand's own view serves only if it implements the
// same interface.
std::shared_ptr<IBVVDominoHand> BVMDominoPlaceMy::handView() const
{
    if (auto v = m_handDomino.lock())
        return v;
    return m_hand ? std::dynamic_pointer_cast<IBVVDominoHand>(m_hand->view()) : nullptr;
}

// With A, B and C in hand, B listed, value true and modify set, B is marked while A and C lose
// their marks; without modify A and C stay as they were. An empty list differs from none: it lists
// no bone, so modify gives the whole hand the opposite value.
void BVMDominoPlaceMy::mark(std::set<Bone::BVMBonePtr>& marks, const BVBones* bones, bool value, bool modify)
{
    if (!m_hand)
        return;
    for (const auto& b : m_hand->bones()) {
        if (b->isGap())
            continue;
        bool listed = !bones;
        if (bones)
            for (const auto& x : *bones)
                listed = listed || x == b;
        if (listed || modify) {
            const bool v = listed ? value : !value;
            if (v)
                marks.insert(b);
            else
                marks.erase(b);
        }
    }
    // Bones that left the hand keep no mark.
    for (auto it = marks.begin(); it != marks.end();)
        it = m_hand->bonePos(*it) < 0 ? marks.erase(it) : std::next(it);
}

void BVMDominoPlaceMy::handActive(const BVBones* bones, bool value, bool modify, float delay)
{
    mark(m_active, bones, value, modify);
    if (auto v = handView())
        v->bonesActive(bones, value, modify, delay);
}

void BVMDominoPlaceMy::handShadowed(const BVBones* bones, bool value, bool modify, float delay)
{
    // Shading follows the game's first option (on from the controller's creation).
    if (m_game && !m_game->isGameOption())
        return;
    mark(m_shadowed, bones, value, modify);
    if (auto v = handView())
        v->bonesShadowed(bones, value, modify, delay);
}

void BVMDominoPlaceMy::scoreHand()
{
    setScoreRound(Line::pipSum(handIds()));
}

} // namespace BV::Game::Domino::Place
