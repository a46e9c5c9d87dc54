/*
 * Lays a seat's cards in overlapping columns and, for the interactive hand, turns touches into
 * lifts, drags, swipes and clicks. Both factories build the node from a template, put it under the
 * named rectangle, link it, read the options and only then restore the model's cards. columnLayout
 * does the placing for both hands. A point touch reaches the recognizer and the held card's touch
 * object, while the overloads that take an object work on m_currentCard and m_interfaceState. What
 * a swipe or click does is left to the table view; the hand only compares the card's location
 * before and after.
 */
#include "game/cards/hands/BVVCardHandColumn.h"

#include "game/cards/hands/BVVCardTouch.h"
#include "game/cards/hands/BVVHandParts.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCard.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Cards::Card {

using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// The view from the role's template, its node held under `game` until it goes where it belongs.
template <class T>
std::shared_ptr<T> makeHand(const char* role, const Platform::BVNodePtr& game)
{
    // handPattern accepts a null storage and then falls back to the built-in view. The hand comes
    // back null when no template or node could be had, and both factories stop there.
    auto pattern = handPattern(BVVCardSpriteStorage::current().get(), role, false);
    auto n = pattern ? pattern->build() : nullptr;
    if (n && game)
        game->addChild(n);
    return n ? n->component<T>() : nullptr;
}

Platform::BVTemplatePtr cardPattern()
{
    auto s = BVVCardSpriteStorage::current();
    return s ? s->templateOf(BVVCardSpriteStorage::kCard) : nullptr;
}

// Gives 0 for a missing view or model. columnLayout counts suits 1 to 4 only, so a 0 adds nothing
// to its divisor.
int32_t suitOf(const std::shared_ptr<BVVCard>& v)
{
    return v && v->model() ? static_cast<int32_t>(v->model()->suit()) : 0;
}

} // namespace

// The link, the card template and the options must be in place before restore, since a layout
// started there reads them. A missing rectangle is logged, and the hand then stays under the
// table's node at its own scale.
std::shared_ptr<BVVCardHandColumn> BVVCardHandColumn::hand(const std::shared_ptr<BVMCardHand>& model,
                                                           const BVNodePtr& game, const BVNodePtr& seat,
                                                           const std::string& templateName,
                                                           const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVCardHandColumn>(HandRole::columnLine, game);
    if (!h)
        return nullptr;
    auto rect = seat && seat->parent() ? partOf(seat->parent(), templateName) : nullptr;
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" beside the seat");
    if (auto under = rect ? rect : game)
        under->addChild(h->node());
    h->link(model, game, seat, rect);
    if (rect) {
        // The ratio stretches a node of fixed size to the rectangle: 400 wanted over 200 own gives
        // a scale of 2. An own size of zero would divide by zero, so it leaves the scale alone.
        const auto want = sizeOf(rect), own = sizeOf(h->node());
        if (own.x > 0.0f && own.y > 0.0f)
            h->scaleTo(want.x / own.x, want.y / own.y);
    }
    h->m_piecePattern = cardPattern();
    h->applyOptions(options);
    if (model && !model->pieces().empty())
        h->restore();
    return h;
}

// Only the keys present change a setting. Flags are on for values above 0, and unknown keys are
// passed over, which lets handActive take m_swiping and m_dragging from the same options.
void BVVCardHandColumn::applyOptions(const BVVLayoutOptions& options)
{
    for (const auto& [key, value] : options) {
        if (key == "m_straight")
            m_straight = value > 0;
        else if (key == "m_groupSuits")
            m_groupSuits = value > 0;
        else if (key == "m_centerOffset")
            m_centerOffset = value;
        else if (key == "m_maxOffset")
            m_maxOffset = value;
        else if (key == "m_minOffset")
            m_minOffset = value;
        else if (key == "m_nextCardInColumnPosition")
            m_nextCardInColumnPosition = value;
        else if (key == "m_nextColumnPosition")
            m_nextColumnPosition = value;
        else if (key == "m_maxCardInColumn")
            m_maxCardInColumn = value;
        else if (key == "m_cardAngleInDegrees")
            m_cardAngleInDegrees = static_cast<float>(value);
        else if (key == "m_avatarTopmost")
            m_avatarTopmost = value > 0;
    }
}

BVVCardHand::List BVVCardHandColumn::placeCards(const List& list)
{
    return columnLayout(list);
}

// Works in three passes: the drawing order, the offset between neighbours, then scale, angle and
// position card by card. Null entries are tolerated but still take up a place in their column. The
// list itself is returned unchanged.
BVVCardHand::List BVVCardHandColumn::columnLayout(const List& list)
{
    const int32_t n = static_cast<int32_t>(list.size());
    if (n < 1) {
        logMsg("no cards");
        return list;
    }
    int32_t perColumn = m_maxCardInColumn;
    // A limit of 0 would make the remainder below divide by zero and keep the column loop from
    // advancing.
    if (perColumn < 1) {
        // No card fits a column: all of them go in one.
        logWrn("a column limit of " + std::to_string(perColumn) + " lays the cards in one column");
        perColumn = n;
    }
    const bool under = (m_nextCardInColumnPosition & NEXT_CARD_UNDER) != 0;
    const bool down = (m_nextCardInColumnPosition & NEXT_CARD_DOWN) != 0;
    const bool leftColumns = (m_nextColumnPosition & NEXT_COLUMN_LEFT) != 0;
    const bool aboveColumns = (m_nextColumnPosition & NEXT_COLUMN_ABOVE) != 0;
    auto front = [&](int32_t i) {
        if (i >= 0 && i < n && list[static_cast<size_t>(i)])
            toFront(list[static_cast<size_t>(i)]->node());
    };
    logMsg("bringSubviewToFront " + std::to_string(n));
    // Each call puts its card in front of its siblings, so counting down leaves card 0 frontmost.
    for (int32_t i = n - 1; i >= 0; --i)
        front(i);
    // Counting up reverses that order: the last card ends in front and each earlier one lies under
    // its successor.
    if (under)
        for (int32_t i = 0; i < n; ++i)
            front(i);
    // Columns that grow to the left keep the first column in front of the later ones.
    if (n > perColumn && leftColumns)
        for (int32_t i = perColumn - 1; i >= 0; --i)
            front(i);
    // Later columns go in front of earlier ones. With 15 cards and a limit of 13, i = 12 raises
    // card 14 and then card 13, so the second column begins with the frontmost card.
    if (n > perColumn && aboveColumns)
        for (int32_t i = 0; i < n; ++i)
            if ((i + 1) % perColumn == 0)
                for (int32_t j = std::min(i + perColumn, n - 1); j >= i + 1; --j)
                    front(j);
    auto tmpl = cardTemplate();
    const int32_t tw = widthOf(tmpl), th = heightOf(tmpl);
    // Taking the long and the short side stands the cards upright even when the template lies on
    // its side.
    const int32_t L = std::max(tw, th), S = std::min(tw, th);
    // The room left for offsets once one whole card is placed. It is negative when the view is
    // shorter than a card, and the lower limit below then sets the offset.
    const int32_t g = heightOf(m_view.lock()) - L;
    const int32_t c = std::min(perColumn, n);
    int32_t o = 0;
    if (c >= 2) {
        int32_t divisor = c - 1;
        if (m_groupSuits) {
            bool present[5] = {};
            for (auto& v : list)
                if (int32_t s = suitOf(v); s >= 1 && s <= 4)
                    present[s] = true;
            // c cards have c - 1 gaps, and each suit beyond the first adds one more: 13 cards of 4
            // suits give 11 + 4 = 15. Two cards without a counted suit give 0, which is why the
            // division is guarded.
            divisor = c - 2 + present[1] + present[2] + present[3] + present[4];
        }
        // For 13 cards and g = 400 the offset is 400 / 12 = 33. With L = 100 the default limits
        // are 3 and 2 * 100 / 3 + 3 = 69, so 33 stands.
        o = divisor != 0 ? g / divisor : 0;
        const int32_t most = m_maxOffset >= 1 ? m_maxOffset * L / 100 : 2 * L / 3 + 3;
        const int32_t least = m_minOffset >= 1 ? m_minOffset * L / 100 : 3;
        o = std::min(o, most);
        // The lower limit is applied last and wins over the upper one, so a crowded column runs
        // past the rectangle rather than collapse onto one spot.
        o = std::max(o, least);
    }
    const int32_t step = down ? -o : o;
    // Positions are card centres measured from the middle of the view. With g = 400 an upward
    // column starts at -200 and a downward one at 400 - 200 = 200, which sets the first card
    // against the lower or the upper edge.
    const int32_t baseH = down ? g + (-g) / 2 : (-g) / 2;
    int32_t columnX = 0;
    for (int32_t first = 0; first < n; first += c) {
        const int32_t k = std::min(n - first, c);
        // For an upward column v raises the cards until the column's middle lies m_centerOffset
        // above the lower edge. With L = 100, step = 33 and 4 cards the length is 199, so an
        // m_centerOffset of 150 gives 150 - 99 = 51. It is held at 0 or more.
        int32_t v = m_centerOffset >= 1 ? std::max(0, m_centerOffset - (L + step * (k - 1)) / 2) : 0;
        for (int32_t i = first; i < first + k; ++i) {
            const auto& card = list[static_cast<size_t>(i)];
            // A change of suit skips one extra step, the gap that the divisor allowed for.
            if (m_groupSuits && i > 0 && suitOf(card) != suitOf(list[static_cast<size_t>(i - 1)]))
                v += step;
            // A frozen or missing card is not moved, but its place stays open so that the cards
            // after it keep theirs.
            if (!card || card->freezed) {
                v += step;
                continue;
            }
            const float d = m_immediate ? 0.0f : card->m_animationDuration;
            const auto own = sizeOf(card->node());
            const float sx = own.x > 0.0f ? static_cast<float>(S) / own.x : 1.0f;
            const float sy = own.y > 0.0f ? static_cast<float>(L) / own.y : 1.0f;
            const float x = static_cast<float>(columnX), y = static_cast<float>(v + baseH);
            // A card already in place is only rescaled. Turning it too would give it a new random
            // tilt at each layout.
            if (card->x() == x && card->y() == y) {
                card->scaleTo(sx, sy, d, 0.0f, 3);
            } else {
                const float angle =
                    m_straight ? m_cardAngleInDegrees : static_cast<float>(BV::Common::BVCommon::getRnd(0, 5));
                card->rotateTo(angle, card->m_animationDuration, 0.0f, 3);
                card->scaleTo(sx, sy, d, 0.0f, 3);
                card->moveTo(x, y, d, 0.0f, 3);
            }
            card->alphaTo(1.0f, d, 0.0f);
            if (under)
                card->setInverted(true);
            v += step;
        }
        // The next column starts half a card's width away, so neighbouring columns overlap by
        // half.
        columnX += leftColumns ? -(S / 2) : S / 2;
    }
    // toFront reorders siblings only, so it is the seat's parent, with all it contains, that rises
    // above the nodes beside it.
    if (m_avatarTopmost)
        if (auto seat = player())
            toFront(seat->parent());
    return list;
}

// ---- Interactive

std::shared_ptr<BVVCardHandColumnActive> BVVCardHandColumnActive::handActive(const std::shared_ptr<BVMCardHand>& model,
                                                                             const BVNodePtr& game,
                                                                             const BVNodePtr& seat,
                                                                             const std::string& templateName,
                                                                             const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVCardHandColumnActive>(HandRole::column, game);
    if (!h)
        return nullptr;
    // Unlike the plain hand, this one looks for its rectangle on the table itself and does not
    // scale the node to it.
    auto rect = partOf(game, templateName);
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" on the table");
    if (auto under = rect ? rect : game)
        under->addChild(h->node());
    h->link(model, game, seat, rect);
    h->m_piecePattern = cardPattern();
    h->m_swiping = true;
    h->m_dragging = false;
    h->applyOptions(options);
    // applyOptions knows the layout keys only, so the two touch switches are read here, after
    // their defaults are set.
    for (const auto& [key, value] : options) {
        if (key == "m_swiping")
            h->m_swiping = value > 0;
        else if (key == "m_dragging")
            h->m_dragging = value > 0;
    }
    h->m_row1.clear();
    h->m_row2.clear();
    h->m_availCards.clear();
    h->m_receiver = BVVTouchReceiver::attach(h->node(), h.get(), h->game(), true, false);
    if (model && !model->pieces().empty())
        h->restore();
    h->m_recognizer = std::make_shared<BVVSvipeGestureRecognizer>();
    h->m_recognizer->m_owner = h->game();
    // The recognizer is given a bare pointer to the receiver, so the two must go together; destroy
    // drops both.
    h->m_recognizer->m_target = h->m_receiver.get();
    h->m_recognizer->m_isRound = true;
    return h;
}

// A new layout ends the hold on a card, because the rows it was found in are rebuilt. Cards up to
// the column limit go to m_row1 and the others to m_row2: 15 cards with a limit of 13 give 13 and
// 2. Null entries are left out of the rows but still counted, which keeps the split in step with
// columnLayout.
BVVCardHand::List BVVCardHandColumnActive::placeCards(const List& list)
{
    m_currentCard.reset();
    m_row1.clear();
    m_row2.clear();
    int32_t i = 0;
    for (auto& v : list) {
        if (v) {
            v->setDisclosed(false);
            BVVPieceTouch::of(v->node(), game());
            (i < m_maxCardInColumn ? m_row1 : m_row2).push_back(v);
        }
        ++i;
    }
    return columnLayout(list);
}

// The receiver was attached with a bare pointer to this hand, so it is detached before the base
// class tears the hand down.
void BVVCardHandColumnActive::destroy()
{
    if (m_receiver)
        m_receiver->detach();
    m_receiver.reset();
    m_recognizer.reset();
    BVVCardHandColumn::destroy();
}

BVVCardHand::ViewPtr BVVCardHandColumnActive::ownCard(BVVActiveObject* object) const
{
    return pieceOfTouch(const_cast<BVVCardHandColumnActive*>(this)->pieces(), object);
}

BVVCardHand::ViewPtr BVVCardHandColumnActive::cardUnder(BVVector2 point) const
{
    return pieceAt<BVVCard>(game(), point);
}

namespace {

// Brings a touch point to scene units, the form localPoint expects; without a table the factor is
// 1.
BVVector2 scaled(BVVGame* g, BVVector2 point)
{
    const float s = g ? g->uiScale() : 1.0f;
    return {point.x * s, point.y * s};
}

} // namespace

void BVVCardHandColumnActive::touchesBegan(BVVector2 point) { BVVCardTouch::beganOver(*this, point); }

void BVVCardHandColumnActive::touchesBegan(BVVActiveObject* object, BVVector2 point)
{
    BVVCardTouch::beganOn(*this, object, point);
}

// Passes the move to the held card first. If that card lets go during the call, the neighbour in
// the finger's direction takes the touch in the same move, which is how the touch slides along a
// column.
void BVVCardHandColumnActive::touchesMoved(BVVector2 point)
{
    if (m_recognizer)
        m_recognizer->touchesMoved(point);
    auto current = m_currentCard;
    if (!current)
        return;
    auto& row = std::find(m_row1.begin(), m_row1.end(), current) != m_row1.end() ? m_row1 : m_row2;
    const int32_t index = static_cast<int32_t>(std::find(row.begin(), row.end(), current) - row.begin());
    // The way the finger went since this card took the touch names the neighbour.
    const bool downwards = localPoint(game() ? game()->node() : nullptr, scaled(game(), point)).y < m_targetOld.y;
    // Measured in the hand's own units, because the neighbour's y below is in them; the direction
    // above uses the table's units, as m_targetOld does.
    const auto local = localPoint(node(), scaled(game(), point));
    if (auto t = BVVPieceTouch::find(current->node()))
        t->touchesMoved(point);
    // In an upward column the lower index lies lower, so a finger going down from card 5 asks for
    // card 4.
    const int32_t next = downwards ? index - 1 : index + 1;
    // m_currentCard is read afresh here: while a card is still held, no neighbour may begin.
    if (m_currentCard || next < 0 || next >= static_cast<int32_t>(row.size()))
        return;
    auto neighbour = row[static_cast<size_t>(next)];
    auto spot = cardTemplate();
    const float height = spot ? sizeOf(spot).y : sizeOf(neighbour ? neighbour->node() : nullptr).y;
    // The neighbour must be within two card heights of the finger, 200 units for a card of 100, so
    // that a fast move does not pick up a card far from it.
    if (!livePiece(neighbour) || std::fabs(neighbour->y() - local.y) > 2.0f * height)
        return;
    logMsg("New card in sequence began");
    if (auto t = BVVPieceTouch::find(neighbour->node()))
        t->touchesBegan(point);
}

// State 1 holds the card in its column, and a pull to the right of more than half a card's width
// turns it into state 2. Only in state 2 can the card follow the finger over the marks.
void BVVCardHandColumnActive::touchesMoved(BVVActiveObject*, BVVector2 point)
{
    auto v = m_currentCard;
    if (!v || !m_currentIsSelected || m_interfaceState == 0)
        return;
    auto* g = game();
    const BVVector2 p = localPoint(g ? g->node() : nullptr, scaled(g, point));
    // The card's size as the hand lays it (its template's), whatever it is scaled to now.
    const BVVector2 own = sizeOf(v->node());
    auto spot = cardTemplate();
    const BVVector2 size = spot ? sizeOf(spot) : own;
    auto touch = BVVPieceTouch::find(v->node());
    // Adds the finger's way since the touch began to the card's starting place, so the card does
    // not snap its centre to the finger.
    auto jump = [&] { v->moveTo(m_currentOld.x + (p.x - m_targetOld.x), m_currentOld.y + (p.y - m_targetOld.y)); };
    if (m_interfaceState == 1) {
        if (p.x - m_targetOld.x > size.x / 2.0f) {
            m_interfaceState = 2;
            if (m_dragging && !m_willSwipe)
                jump();
            else if (m_recognizer)
                m_recognizer->m_newSwipe = true;
            return;
        }
        // The upright distance the finger may go before the card lets go. With a view of 500, a
        // card of 100 and 13 cards in m_row1 it is min(50, 450 / 12) = 37. With fewer than two
        // cards it stays 0.
        int32_t d = 0;
        const int32_t r1 = static_cast<int32_t>(m_row1.size());
        if (r1 >= 2) {
            const int32_t h2 = static_cast<int32_t>(size.y / 2.0f);
            d = std::min(h2, (heightOf(m_view.lock()) - h2) / (r1 - 1));
        }
        if (std::fabs(m_targetOld.y - p.y) <= static_cast<float>(d))
            return;
        const auto local = localPoint(node(), scaled(g, point));
        const float edge = v->y() + size.y / 2.0f;
        const bool last = (!m_row1.empty() && m_row1.back() == v) || (!m_row2.empty() && m_row2.back() == v);
        const bool first = (!m_row1.empty() && m_row1.front() == v) || (!m_row2.empty() && m_row2.front() == v);
        // Past the end of a row there is no next card, so the end card keeps the touch.
        if ((last && local.y > edge) || (first && local.y < edge))
            return;
        // Ending the touch here lets touchesMoved(point), further up the call, go on to the
        // neighbour.
        if (touch)
            touch->touchesEnded(point);
        return;
    }
    // A finger back to the left of its start, at about the same height, begins the touch again in
    // state 1. m_scale is set around the pair so that the card neither shrinks nor grows in
    // between.
    if (p.x < m_targetOld.x && std::fabs(m_targetOld.y - p.y) < size.x / 2.0f) {
        m_scale = true;
        if (touch) {
            touch->touchesEnded(point);
            touch->touchesBegan(point);
        }
        m_scale = false;
    }
    if (!m_dragging || m_willSwipe)
        return;
    // The card follows the finger only when dragOverMarks returns false.
    if (!dragOverMarks(*v, m_availCards, p, g, own, size, m_correct, m_correctPlace, insideMark))
        jump();
}

void BVVCardHandColumnActive::touchesEnded(BVVector2 point) { endTouch(m_recognizer, m_currentCard, point); }

void BVVCardHandColumnActive::touchesCancelled(BVVector2 point)
{
    touchesEnded(point);
}

void BVVCardHandColumnActive::touchesEnded(BVVActiveObject*, BVVector2)
{
    endPieceTouch(*this, m_straight ? m_cardAngleInDegrees : 0.0f);
}

// Returns the enlarged card to its template's size, unless the touch is being restarted or
// m_correct is set. The state is cleared even when no card is held.
void BVVCardHandColumnActive::touchesCancelled(BVVActiveObject*, BVVector2)
{
    m_availCards.clear();
    auto v = m_currentCard;
    if (livePiece(v) && !m_scale && !m_correct) {
        auto tmpl = cardTemplate();
        const auto own = sizeOf(v->node());
        const auto want = tmpl ? sizeOf(tmpl) : own;
        if (own.x > 0.0f && own.y > 0.0f)
            v->scaleTo(want.x / own.x, want.y / own.y, 0.5f, 0.0f, 3);
    }
    m_interfaceState = 0;
    m_currentIsSelected = false;
    m_currentCard.reset();
}

// The local pointer keeps the view alive through onSwipe, which may lead to a new layout that
// clears m_currentCard; hence the second test. A changed location means the card was played, and
// the hold is dropped.
void BVVCardHandColumnActive::swipe(int32_t direction)
{
    auto v = m_currentCard;
    if (!v)
        return;
    auto from = v->model() ? v->model()->location() : nullptr;
    pieceGameOf(game()).onSwipe(v.get(), direction);
    if (!m_currentCard || !v->model())
        return;
    if (v->model()->location() != from) {
        m_currentCard.reset();
        m_currentIsSelected = false;
        m_interfaceState = 0;
    }
}

// Follows the same comparison as swipe but clears the held card alone. That is enough to stop
// later moves, which return at once without one.
void BVVCardHandColumnActive::click()
{
    auto v = m_currentCard;
    if (!v)
        return;
    auto from = v->model() ? v->model()->location() : nullptr;
    pieceGameOf(game()).onClick(v.get());
    if (m_currentCard && v->model() && v->model()->location() != from)
        m_currentCard.reset();
}

} // namespace BV::Game::Cards::Card
