/*
 * Keeps a hand's list of weak view pointers in step with its model, lays the views out in rows or
 * a fan, and turns presses, slides, drags and clicks into moves offered to the table. A layout
 * runs from handDisplay through an event to Animate, which drops pieces the hand no longer holds
 * and calls layoutPieces. A touch comes in as a bare point, is handed to the touch object of a
 * piece, and is then handled by the overloads that take that object. Those overloads share
 * m_current, the positions stored for its press, m_interfaceState and m_correct. A move counts as
 * played when the piece's model has a different location after the table was asked than before.
 */
#pragma once
// The bodies of the hand templates of BVVPieceHand.h, included by the card and bone hands'
// sources only. BVVHandTraits<K> holds what differs between the two kinds.

#include "game/cards/hands/BVVCardTouch.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/hands/BVVPieceHand.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "ui/templates/BVVDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace BV::Game::Cards {

// Each kind supplies a specialization, which must be visible before the members using it are
// instantiated. The groupSuits tests below are ordinary conditions, so suit() has to compile even
// for a kind that sets groupSuits to false.
template <class K>
struct BVVHandTraits;

// The delayed layouts of a kind's hands, numbered per client.
template <class K>
struct BVVHandCounter {
    // The number given out last; handDisplay increments before use, so the first delayed layout
    // gets 1.
    int32_t value = 0;
    // Hands out a reference into the counter object so that the caller can increment it in place.
    static int32_t& current()
    {
        return BV::Common::BVRuntime::current().slotOr<BVVHandCounter>([] { return std::make_shared<BVVHandCounter>(); })->value;
    }
};

// ---- BVVPieceHand

template <class K>
void BVVPieceHand<K>::handPlace(bool log)
{
    // The list is rebuilt from nothing, with one entry per model piece in the model's order: a
    // model of A, gap, B gives A, empty, B. Without a model the hand ends up with an empty list.
    auto& list = this->pieces();
    list.clear();
    if (!this->m_model)
        return;
    for (auto& m : this->m_model->pieces()) {
        if (!m || m->isGap()) {
            if (log)
                this->logErr("!!!!!!!!!!!!!!!!!!!!!!! Gap in card hand - IMPOSSIBLE !!!!!!!!!!!!!!!");
            list.emplace_back();
            continue;
        }
        // The cast gives null both for a piece with no view and for one whose view is of another
        // kind; either way a new view is made next.
        auto v = std::dynamic_pointer_cast<View>(m->view());
        if (!v) {
            // A piece that came from no view (a reconnect's deal) gets one of its own at the spot.
            v = adoptPiece(*this, this->m_pieceTemplate.lock(), m, [this](const auto& piece) {
                return View::make(this->m_piecePattern, this->ownerNode(), piece);
            });
            if (!v && log)
                this->logErr("!!!!!!!!!!!!!!!!!!!!!!! CARD WITHOUT VIEW in card hand - IMPOSSIBLE !!!!!!!!!!!!!!!");
        }
        // A null view is stored too, as an empty entry, so that list positions keep matching the
        // model's.
        list.push_back(v);
    }
}

// Matches by address after converting to the interface type, so expired entries and a null
// argument match nothing. The pieces left are not laid out again here, and the loop must stop at
// the erase because that invalidates its iterator.
template <class K>
void BVVPieceHand<K>::handRemove(const std::shared_ptr<typename K::IView>& piece)
{
    auto& list = this->pieces();
    for (auto it = list.begin(); it != list.end(); ++it) {
        auto v = it->lock();
        if (v && static_cast<typename K::IView*>(v.get()) == piece.get()) {
            list.erase(it);
            return;
        }
    }
}

template <class K>
void BVVPieceHand<K>::handDisplay(float delay)
{
    // Empty entries are dropped at this point, so a gap in the model takes no room in the row or
    // fan.
    List list;
    for (auto& w : this->pieces())
        if (auto v = w.lock())
            list.push_back(v);
    if (delay == 0.0f) {
        // The empty event name tells Animate that there is no subscription to end.
        auto e = BV::Common::BVEvent::bvEvent(std::string(), 0, nullptr, BVVLayoutList<View>::of(list));
        Animate(e);
        return;
    }
    // A number of its own keeps each pending layout apart: with the counter at 4 the next name
    // ends in 5, and its event cannot set off the layout that was numbered 4.
    const std::string name = BVVHandTraits<K>::handPrefix + std::to_string(++BVVHandCounter<K>::current());
    this->eventSign(name, &BVVPieceHand::Animate);
    const int64_t ms = delayMs(delay);
    // The event holds the views weakly, so a piece destroyed during the delay comes back as a null
    // entry, which Animate skips.
    this->eventSchedule(name, 1, 0, ms, BVVLayoutList<View>::of(list));
}

template <class K>
void BVVPieceHand<K>::Animate(const BV::Common::BVEventPtr& e)
{
    if (!e)
        return;
    // A delayed layout's name is used once, so its subscription ends before any work is done.
    if (!e->m_name.empty())
        this->eventUnsign(e->m_name, &BVVPieceHand::Animate);
    auto data = e->template dataAs<BVVLayoutList<View>>();
    // A delayed layout lays out only what the hand still holds: a piece that left it meanwhile
    // (dealt and played in one batch) belongs to its new place and must not be pulled back.
    const auto held = [this](const std::shared_ptr<View>& v) {
        // Searches the list as it is now, not as it was when the layout was scheduled; handRemove
        // or a rebuild may have changed it since.
        for (auto& w : this->pieces())
            if (w.lock() == v)
                return true;
        return false;
    };
    List list;
    for (auto& v : data ? data->get() : List{})
        if (v && v->node() && !v->node()->isDestroyed() && held(v))
            list.push_back(v);
    // Bringing the pieces forward one by one leaves the last of the list drawn on top, which is
    // the order the row layout starts from. Pieces are face down here unless the local player may
    // use the hand.
    for (auto& v : list) {
        reparent(v->node(), this->node(), true);
        toFront(v->node());
        v->setDisclosed(!m_allowsUserInteraction);
    }
    // Called for an empty list as well; the line and fan layouts then log it and return.
    layoutPieces(list);
}

template <class K>
void BVVPieceHand<K>::handRestore()
{
    // Both ways below need the model; restorePieces reads its pieces without checking for null.
    if (!this->m_model)
        return;
    auto& list = this->pieces();
    // A list with entries is rebuilt through handPlace, which reuses the views the model pieces
    // already have.
    if (!list.empty()) {
        handPlace(false);
        handDisplay(0.0f);
        return;
    }
    // With an empty list a new view is made for every piece that is not a gap, without asking the
    // model piece for an existing one.
    restorePieces(*this, this->m_pieceTemplate.lock(), list, [this](const auto& m) {
        return View::make(this->m_piecePattern, this->ownerNode(), m);
    });
    handDisplay(0.0f);
}

template <class K>
void BVVPieceHand<K>::handDestroy()
{
    // Works on a copy and empties the hand's own list first, so that a removal which reaches back
    // into pieces() cannot disturb this loop.
    const auto list = this->pieces();
    this->pieces().clear();
    for (auto& w : list)
        if (auto v = w.lock())
            this->unlinkAndRemove(*v);
}

// Ties model, view and places together. The area supplies both the row's width (m_view) and the
// size of a piece (its "card" part), so a null area leaves the hand without either.
template <class K>
void BVVPieceHand<K>::link(const std::shared_ptr<typename K::ModelCollection>& model, const Platform::BVNodePtr& game,
                           const Platform::BVNodePtr& seat, const Platform::BVNodePtr& area)
{
    this->setOwner(game);
    m_player = seat;
    this->m_pieceTemplate = area ? partOf(area, "card") : nullptr;
    this->m_model = model;
    if (model)
        if (auto n = this->node())
            for (auto& c : n->components())
                if (c.get() == static_cast<Platform::BVComponent*>(this)) {
                    auto self = std::dynamic_pointer_cast<typename K::Collection>(c);
                    model->setView(std::static_pointer_cast<typename K::ICollection>(self));
                }
    this->m_view = area;
}

// ---- Line

template <class K, class Base>
void BVVPieceHandLine<K, Base>::applyOptions(const BVVLayoutOptions& options)
{
    // Only the keys present change a field, so the caller's defaults have to be set before this
    // call and survive an empty map.
    for (const auto& [key, value] : options) {
        if (key == "m_groupSuits" && BVVHandTraits<K>::groupSuits)
            m_groupSuits = value > 0;
        else if (key == "m_straight")
            m_straight = value > 0;
        else if (key == "m_centerOffset")
            m_centerOffset = value;
        else if (key == "m_minOffset")
            m_minOffset = value;
        else if (key == "m_maxOffset")
            m_maxOffset = value;
        else if (key == BVVHandTraits<K>::rowKey)
            m_nextCardInRowPosition = value;
        else if (key == "m_avatarTopmost")
            m_avatarTopmost = value > 0;
    }
}

// Lays the list out in whole units: a step between neighbours is worked out for a full row, then
// each piece gets x and y from its place in its row. With a 100 by 150 template, a view 700 wide,
// 7 pieces and m_maxOffset 50, the free width is 600, the share 600 / 6 = 100, the cap 50 and so
// the step 50.
template <class K, class Base>
typename BVVPieceHandLine<K, Base>::List BVVPieceHandLine<K, Base>::lineLayout(const List& list)
{
    using Traits = BVVHandTraits<K>;
    const int32_t n = static_cast<int32_t>(list.size());
    if (n < 1) {
        this->logMsg(Traits::noPieces);
        return list;
    }
    const bool left = (m_nextCardInRowPosition & BVVHandRow::NEXT_CARD_LEFT) != 0;
    // With more than one row the first row is raised above the later ones: 20 pieces end up drawn
    // in the order 18, 19, then 0 to 17.
    if (n > HandMaxCardsInRow)
        for (int32_t i = 0; i < HandMaxCardsInRow; ++i)
            if (list[i])
                toFront(list[i]->node());
    // Raising from last to first leaves piece 0 on top, so each next one lies under its neighbour.
    // This covers the whole list and so replaces the order set just before.
    if (m_nextCardInRowPosition & BVVHandRow::NEXT_CARD_UNDER)
        for (int32_t i = n - 1; i >= 0; --i)
            if (list[i])
                toFront(list[i]->node());
    auto tmpl = this->m_pieceTemplate.lock();
    const int32_t tw = widthOf(tmpl), th = heightOf(tmpl);
    // The short side is taken as the width whichever way the template lies: 150 by 100 gives the
    // same upright piece as 100 by 150.
    const int32_t narrow = std::min(tw, th), length = std::max(tw, th);
    const int32_t W = widthOf(this->m_view.lock());
    // The distance between the centres of the first and last piece when a row fills the view
    // exactly.
    const int32_t freeW = W - narrow;
    const int32_t perRow = std::min(HandMaxCardsInRow, n);
    int32_t step = 0;
    // A single piece needs no step, and skipping it also avoids a division by zero gaps.
    if (perRow >= 2) {
        int32_t gaps = perRow - 1;
        // Each change of suit gets one extra step, so S suits add S - 1 gaps to the usual perRow -
        // 1. Ten pieces in three suits need 10 + 3 - 2 = 11. Suits are counted over the whole
        // list, not row by row.
        if (m_groupSuits && Traits::groupSuits) {
            bool present[5] = {};
            for (auto& v : list)
                if (v)
                    if (int32_t s = Traits::suit(*v); s >= 1 && s <= 4)
                        present[s] = true;
            const int32_t S = present[1] + present[2] + present[3] + present[4];
            gaps = perRow + S - 2;
        }
        // Gaps can still be 0 here: with grouping on, two pieces whose suits fall outside 1 to 4
        // give 2 + 0 - 2.
        const int32_t share = gaps != 0 ? freeW / gaps : 0;
        // From 1 up, m_maxOffset is the largest step as a percentage of the piece's width;
        // otherwise the cap is the full width plus the kind's own extra.
        const int32_t cap = m_maxOffset >= 1 ? narrow * m_maxOffset / 100 : narrow + Traits::capExtra;
        step = std::min(cap, share);
    }
    const int32_t dir = left ? -step : step;
    // The first piece's centre at the view's left end, or at its right end when the row runs
    // leftwards: with a free width of 600 that is -300 or 300.
    const int32_t base = -(freeW / 2) + (left ? freeW : 0);
    for (int32_t first = 0, row = 0; first < n; first += perRow, ++row) {
        const int32_t k = std::min(perRow, n - first);
        // Later rows sit lower, as y grows upwards: a length of 150 puts each row 55 below the one
        // before.
        const int32_t y = -(length / 3 + 5) * row;
        int32_t x = 0;
        if (Traits::centredRows) {
            // Rows centred on the hand's origin, in either direction.
            const int32_t span = dir * (k - 1);
            x = m_centerOffset >= 1 ? std::max(0, m_centerOffset - (narrow + span) / 2) : -(span / 2);
        } else {
            int32_t C = 0;
            // For a row running rightwards, m_centerOffset is where its middle goes, measured from
            // the view's left edge. With 400, width 100 and span 300, C is 200 and x is -300 + 200
            // = -100; the row's middle is then at 50, which is 400 from the edge at -350. The
            // lower limit of 0 keeps the row from starting further left than base.
            if (m_centerOffset >= 1)
                C = std::max(0, m_centerOffset - (narrow + dir * (k - 1)) / 2);
            x = base + C;
        }
        for (int32_t i = first; i < first + k; ++i) {
            const auto& v = list[i];
            // The extra step between suits. Both neighbours must exist for the comparison, and it
            // also applies to the first piece of a later row, compared with the last one of the
            // row above.
            if (m_groupSuits && Traits::groupSuits && i > 0 && v && list[i - 1] &&
                Traits::suit(*v) != Traits::suit(*list[i - 1]))
                x += dir;
            // A frozen piece stays where it is but keeps its slot, so the pieces after it do not
            // close up.
            if (!v || v->freezed) {
                x += dir;
                continue;
            }
            const float d = this->m_immediate ? 0.0f : v->m_animationDuration;
            const auto own = sizeOf(v->node());
            const float sx = own.x > 0.0f ? static_cast<float>(narrow) / own.x : 1.0f;
            const float sy = own.y > 0.0f ? static_cast<float>(length) / own.y : 1.0f;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // A piece already at its spot is only scaled, so a repeated layout does not give
            // resting pieces a new random tilt. The exact comparison is workable because the
            // targets are whole numbers.
            if (v->x() != fx || v->y() != fy) {
                const float tilt = m_straight ? 0.0f : static_cast<float>(BV::Common::BVCommon::getRnd(0, 5));
                v->rotateTo(tilt, v->m_animationDuration, 0.0f, 3);
                v->scaleTo(sx, sy, d, 0.0f, 3);
                v->moveTo(fx, fy, d, 0.0f, 3);
            } else {
                v->scaleTo(sx, sy, d, 0.0f, 3);
            }
            v->alphaTo(1.0f, d, 0.0f);
            x += dir;
        }
    }
    // The seat's parent is what gets raised, and only among its own siblings; it has to come after
    // the pieces were brought forward.
    if (m_avatarTopmost)
        if (auto seat = this->player())
            toFront(seat->parent());
    return list;
}

// ---- Fan

template <class K>
typename BVVPieceHand<K>::List fanLayout(BVVPieceHand<K>& hand, const typename BVVPieceHand<K>::List& list,
                                         double spreadDivisor)
{
    const int32_t n = static_cast<int32_t>(list.size());
    if (n < 1) {
        hand.logMsg(BVVHandTraits<K>::noPieces);
        return list;
    }
    auto tmpl = hand.m_pieceTemplate.lock();
    const int32_t tW = widthOf(tmpl), tH = heightOf(tmpl);
    std::string align;
    auto seat = hand.player();
    // A seat without a place component leaves the alignment empty, which gives the default angle.
    if (auto place = seat ? seat->template component<BVVGamePlace>() : nullptr)
        align = place->m_align;
    float base = 31.0f;
    if (align == "DR" || align == "DT")
        base = 35.0f;
    else if (align == "DC")
        base = -5.0f;
    else if (align == "DL")
        base = -45.0f;
    else if (align == "UL" || align == "UT")
        base = 215.0f;
    else if (align == "UR")
        base = 135.0f;
    else if (align == "UC")
        base = 175.0f;
    // Up to five pieces stand 15 degrees apart; from six on the spread shrinks as pieces are
    // added. With a divisor of 1, nine pieces stand 180 / 9 = 20 degrees apart. The divisor must
    // not be 0.
    const double s = n < 6 ? 15.0 : 180.0 / (n * spreadDivisor);
    const float R = Views::BVVDevice::current().isPhone() ? 40.0f : 20.0f;
    const auto own = hand.node()->transform().anchoredPosition();
    for (int32_t i = 0; i < n; ++i) {
        const auto& v = list[i];
        if (!v)
            continue;
        const auto size = sizeOf(v->node());
        const auto scale = v->node()->transform().localScale();
        const float refX = i == 0 ? static_cast<float>(static_cast<int32_t>(own.x)) : 0.0f;
        const float refY = i == 0 ? static_cast<float>(static_cast<int32_t>(own.y)) : 0.0f;
        // Decides only whether the piece is scaled again; the turn and the move below are ordered
        // in either case.
        const bool placed =
            static_cast<int32_t>(size.y * scale.y) == tH && v->x() == refX && v->y() == refY;
        if (!placed && size.x > 0.0f && size.y > 0.0f)
            v->scaleTo(static_cast<float>(tW) / size.x, static_cast<float>(tH) / size.y, v->m_animationDuration,
                       0.0f, 3);
        // Angles fall from the first piece to the last. For five pieces and a base of 31 the
        // factors run 3, 2, 1, 0, -1, giving 76, 61, 46, 31 and 16 degrees.
        const float angle = static_cast<float>(base + s * (n - n / 2 - i));
        const float d = hand.m_immediate ? 0.0f : v->m_animationDuration;
        v->rotateTo(angle, d, 0.0f, 3);
        const double rad = angle * 3.14159265358979323846 / 180.0;
        // Angle 0 is straight above the centre and positive angles go to the left, so each piece
        // points outwards along its own radius. At 76 degrees and radius 20 it lands near (-19.4,
        // 4.8).
        v->moveTo(static_cast<float>(-std::sin(rad) * R), static_cast<float>(std::cos(rad) * R), d, 0.0f, 3);
    }
    // The seat is raised after the pieces are placed, above its own siblings.
    if (seat)
        toFront(seat);
    return list;
}

// ---- Interactive

template <class K, class Base>
void BVVPieceHandActive<K, Base>::activate(bool recogniser)
{
    // The receiver must exist before the recognizer, which is given a plain pointer to it and does
    // not keep it alive. The two are therefore dropped together in deactivate.
    m_receiver = BVVTouchReceiver::attach(this->node(), this, this->game(), true, false);
    if (recogniser) {
        m_recognizer = std::make_shared<BVVSvipeGestureRecognizer>();
        m_recognizer->m_owner = this->game();
        m_recognizer->m_target = m_receiver.get();
        m_recognizer->m_isRound = true;
    }
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::deactivate()
{
    // The check lets this run on a hand that was never activated, or run twice.
    if (m_receiver)
        m_receiver->detach();
    m_receiver.reset();
    m_recognizer.reset();
    // Its pending layouts and the screen's re-layout go with it.
    this->eventUnsignAll();
}

template <class K, class Base>
typename BVVPieceHandActive<K, Base>::List BVVPieceHandActive<K, Base>::activeLayout(const List& list)
{
    // A layout ends whatever piece was held. swipe, click and the click variant's end of touch
    // look for this to learn that the table has laid the hand out again during their call.
    m_current.reset();
    m_row1.clear();
    m_row2.clear();
    // Splits by list index exactly as lineLayout does for its first row, skipped entries included;
    // everything from index 18 on goes into m_row2. The rows hold the views strongly until the
    // next layout.
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& v = list[i];
        if (!v)
            continue;
        v->setDisclosed(false);
        BVVPieceTouch::of(v->node(), this->game());
        (static_cast<int32_t>(i) < Base::HandMaxCardsInRow ? m_row1 : m_row2).push_back(v);
    }
    return this->lineLayout(list);
}

template <class K, class Base>
typename BVVPieceHandActive<K, Base>::ViewPtr BVVPieceHandActive<K, Base>::ownPiece(BVVActiveObject* object) const
{
    // Null for a touch on anything outside this hand, such as a marked place, so callers use it as
    // the membership test. The cast is there because pieces() is not const.
    return pieceOfTouch(const_cast<BVVPieceHandActive*>(this)->pieces(), object);
}

template <class K, class Base>
typename BVVPieceHandActive<K, Base>::ViewPtr BVVPieceHandActive<K, Base>::pieceUnder(Platform::BVVector2 point) const
{
    // Finds any view of this kind on the table, not only the hand's own; callers still have to
    // check with ownPiece.
    return pieceAt<View>(this->game(), point);
}

template <class K, class Base>
Platform::BVVector2 BVVPieceHandActive<K, Base>::inGame(Platform::BVVector2 point) const
{
    // The full name is needed because the member of the same name hides the free function.
    return ::BV::Game::Cards::inGame(this->game(), point);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::shrink(View& v, float time)
{
    // Scales relative to the node's own size: 100 by 150 on an 80 by 120 template gives 0.8.
    // Without a template the scale goes back to 1.
    auto tmpl = this->m_pieceTemplate.lock();
    const auto own = sizeOf(v.node());
    const auto want = tmpl ? sizeOf(tmpl) : own;
    if (own.x > 0.0f && own.y > 0.0f)
        v.scaleTo(want.x / own.x, want.y / own.y, time, 0.0f, 3);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::returnHome(View& v)
{
    // Relies on m_currentOld still belonging to this piece, so it has to run before another press
    // replaces that position.
    shrink(v, 0.5f);
    v.rotateTo(0.0f, 0.5f, 0.0f, 3);
    v.moveTo(m_currentOld.x, m_currentOld.y, 0.5f, 0.0f, 3);
    arrange();
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::arrange()
{
    for (auto& w : this->pieces())
        if (auto v = w.lock())
            toFront(v->node());
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesBegan(Platform::BVVector2 point)
{
    // How a press starts is written in BVVCardTouch, which is a friend because it works on
    // protected members.
    Card::BVVCardTouch::beganOver(*this, point, BVVHandTraits<K>::activeName);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesBegan(BVVActiveObject* object, Platform::BVVector2 point)
{
    Card::BVVCardTouch::beganOn(*this, object, point);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesMoved(Platform::BVVector2 point)
{
    // The recognizer comes first and may swipe the piece away, which is why m_current is tested
    // only after it.
    if (m_recognizer)
        m_recognizer->touchesMoved(point);
    if (!m_current)
        return;
    // The piece, its row and its index are taken before the touch is passed on, because passing it
    // on may clear m_current.
    auto current = m_current;
    auto& row = std::find(m_row1.begin(), m_row1.end(), current) != m_row1.end() ? m_row1 : m_row2;
    const auto at = std::find(row.begin(), row.end(), current);
    const int32_t index = static_cast<int32_t>(at - row.begin());
    // The way the finger went since this card took the touch names the neighbour.
    const bool leftwards = inGame(point).x < m_targetOld.x;
    const float scale = this->game() ? this->game()->uiScale() : 1.0f;
    // The point is brought to scene units first: at a scale of 2, (100, 50) becomes (200, 100)
    // before it is turned into the hand's own space.
    const auto local = localPoint(this->node(), {point.x * scale, point.y * scale});
    if (auto t = BVVPieceTouch::find(current->node()))
        t->touchesMoved(point);
    const int32_t next = leftwards ? index - 1 : index + 1;
    // Still set means the piece kept the touch. Only when it let go is the touch offered to its
    // neighbour.
    if (m_current)
        return;
    if (next < 0 || next >= static_cast<int32_t>(row.size()))
        return;
    auto neighbour = row[static_cast<size_t>(next)];
    auto spot = this->m_pieceTemplate.lock();
    const float width = spot ? sizeOf(spot).x : sizeOf(neighbour ? neighbour->node() : nullptr).x;
    // A neighbour more than two piece widths from the finger is not picked up: at width 100 a
    // distance of 190 is accepted and 210 is not.
    if (!neighbour || std::fabs(neighbour->x() - local.x) >= 2.0f * width)
        return;
    this->logMsg(BVVHandTraits<K>::slideLog);
    if (auto t = BVVPieceTouch::find(neighbour->node()))
        t->touchesBegan(point);
}

// State 1 is a piece pressed in the row, where sideways moves slide to a neighbour and an upward
// one lifts it; state 2 is a lifted piece, which may be dragged, lowered again or left to the
// swipe. State 0 ignores moves.
template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesMoved(BVVActiveObject* object, Platform::BVVector2 point)
{
    auto v = ownPiece(object);
    if (!v || v != m_current || !m_currentIsSelected || m_interfaceState == 0)
        return;
    const auto p = inGame(point);
    const float dx = m_targetOld.x - p.x;
    // The piece's size as the hand lays it (its template's), whatever it is scaled to now.
    const auto own = sizeOf(v->node());
    auto spot = this->m_pieceTemplate.lock();
    const auto size = spot ? sizeOf(spot) : own;
    // Adds the finger's travel to the starting place, so the piece keeps its offset from the
    // finger: from (10, -5), a travel of (30, 40) puts it at (40, 35).
    auto follow = [&] { v->moveTo(m_currentOld.x + (p.x - m_targetOld.x), m_currentOld.y + (p.y - m_targetOld.y)); };
    auto touch = BVVPieceTouch::find(v->node());
    if (m_interfaceState == 1) {
        const int32_t r1 = static_cast<int32_t>(m_row1.size());
        int32_t t = 0;
        // How far sideways the finger may go before the piece lets go: half a width, or the
        // spacing of a crowded row if smaller. At width 100 and view width 700, 9 pieces give
        // min(50, 81) = 50 and 18 give min(50, 38) = 38.
        if (r1 >= 2) {
            const int32_t h = static_cast<int32_t>(size.x / 2.0f);
            t = std::min(h, (widthOf(this->m_view.lock()) - h) / (r1 - 1));
        }
        // A quarter of the height upwards lifts the piece, for example more than 40 at a height of
        // 160.
        if (p.y - m_targetOld.y > size.y / 4.0f) {
            m_interfaceState = 2;
            // A piece that is to be swiped, or a hand without dragging, stays put: the recognizer
            // is told to start a new swipe and the piece does not follow the finger.
            if (!m_dragging || m_willSwipe) {
                if (m_recognizer)
                    m_recognizer->m_newSwipe = true;
                return;
            }
            follow();
            return;
        }
        if (std::fabs(dx) <= static_cast<float>(t))
            return;
        const float s = this->game() ? this->game()->uiScale() : 1.0f;
        const auto local = localPoint(this->node(), {point.x * s, point.y * s});
        // The ends of a row have a neighbour on one side only. The last piece keeps the touch once
        // the finger is beyond its right edge, the first while the finger is left of its own right
        // edge.
        const bool last = (!m_row1.empty() && m_row1.back() == v) || (!m_row2.empty() && m_row2.back() == v);
        const bool first = (!m_row1.empty() && m_row1.front() == v) || (!m_row2.empty() && m_row2.front() == v);
        if (last && v->x() + size.x / 2.0f < local.x)
            return;
        if (first && v->x() + size.x / 2.0f > local.x)
            return;
        // Ending the touch here clears m_current, and that is what lets touchesMoved(point) hand
        // it to the neighbour.
        if (touch)
            touch->touchesEnded(point);
        return;
    }
    // Lifted.
    if (p.y < m_targetOld.y && std::fabs(dx) < size.x / 2.0f) {
        // Lowered back below its start, the piece is released and pressed again at this point.
        // While m_scale is set, the end of touch neither shrinks it nor sends it home; it must be
        // cleared afterwards or later releases would skip that too.
        m_scale = true;
        if (touch) {
            touch->touchesEnded(point);
            touch->touchesBegan(point);
        }
        m_scale = false;
        return;
    }
    if (!m_dragging || m_willSwipe)
        return;
    auto* g = this->game();
    // On a mark the helper flies the piece onto it, so following the finger as well would pull it
    // off again.
    if (!dragOverMarks(*v, m_avail, p, g, own, size, m_correct, m_correctPlace, BVVHandTraits<K>::onMarker))
        follow();
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesEnded(Platform::BVVector2 point)
{
    // m_current goes in by reference: if the recognizer's end plays the piece and clears it,
    // endTouch sees null and sends no second end.
    endTouch(m_recognizer, m_current, point);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesCancelled(Platform::BVVector2 point)
{
    touchesEnded(point);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesEnded(BVVActiveObject* object, Platform::BVVector2 point)
{
    auto v = ownPiece(object);
    if (!v)
        return;
    m_avail.clear();
    auto* g = this->game();
    // Without dragging, or with nothing selected, the table's marks are cleared right away; an
    // unselected piece needs nothing further.
    if (!m_dragging || !m_currentIsSelected) {
        if (m_current && g)
            g->restoreField();
        if (!m_currentIsSelected) {
            m_current.reset();
            return;
        }
    }
    auto current = m_current ? m_current : v;
    // Skipped for a restarted press (m_scale) and for a piece lying on a mark, whose fate the
    // table decides below.
    if (!m_scale && !m_correct) {
        shrink(*current, 0.5f);
        current->moveTo(m_currentOld.x, m_currentOld.y, 0.5f, 0.0f, 3);
    }
    if (m_correct && m_dragging) {
        if (g)
            g->restoreField();
        // The location is read before the table is asked, as the comparison afterwards is the only
        // sign of a refusal used here.
        auto from = current->model() ? current->model()->location() : nullptr;
        pieceGameOf(g).onDrag(current.get(), m_correctPlace, nullptr);
        // A drop the table refused leaves the piece where it was: it goes back to its place.
        if (current->model() && current->model()->location() == from)
            returnHome(*current);
    } else {
        arrange();
        if (g)
            g->restoreField();
    }
    // Clears the gesture whichever way it ended, so that stray moves are ignored until the next
    // press.
    m_currentIsSelected = false;
    m_current.reset();
    m_interfaceState = 0;
}

// Unlike an end of touch, this does not offer the piece to the table, even when it lies on a mark;
// it scales the piece back and clears the gesture.
template <class K, class Base>
void BVVPieceHandActive<K, Base>::touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point)
{
    if (!ownPiece(object))
        return;
    m_avail.clear();
    if (!m_scale && !m_correct && m_current)
        shrink(*m_current, 0.5f);
    m_interfaceState = 0;
    m_currentIsSelected = false;
    m_current.reset();
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::swipe(int32_t direction)
{
    // The local copy keeps the view alive while the table handles the move, which may clear
    // m_current.
    auto v = m_current;
    if (!v)
        return;
    auto model = v->model();
    auto from = model ? model->location() : nullptr;
    pieceGameOf(this->game()).onSwipe(v.get(), direction);
    // A cleared m_current means the hand was already laid out again during the call, so there is
    // nothing left to tidy up.
    if (!m_current || !v->model())
        return;
    if (v->model()->location() == from)
        return;
    BVVHandTraits<K>::played(*this);
}

template <class K, class Base>
void BVVPieceHandActive<K, Base>::click()
{
    auto v = m_current;
    if (!v)
        return;
    auto model = v->model();
    auto from = model ? model->location() : nullptr;
    pieceGameOf(this->game()).onClick(v.get());
    if (!m_current || !v->model())
        return;
    // Only a played piece is let go; after a refused click it stays current until the caller
    // clears it.
    if (v->model()->location() != from)
        m_current.reset();
}

// ---- Click variant

template <class K, class Base>
float BVVPieceHandClick<K, Base>::quarter() const
{
    auto spot = this->m_pieceTemplate.lock();
    const auto size = spot ? spot->transform().sizeDelta() : Platform::BVVector2{};
    // For a 100 by 160 template this is 40. Without a template it is 0, and then any move turns a
    // press into a drag.
    return std::max(size.x, size.y) / 4.0f;
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesBegan(Platform::BVVector2 point)
{
    auto* g = this->game();
    // One press at a time: a piece that stays current blocks every later press, so each way out of
    // a touch has to clear m_current.
    if (this->m_current || !g || !g->isTouchesAvailable())
        return;
    this->logMsg(std::string(BVVHandTraits<K>::activeName) + "Click Touches began" + pointText(point));
    auto v = this->pieceUnder(point);
    if (!v)
        return;
    auto t = BVVPieceTouch::find(v->node());
    if (this->ownPiece(t.get())) {
        t->touchesBegan(point);
        return;
    }
    // A press on a marked place only notes its index. The play follows on release, when
    // touchesEnded(point) calls deselect and that offers the selected piece there.
    if (std::find(this->m_avail.begin(), this->m_avail.end(), v) != this->m_avail.end()) {
        this->m_correct = true;
        this->m_correctPlace = BVVPieceTouch::indexOf(v->node());
    }
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesBegan(BVVActiveObject* object, Platform::BVVector2 point)
{
    if (auto v = this->ownPiece(object)) {
        // Only remembers the press; whether it is a click or a drag is settled by later moves, so
        // the base class's start of touch is not called yet.
        this->m_current = v;
        m_drag = false;
        m_pressAt = point;
    }
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesMoved(Platform::BVVector2 point)
{
    // The pressed piece takes the moves wherever the pointer goes: a quick flick leaves the
    // piece before it has moved far enough to count as a drag, and a dragged piece may lie over
    // a marked place.
    if (this->m_current) {
        if (auto t = BVVPieceTouch::find(this->m_current->node()))
            t->touchesMoved(point);
        return;
    }
    auto v = this->pieceUnder(point);
    auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
    if (t && this->ownPiece(t.get()))
        t->touchesMoved(point);
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesEnded(Platform::BVVector2 point)
{
    // A drag ends for the dragged piece itself, whatever lies under the pointer at that moment.
    if (m_drag && this->m_current) {
        if (auto t = BVVPieceTouch::find(this->m_current->node()))
            t->touchesEnded(point);
        return;
    }
    // For a press that stayed a click, the release point decides: over one of the hand's pieces it
    // goes to that piece, anywhere else it ends the selection.
    auto v = this->pieceUnder(point);
    auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
    if (t && this->ownPiece(t.get()))
        t->touchesEnded(point);
    else if (m_selected)
        deselect();
    // A press let go off the piece it began on is no click; the hand must take the next press,
    // which it refuses while a piece is current.
    this->m_current.reset();
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesCancelled(Platform::BVVector2 point)
{
    touchesEnded(point);
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesMoved(BVVActiveObject* object, Platform::BVVector2 point)
{
    auto v = this->ownPiece(object);
    if (!v || v != this->m_current)
        return;
    if (!m_drag) {
        // Both points are compared in the table view's space. With a quarter of 40, a move of (24,
        // 32) has length 40 and already starts the drag.
        const auto a = this->inGame(m_pressAt), b = this->inGame(point);
        if (std::hypot(b.x - a.x, b.y - a.y) < quarter())
            return;
        // The drag takes over from a selection: its marks go, the drag shows its own.
        if (m_selected)
            deselect();
        m_drag = true;
        // Starts the base gesture from where the press began, not from here, so the distance
        // already covered counts; the current move is then passed on below.
        Base::touchesBegan(object, m_pressAt);
    }
    Base::touchesMoved(object, point);
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::touchesEnded(BVVActiveObject* object, Platform::BVVector2 point)
{
    if (m_drag) {
        // Cleared before any of the returns below, so the next press starts out as a click.
        m_drag = false;
        auto v = this->ownPiece(object);
        if (!v || v != this->m_current)
            return;
        // Up or down far enough plays a piece that has one place, as the touch hand's swipe does.
        const float dy = this->inGame(point).y - this->m_targetOld.y;
        // A piece resting on a mark is left to the drop instead. If the swipe is refused, control
        // falls through to the base class, which sends the piece home.
        if (this->m_willSwipe && !this->m_correct && std::fabs(dy) > quarter()) {
            this->swipe(dy > 0.0f ? 2 : 1);
            // Played, or laid out again by the game (a layout forgets the current piece): the
            // touch is over, and the piece is where the game put it.
            if (!this->ownPiece(object) || !this->m_current) {
                this->m_avail.clear();
                this->m_currentIsSelected = false;
                this->m_current.reset();
                this->m_interfaceState = 0;
                return;
            }
        }
        Base::touchesEnded(object, point);
        return;
    }
    auto v = this->ownPiece(object);
    if (!v || v != this->m_current)
        return;
    if (m_selected == v) {
        // A second click plays only when the piece can be swiped or the game picks the place
        // itself; otherwise the piece stays selected and waits for a touch on a marked place.
        if (this->m_willSwipe || pieceGameOf(this->game()).clickChoosesPlace()) {
            this->click();
            deselect();
        }
        this->m_current.reset();
        return;
    }
    // The old selection is closed first, because deselect clears the marks and flags that select
    // is about to set.
    if (m_selected)
        deselect();
    select(v);
    this->m_current.reset();
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::select(const ViewPtr& piece)
{
    if (!piece)
        return;
    m_selected = piece;
    auto current = this->m_current ? this->m_current : piece;
    // The table marks the places for this model, with id 0 standing for no model, and its answer
    // decides whether a swipe or second click may play the piece.
    this->m_willSwipe =
        pieceGameOf(this->game()).setAvailablePlaces(current->model() ? current->model()->id() : 0);
    this->m_correct = false;
    this->m_currentIsSelected = true;
    if (!this->m_scale)
        BVVHandTraits<K>::select(*this, *piece, true);
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::deselect()
{
    this->m_avail.clear();
    auto* g = this->game();
    // Nothing is marked as selected any more, so only the table's marks and the pointer are
    // cleared and no piece is moved.
    if (!this->m_currentIsSelected) {
        if (m_selected && g)
            g->restoreField();
        m_selected.reset();
        return;
    }
    auto selected = m_selected;
    if (selected && !this->m_scale && !this->m_correct)
        BVVHandTraits<K>::select(*this, *selected, false);
    // Set by a press on a marked place: the piece is offered to the table there and goes home if
    // its location has not changed. Without it the piece was just put back, and only the drawing
    // order needs repair.
    if (this->m_correct) {
        if (selected) {
            auto from = selected->model() ? selected->model()->location() : nullptr;
            pieceGameOf(g).onDrag(selected.get(), this->m_correctPlace, nullptr);
            if (selected->model() && selected->model()->location() == from)
                this->returnHome(*selected);
        }
    } else {
        this->arrange();
    }
    if (g)
        g->restoreField();
    this->m_currentIsSelected = false;
    m_selected.reset();
}

template <class K, class Base>
void BVVPieceHandClick<K, Base>::onScreen(const BV::Common::BVEventPtr&)
{
    // Lays the hand out again at once, whatever the event carries.
    this->displayPieces(0.0f);
}

// ---- The factories' shared steps

// A hand from the role's template, its node held under `game` until it goes where it belongs.
template <class T>
std::shared_ptr<T> makePieceHand(BVVPieceSpriteStorage* storage, const char* role, bool bones,
                                 const Platform::BVNodePtr& game)
{
    auto pattern = handPattern(storage, role, bones);
    auto n = pattern ? pattern->build() : nullptr;
    if (n && game)
        game->addChild(n);
    // Null when the template cannot be built or its node carries no T, so callers have to check
    // before mounting.
    return n ? n->component<T>() : nullptr;
}

template <class K>
template <class H>
void BVVPieceHand<K>::mountLine(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                                const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                const std::string& templateName)
{
    // The rectangle is looked up under the seat's parent, as a sibling of the seat. Without one
    // the hand hangs under the table node and has no area to measure.
    auto rect = seat && seat->parent() ? partOf(seat->parent(), templateName) : nullptr;
    if (!rect)
        h.logErr("no rectangle \"" + templateName + "\" beside the seat");
    if (auto under = rect ? rect : game)
        under->addChild(h.node());
    h.link(model, game, seat, rect);
    if (rect) {
        // Stretches the hand's node to the rectangle: 400 by 100 in a 600 by 150 rectangle is
        // scaled by 1.5 both ways.
        const auto want = sizeOf(rect), own = sizeOf(h.node());
        if (own.x > 0.0f && own.y > 0.0f)
            h.scaleTo(want.x / own.x, want.y / own.y);
    }
}

template <class K>
template <class H>
void BVVPieceHand<K>::mountFan(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                               const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                               const std::string& fanPlace)
{
    // A named place that is not found falls back to the seat, and a null seat to the table node.
    auto under = fanPlace.empty() ? seat : partOf(game, fanPlace);
    if (!under)
        under = seat ? seat : game;
    if (under)
        under->addChild(h.node());
    if (auto avatar = seat ? partOf(seat, "View - avatar") : nullptr) {
        const auto at = avatar->transform().anchoredPosition();
        h.moveTo(at.x, at.y);
    }
    h.link(model, game, seat, seat);
    // Has to follow link, which sets m_pieceTemplate from the seat's own "card" and would
    // overwrite this one.
    h.m_pieceTemplate = fanSpot(game, seat);
}

template <class K>
template <class H>
void BVVPieceHand<K>::mountActive(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                                  const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                  const std::string& templateName, const Platform::BVTemplatePtr& piece,
                                  const BVVLayoutOptions& options, bool swiping)
{
    auto rect = partOf(game, templateName);
    if (!rect)
        h.logErr("no rectangle \"" + templateName + "\" on the table");
    if (auto under = rect ? rect : game)
        under->addChild(h.node());
    h.link(model, game, seat, rect);
    // New views are built from this pattern, so it must be set before the hand is first filled or
    // restored.
    h.m_piecePattern = piece;
    h.m_swiping = swiping;
    h.m_dragging = false;
    h.m_straight = true;
    h.m_centerOffset = 0;
    // The value 6 is NEXT_CARD_RIGHT (2) plus NEXT_CARD_ABOVE (4).
    h.m_nextCardInRowPosition = 6;
    // Comes after the defaults so that the options win over them.
    h.applyOptions(options);
    // applyOptions knows only the line's fields, so the two touch switches are read here.
    for (const auto& [key, value] : options) {
        if (key == "m_swiping")
            h.m_swiping = value > 0;
        else if (key == "m_dragging")
            h.m_dragging = value > 0;
    }
}

} // namespace BV::Game::Cards
