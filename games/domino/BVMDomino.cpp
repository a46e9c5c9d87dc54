/*
 * Keeps the stock and the line of play of one table and changes them as moves, clears and
 * reconnects arrive. A choice by the user only goes out through the controller in myTurnWithBone;
 * the line itself changes in turnWithBone, takeBack and onContext. These share one layout: the
 * centre, then full rows of four padded with placeholders, so an index alone tells arm and depth.
 * The bone count is therefore 0 or one more than a multiple of four, and code that adds or removes
 * bones must keep it so.
 */
#include "games/domino/BVMDomino.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGameSeats.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVDominoSounds.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <array>

namespace BV::Game::Domino {

using Bone::BVMBone;
using Bone::BVMBonePtr;

namespace {
constexpr double kClearDelay = 1.0;
constexpr float kMoveSoundDelay = 0.2f;

BVMBonePtr placeholder()
{
    return BVMBone::bone("1");
}

// Accepts null, so the result of a lookup on the line can be passed straight in.
bool isReal(const BVMBonePtr& b)
{
    return b && !b->isGap() && b->id() > 10;
}
} // namespace

// ---- Context

namespace Context {

BVMDominoContext::BVMDominoContext(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext("BVMDominoContext")
{
    load(table, data);
}

void BVMDominoContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    // With no data this stays null, and onContext then restores hands and scores but no line.
    m_dataDomino = data ? data->node("data.game") : nullptr;
}

} // namespace Context

// ---- Seats

Place::BVMDominoPlaceBase* BVMDomino::seatAt(int32_t index) const
{
    // The range is checked before the lookup. Callers must still test for null, which also comes
    // back when the seat is of another type.
    return index >= 0 && index < placeCount() ? dynamic_cast<Place::BVMDominoPlaceBase*>(placeAt(index).get()) : nullptr;
}

Place::BVMDominoPlaceBase* BVMDomino::seatById(int32_t id) const
{
    return dynamic_cast<Place::BVMDominoPlaceBase*>(placeById(id).get());
}

Place::BVMDominoPlaceMy* BVMDomino::seatMy() const
{
    return dynamic_cast<Place::BVMDominoPlaceMy*>(placeMy().get());
}

std::string BVMDomino::handle() const
{
    // The convention's name wins over the controller's handle. With neither, the text is empty and
    // isOsel() is false, so the rules for two open ends apply.
    if (m_convention)
        return m_convention->m_name;
    return m_adapterHelper ? m_adapterHelper->gameHandle() : std::string();
}

BVADomino* BVMDomino::controller() const
{
    return dynamic_cast<BVADomino*>(m_adapterHelper);
}

// ---- Life cycle

bool BVMDomino::onCreate()
{
    m_stock = Bone::BVMBoneDeck::deck();
    m_stock->m_nullify = true;
    m_stock->clean();
    m_field = Bone::BVMBoneField::field();
    m_wasReplace = false;
    m_cross = false;
    return true;
}

void BVMDomino::onDestroy()
{
    m_laid.clear();
    m_field.reset();
    m_stock.reset();
}

BVMGamePlacePtr BVMDomino::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<Place::BVMDominoPlace, Place::BVMDominoPlaceMy>(this, place);
}

// A clear that comes due after the next round began leaves that round alone.
void BVMDomino::onClear()
{
    if (isRoundRun())
        return;
    if (m_field)
        m_field->clean();
    if (m_stock)
        m_stock->clean();
    m_laid.clear();
    m_cross = false;
}

void BVMDomino::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    // No delay here, unlike the ends of a round or game, which leave the last position on the
    // table for a second.
    clear();
}

void BVMDomino::onGameEnd(const BVMGameResultPtr&)
{
    clear(kClearDelay);
}

void BVMDomino::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(kClearDelay);
}

void BVMDomino::onTurnMake(bool, const BVMGamePlacePtr&)
{
    // The seats' turn step sets their state and light back; a seat that went out keeps its shine.
    if (m_field && m_field->boneCount() > 1)
        shineEmptyHands();
}

// ---- The line of play

int32_t BVMDomino::armLength(int32_t slot) const
{
    int32_t n = 0;
    if (!m_field)
        return 0;
    // Steps of four stay on one arm. Placeholders that only pad a row for a longer arm are not
    // counted.
    for (int32_t i = slot; i < m_field->boneCount(); i += 4)
        if (isReal(m_field->boneAt(i)))
            ++n;
    return n;
}

int32_t BVMDomino::centreFacing(int32_t slot) const
{
    const auto centre = m_field && m_field->boneCount() > 0 ? m_field->boneAt(0) : nullptr;
    if (!centre)
        return 0;
    // A double shows the same half to every slot. Otherwise slot 1 sees the first half and the
    // other slots see the second, which is the orientation rebuildAround relies on when it decides
    // whether to turn the centre.
    if (centre->value1() == centre->value2())
        return centre->value2();
    return slot == 1 ? centre->value1() : centre->value2();
}

// Works out the half showing at each open end, then asks that both halves of the bone find a
// match. With ends 2 and 6, the bone 2-6 may go to slots 1 and 3, while 2-4 gets no targets
// because its 4 fits nowhere.
std::vector<int32_t> BVMDomino::dropSlots(const BVMBonePtr& bone) const
{
    if (!isReal(bone) || bone->value1() == bone->value2() || !m_field || m_field->boneCount() <= 1)
        return {};
    const auto centre = m_field->boneAt(0);
    const bool twoEnded = !isOsel() || centre->value1() != centre->value2();
    // These are the ends as the bare centre shows them, with 0 for a closed slot. Slots 2 and 4
    // open only in the osel game around a double.
    std::array<int32_t, 5> open{0, centre->value1(), twoEnded ? 0 : centre->value1(), centre->value2(),
                                twoEnded ? 0 : centre->value1()};
    // Indexes run outward, so a later bone on the same slot overwrites an earlier one and the
    // outermost bone decides. A lock there closes the end.
    for (int32_t p = 1; p < m_field->boneCount(); ++p) {
        const auto b = m_field->boneAt(p);
        if (isReal(b))
            open[static_cast<size_t>(Line::slotOfIndex(p))] = b->m_lock ? 0 : b->value2();
    }
    bool fits1 = false, fits2 = false;
    for (int32_t s = 1; s <= 4; ++s) {
        fits1 = fits1 || open[static_cast<size_t>(s)] == bone->value1();
        fits2 = fits2 || open[static_cast<size_t>(s)] == bone->value2();
    }
    if (!fits1 || !fits2)
        return {};
    std::vector<int32_t> out;
    for (int32_t s = 1; s <= 4; ++s) {
        if (twoEnded && (s == 2 || s == 4))
            continue;
        const int32_t v = open[static_cast<size_t>(s)];
        if (v != 0 && (v == bone->value1() || v == bone->value2()))
            out.push_back(s);
    }
    return out;
}

std::string BVMDomino::lineText() const
{
    std::string out;
    if (m_field)
        for (const auto& b : m_field->bones())
            out += (out.empty() ? "" : ",") + std::to_string(b->isGap() ? 1 : b->id());
    return out;
}

void BVMDomino::appendRow(const BVMBonePtr& bone, int32_t slot)
{
    // Needs a line made of the centre and full rows: a count of 1 gives row 1, a count of 5 gives
    // row 2. Slots are then filled in rising order, so each one is the next index at the end of
    // the line.
    const int32_t row = (m_field->boneCount() - 1) / 4 + 1;
    const auto from = bone->location();
    for (int32_t s = 1; s <= 4; ++s) {
        const int32_t at = Line::indexOf(row, s);
        if (s == slot)
            bone->move(from, m_field, at);
        else
            m_field->boneSet(placeholder(), at);
    }
}

// Makes the double the new centre and strings the whole old line out on one arm. Only slots 1 and
// 3 are gathered, so the line must still be two-ended when this runs. If slot 1 held A1, A2
// outward and slot 3 held C1, a double laid at slot 1 gives A2, A1, centre, C1 on slot 3, with A2
// and A1 turned.
void BVMDomino::rebuildAround(const BVMBonePtr& bone, int32_t slot)
{
    const auto centre = m_field->boneCount() > 0 ? m_field->boneAt(0) : nullptr;
    BVBones armA, armC;
    for (int32_t i = 1; i < m_field->boneCount(); ++i) {
        const auto b = m_field->boneAt(i);
        if (!isReal(b))
            continue;
        if (Line::slotOfIndex(i) == 1)
            armA.push_back(b);
        else if (Line::slotOfIndex(i) == 3)
            armC.push_back(b);
    }
    // The old line becomes one arm of the double: from the double outward, the arm the double
    // was laid on (its bones turned), the old centre, then the other arm as it lay.
    const bool fromA = slot == 1;
    const BVBones& near = fromA ? armA : armC;
    const BVBones& far = fromA ? armC : armA;
    BVBones arm;
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        (*it)->setId(Line::turned((*it)->id()));
        arm.push_back(*it);
    }
    if (centre) {
        // The centre's first half already points to slot 1. It needs turning only when the double
        // was laid on the other side, so that this half points away from the new centre.
        if (!fromA)
            centre->setId(Line::turned(centre->id()));
        arm.push_back(centre);
    }
    arm.insert(arm.end(), far.begin(), far.end());
    const int32_t newSlot = fromA ? 3 : 1;

    // The line is emptied from the back before the double goes to index 0. The local lists and the
    // centre pointer still hold the old bones for laying them again.
    while (m_field->boneCount() > 0)
        m_field->boneDel(m_field->boneAt(m_field->boneCount() - 1));
    bone->move(bone->location(), m_field, 0);
    for (size_t r = 0; r < arm.size(); ++r)
        for (int32_t s = 1; s <= 4; ++s)
            m_field->boneSet(s == newSlot ? arm[r] : placeholder(), Line::indexOf(static_cast<int32_t>(r) + 1, s));
    if (auto v = m_field->view())
        v->restore();
}

void BVMDomino::shineEmptyHands()
{
    for (int32_t i = 0; i < placeCount(); ++i) {
        auto* seat = seatAt(i);
        if (seat && seat->m_user && seat->m_hand && seat->m_hand->boneCountNoGap() == 0) {
            seat->setState(BVMGamePlaceStateShine);
            seat->setLight(BVMGamePlaceLightBlue);
        }
    }
}

// Lays a bone by one of four paths: opening the line, rebuilding around a double, the first row,
// or an existing arm. It does not test whether the bone fits; it only turns it when its first half
// differs from the half it meets, so the caller must pass a legal move.
void BVMDomino::turnWithBone(const BVMBonePtr& bone, int32_t slot, bool cross, bool lck)
{
    if (!m_field || !isReal(bone) || slot < 1 || slot > Line::kEnds) {
        logErr("turnWithBone: no bone to lay at slot " + std::to_string(slot));
        return;
    }
    if (auto s = dominoSounds())
        s->playDominoMove(kMoveSoundDelay, 1.0f);
    const bool isDouble = bone->value1() == bone->value2();
    // The opening bone goes to the centre whatever the slot, and is neither turned nor locked.
    if (m_field->boneCount() == 0) {
        if (isOsel() && isDouble) {
            m_cross = true;
            bone->m_cross = true;
        }
        bone->move(bone->location(), m_field, 0);
        return;
    }
    if (cross) {
        m_cross = true;
        bone->m_cross = true;
        rebuildAround(bone, slot);
        return;
    }
    // Set only after the opening and cross cases have returned, so just bones laid on an arm can
    // lock it.
    if (lck)
        bone->m_lock = true;
    const int32_t count = m_field->boneCount();
    if (count == 1) {
        // With centre 3-4 and bone 5-4 laid at slot 3, the centre shows 4, so the bone is turned
        // to 4-5.
        if (bone->value1() != centreFacing(slot))
            bone->setId(Line::turned(bone->id()));
        appendRow(bone, slot);
        return;
    }
    // The centre and full rows of four.
    const int32_t lastRow = (count - 1) / 4;
    // With 9 bones there are two rows, and slot 3 of the last one is index 7. A real bone there
    // means this arm is as long as the line is deep, so a new row is needed; otherwise the bone
    // takes a free slot further in.
    const int32_t lastAt = Line::indexOf(lastRow, slot);
    const auto last = lastAt < count ? m_field->boneAt(lastAt) : nullptr;
    if (isReal(last)) {
        if (bone->value1() != last->value2())
            bone->setId(Line::turned(bone->id()));
        appendRow(bone, slot);
    } else {
        // Finds the innermost free slot of this arm. The last row is already known to have no real
        // bone here, so the search ends there at the latest. The bone then faces the one a row
        // further in, or the centre from row 1.
        for (int32_t r = 1; r <= lastRow; ++r) {
            const int32_t at = Line::indexOf(r, slot);
            const auto here = at < count ? m_field->boneAt(at) : nullptr;
            if (here && here->id() > 9)
                continue;
            const auto inner = r == 1 ? nullptr : m_field->boneAt(Line::indexOf(r - 1, slot));
            const int32_t facing = r == 1 ? centreFacing(slot) : inner ? inner->value2() : 0;
            if (bone->value1() != facing)
                bone->setId(Line::turned(bone->id()));
            bone->move(bone->location(), m_field, at);
            break;
        }
    }
    shineEmptyHands();
}

void BVMDomino::takeBack(const BVBones& bones, const std::shared_ptr<Bone::BVMBoneHand>& hand)
{
    if (!m_field || !hand)
        return;
    BVBones back;
    for (const auto& b : bones) {
        // The centre is never taken back: it opened the line in a turn that went out.
        if (m_field->bonePos(b) < 1 || !isReal(b))
            logErr("takeBack: bone " + (b ? Line::boneText(b->id()) : std::string("?")) + " is no arm bone of the line");
        else
            back.push_back(b);
    }
    if (back.empty())
        return;
    // Their last-move mark goes while they still lie on the line.
    BVBones laid;
    for (const auto& b : m_laid)
        if (std::find(back.begin(), back.end(), b) == back.end())
            laid.push_back(b);
    highlightLaid(laid);
    for (const auto& b : back) {
        // The placeholder takes the slot first, so the bone's leaving shifts no other bone.
        m_field->boneSet(placeholder(), m_field->bonePos(b));
        // The lock and the offered ends belong to the move being undone and must not return to the
        // hand with the bone.
        b->m_lock = false;
        b->m_possibleMoves = 0;
        b->move(m_field, hand);
    }
    // Drops whole rows from the end until one holds a real bone. With 9 bones the last row starts
    // at index 5; if indexes 5 to 8 are placeholders, the count falls to 5 and row 1 is looked at
    // next. The centre stays.
    while (m_field->boneCount() > 1) {
        const int32_t first = Line::indexOf(Line::rowOfIndex(m_field->boneCount() - 1), 1);
        bool empty = true;
        for (int32_t i = first; i < m_field->boneCount(); ++i)
            empty = empty && !isReal(m_field->boneAt(i));
        if (!empty)
            break;
        while (m_field->boneCount() > first)
            m_field->boneDel(m_field->pieces().back());
    }
}

void BVMDomino::myTurnWithBone(const BVMBonePtr& bone, int32_t slot)
{
    auto* ctl = controller();
    if (!ctl || !isReal(bone))
        return;
    if (slot >= 1 && slot <= Line::kEnds) {
        // A dropped bone never locks: doubles get no drop targets.
        ctl->turnMakeSelf(Line::pips(bone->id()), Line::endOfSlot(slot), false);
        return;
    }
    // Bit k of the offer mask stands for end k, so bit 0 is unused. The shortest offered arm wins,
    // and the lower end wins a tie: a mask of 6 offers ends 1 and 2, and with arms of 3 and 1
    // bones the move goes to end 2. The start value of 100 is more than the 28 bones could reach.
    int32_t best = 100, end = 0;
    for (int32_t k = 1; k <= Line::kEnds; ++k)
        if (bone->m_possibleMoves & (1 << k)) {
            const int32_t n = armLength(Line::slotOfEnd(k));
            if (n < best) {
                best = n;
                end = k;
            }
        }
    if (end == 0) {
        logWrn("myTurnWithBone: bone " + Line::boneText(bone->id()) + " is offered at no end");
        return;
    }
    auto* my = seatMy();
    // The lock goes out only with a double, and never with the bone that opens the line.
    const bool lck = my && my->isLock() && bone->value1() == bone->value2() && m_field && m_field->boneCount() > 0;
    ctl->turnMakeSelf(Line::pips(bone->id()), end, lck);
}

void BVMDomino::highlightLaid(const BVBones& bones)
{
    // Stored even when there is no view, because takeBack filters this list to keep the marks of
    // the bones that stay.
    m_laid = bones;
    if (auto v = std::dynamic_pointer_cast<IBVVDomino>(view()))
        v->highlightLaid(bones);
}

// ---- The lock

void BVMDomino::lockOn()
{
    if (auto* my = seatMy())
        my->setLock(true);
}

void BVMDomino::lockOff()
{
    if (auto* my = seatMy())
        my->setLock(false);
}

void BVMDomino::locksOffer()
{
    if (auto* my = seatMy()) {
        // The switch starts off with each offer, so a choice left from an earlier one cannot lock
        // the next double in myTurnWithBone.
        my->setLock(false);
        my->setLockShow(true);
    }
}

void BVMDomino::locksHide()
{
    if (auto* my = seatMy()) {
        // Hiding alone would leave isLock() as it was, and myTurnWithBone reads it whether or not
        // the switch is shown.
        my->setLock(false);
        my->setLockShow(false);
    }
}

// ---- Reconnect

void BVMDomino::onContext(const BVMGameContextPtr& context)
{
    if (!isGameRun() || !context || !m_field || !m_stock)
        return;
    m_wasReplace = true;
    // Counts the bones placed in hands and on the line. Two hands of 7 and 3 bones laid leave 28 -
    // 17 = 11 for the stock.
    int32_t n = 0;
    for (int32_t i = 0; i < placeCount(); ++i) {
        auto* seat = seatAt(i);
        if (!seat)
            continue;
        auto it = context->m_dataUsers.find(seat->id());
        if (it == context->m_dataUsers.end() || !it->second)
            continue;
        const auto& u = it->second;
        // Read before the deal is checked, so a seat with no bones still gets its score.
        seat->m_scoreGame = u->attrInt("game.score");
        const auto deal = u->attrStr("cards.deal");
        if (!deal || deal->empty())
            continue;
        size_t at = 0;
        while (at <= deal->size()) {
            const size_t comma = deal->find(',', at);
            const std::string text = deal->substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            at = comma == std::string::npos ? deal->size() + 1 : comma + 1;
            const auto id = Line::boneId(text);
            if (!id && seat->isOwn()) {
                logErr("onContext: \"" + text + "\" names no bone; it is left out of the hand");
                continue;
            }
            // Another player's bones come face down whatever the text says.
            auto b = seat->isOwn() ? BVMBone::bone(Line::boneText(*id)) : BVMBone::bone();
            b->move(nullptr, seat->m_hand);
            ++n;
        }
    }
    const auto ctx = std::dynamic_pointer_cast<Context::BVMDominoContext>(context);
    const auto players = ctx && ctx->m_dataDomino ? ctx->m_dataDomino->node("players") : nullptr;
    std::array<BVBones, Line::kEnds> arms;
    if (players) {
        if (players->nodeCount() > Line::kEnds)
            logErr("onContext: " + std::to_string(players->nodeCount()) + " ends in the context; those past " +
                   std::to_string(Line::kEnds) + " are left out");
        for (int32_t c = 0; c < std::min(players->nodeCount(), Line::kEnds); ++c) {
            const auto child = players->node(c);
            // The first end with a readable "cross" supplies the centre, and later ends skip this
            // step. Until there is a centre, an end's arm is not read either.
            if (m_field->boneCount() == 0) {
                const auto cross = child->attrStr("cross");
                const auto id = cross ? Line::boneId(*cross) : std::nullopt;
                if (!id) {
                    logErr("onContext: end " + std::to_string(c + 1) + " has no centre bone; it is left empty");
                    continue;
                }
                auto centre = BVMBone::bone(Line::boneText(*id));
                if (isOsel() && Line::isDouble(*id)) {
                    centre->m_cross = true;
                    m_cross = true;
                }
                centre->move(nullptr, m_field);
                ++n;
            }
            const auto die = child->attrStr("die");
            const auto arm = die ? Line::armOf(*die) : std::nullopt;
            if (!arm) {
                logErr("onContext: end " + std::to_string(c + 1) + " has no readable \"die\" list; it is left empty");
                continue;
            }
            for (int32_t id : *arm) {
                arms[static_cast<size_t>(c)].push_back(BVMBone::bone(Line::boneText(id)));
                ++n;
            }
            // The lock sits on the outermost bone, the one dropSlots looks at to decide whether an
            // end is closed.
            if (child->attrInt("lock") == 1 && !arms[static_cast<size_t>(c)].empty())
                arms[static_cast<size_t>(c)].back()->m_lock = true;
        }
    }
    size_t longest = 0;
    for (const auto& a : arms)
        longest = std::max(longest, a.size());
    // The longest arm sets the number of rows, and shorter arms are padded. With 2 bones at end 1
    // and 1 at end 2, row 1 fills slots 1 and 3, row 2 only slot 1, and the line counts 9.
    if (m_field->boneCount() > 0)
        for (size_t r = 0; r < longest; ++r)
            for (int32_t s = 1; s <= 4; ++s) {
                const auto& a = arms[static_cast<size_t>(Line::endOfSlot(s) - 1)];
                m_field->boneSet(r < a.size() ? a[r] : placeholder(), Line::indexOf(static_cast<int32_t>(r) + 1, s));
            }
    m_stock->fill(std::max(0, Line::kBones - n));
}

} // namespace BV::Game::Domino
