/*
 * Keeps a seat's billiards state in step with the data received for it.
 * updatePlaceModelByXmlData() takes the score and the pool groups, turnMakeUser() the open table
 * and the foul of a turn. The two sides' groups depend on each other: a change of group on one
 * seat is handed to the opponent's seat, and group() draws its answer from both. Seats are
 * therefore looked up through the game, and without a billiards game these lookups find nothing.
 */
#include "games/billiards/BVMBilliardsPlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVMGameUser.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "model/users/BVMUser.h"

namespace BV::Game::Billiards {

namespace {

// The result has one entry more than the text has commas, so it is never empty: "9,12" gives 9 and
// 12, a text without a comma one entry.
std::vector<int32_t> numbers(const std::string& text)
{
    std::vector<int32_t> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(',', from);
        out.push_back(Common::BVCommon::stringToInt(
            std::string_view(text).substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

} // namespace

BVMBilliardsPlace::BVMBilliardsPlace() : BVMGamePlace("BVMBilliardsPlace") {}

BVMBilliardsPlace::BVMBilliardsPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
    : BVMGamePlace(id, place, user, "BVMBilliardsPlace")
{
}

BVMBilliards* BVMBilliardsPlace::billiards() const { return dynamic_cast<BVMBilliards*>(m_game); }

// Zero stands for a seat without a user; other() and group() skip such seats.
int32_t BVMBilliardsPlace::userId() const { return m_user && m_user->m_user ? m_user->m_user->id() : 0; }

bool BVMBilliardsPlace::onCreate()
{
    m_stripes.clear();
    m_solids.clear();
    m_isTableOpen = false;
    return true;
}

void BVMBilliardsPlace::onGameBegin(bool)
{
    setScoreGame(0);
    m_maxBreak = 147;
    m_break = 0;
    m_stripes.clear();
    m_solids.clear();
}

BVMBilliardsPlace* BVMBilliardsPlace::other() const
{
    auto* game = billiards();
    if (!game)
        return nullptr;
    BVMBilliardsPlace* found = nullptr;
    const int32_t me = userId();
    for (int32_t i = 0; i < game->placeCount(); ++i) {
        auto* seat = dynamic_cast<BVMBilliardsPlace*>(game->placeAt(i).get());
        // Users are compared as well as seats, because one user's id may stand on several seats
        // and those are not opponents.
        if (seat && seat != this && seat->userId() != 0 && seat->userId() != me)
            found = seat;
    }
    return found;
}

void BVMBilliardsPlace::updatePlaceModelByXmlData(const BVDataPtr& data)
{
    // Data that arrives while no game runs is dropped whole, and the seat keeps its score and
    // groups.
    if (!data || !m_game || !m_game->isGameRun())
        return;
    if (data->isAttr("info.score"))
        setScoreGame(data->attrInt("info.score"));
    // A missing attribute leaves the groups as they are. If this seat holds solids 1,2 and is now
    // told stripes "9", the opponent gets solids 1,2 and this seat keeps only stripes 9.
    if (auto stripes = data->attrStr("info.stripes")) {
        // The group this seat had goes to the other seat.
        if (!m_solids.empty())
            if (auto* o = other())
                o->m_solids = m_solids;
        m_solids.clear();
        m_stripes = numbers(*stripes);
    }
    // Read after the stripes, so with both attributes present this seat ends with the solids and
    // the stripes just read pass to the opponent.
    if (auto solids = data->attrStr("info.solids")) {
        if (!m_stripes.empty())
            if (auto* o = other())
                o->m_stripes = m_stripes;
        m_stripes.clear();
        m_solids = numbers(*solids);
    }
}

void BVMBilliardsPlace::turnMakeUser(const BVDataPtr& u)
{
    // Without a turn the foul of the previous one stays in place.
    if (!u || !u->node("turn"))
        return;
    if (BVMBilliardsParam::isGamePool8()) {
        // Opening marks this seat alone, while closing clears the mark on every billiards seat of
        // the game.
        if (u->attrInt("table.open") == 1) {
            m_isTableOpen = true;
        } else if (auto* game = billiards()) {
            for (int32_t i = 0; i < game->placeCount(); ++i)
                if (auto* seat = dynamic_cast<BVMBilliardsPlace*>(game->placeAt(i).get()))
                    seat->m_isTableOpen = false;
        }
    }
    if (auto fault = u->node("turn.collision.fault")) {
        m_isFault = true;
        m_faultReason = fault->attrInt("reason");
        m_faultData = fault->attrInt("data");
        m_faultSnooker = fault->attrInt("snooker");
        m_faultPlace = fault->attrStr("place");
    } else {
        // A turn without a foul wipes the last one, so the fields describe the latest turn only.
        m_isFault = false;
        m_faultReason = m_faultData = m_faultSnooker = 0;
        m_faultPlace.reset();
    }
    if (u->node("break"))
        m_maxBreak = u->attrInt("break.count");
}

// A group follows from the user's own balls or from the opponent's opposite group. If user 7 has
// no balls listed and user 9 has stripes, user 7 is on solids. While this seat's table is open,
// neither group is reported.
bool BVMBilliardsPlace::group(bool solids) const
{
    auto* game = billiards();
    if (!game || m_isTableOpen || userId() == 0)
        return false;
    const int32_t me = userId();
    for (int32_t i = 0; i < game->placeCount(); ++i) {
        auto* seat = dynamic_cast<BVMBilliardsPlace*>(game->placeAt(i).get());
        if (!seat || seat->userId() == 0)
            continue;
        const bool same = seat->userId() == me;
        if (same && (solids ? seat->isSolidsCount() : seat->isStripesCount()))
            return true;
        if (!same && (solids ? seat->isStripesCount() : seat->isSolidsCount()))
            return true;
    }
    return false;
}

bool BVMBilliardsPlace::isSolids() const { return group(true); }
bool BVMBilliardsPlace::isStripes() const { return group(false); }

BVBilliardsFault faultMessage(int32_t reason)
{
    // Reasons 21 and 41 share a text and differ in the flags, as do 22 and 42. Reason 48 carries
    // points without the snooker note. Any other reason gives a null key, which the caller must
    // test before use.
    switch (reason) {
    case 21: return {"billiards.game.fault_pocketed_cue_ball", false, false};
    case 22: return {"billiards.game.fault_turn_no_collision", false, false};
    case 23: return {"billiards.game.fault_eight_ball_first", false, false};
    case 24: return {"billiards.game.fault_wrong_ball_opponent", false, false};
    case 41: return {"billiards.game.fault_pocketed_cue_ball", true, true};
    case 42: return {"billiards.game.fault_turn_no_collision", true, true};
    case 43: return {"billiards.game.fault_wrong_ball_pocketed", true, true};
    case 44: return {"billiards.game.fault_wrong_ball_first", true, true};
    case 45: return {"billiards.game.fault_successive_red_red", true, true};
    case 46: return {"billiards.game.fault_multiple_colors", true, true};
    case 47: return {"billiards.game.fault_plant", true, true};
    case 48: return {"billiards.game.fault_safety", true, false};
    default: return {};
    }
}

} // namespace BV::Game::Billiards
