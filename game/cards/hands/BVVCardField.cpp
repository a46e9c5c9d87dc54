/*
 * Shows the cards on the table in columns of m_rows and, in the active variants, turns touches
 * into swipes, drags and clicks. displayCards gathers the views into a list with empty entries for
 * missing cards and gives it to layField together with Animate, which passes the list to
 * placeCards, and that to layCard for each entry. A view without a model is a ghost marking a
 * place to play; the current ghosts are kept in m_availCards. Touches given by point are passed to
 * the touch object of a card, and those given by object work on the shared state m_currentCard,
 * m_correct and m_correctPlace until a swipe or dropOn reports the move to the game.
 */
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardFieldRound.h"

#include "game/cards/hands/BVVCardTouch.h"
#include "game/cards/hands/BVVHandParts.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/scene/BVCanvas.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Cards::Card {

using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// The fields' delayed layouts, numbered per client.
struct FieldCounter {
    int32_t value = 0;
};

int32_t nextFieldCounter()
{
    // The counter sits in the runtime's slot and is made on first use, so the first number given
    // out is 1.
    auto slot = BV::Common::BVRuntime::current().slotOr<FieldCounter>([] { return std::make_shared<FieldCounter>(); });
    return ++slot->value;
}

} // namespace

// ---- Factories

template <class T>
std::shared_ptr<T> BVVCardField::build(const char* role, const std::shared_ptr<BVMCardField>& model,
                                       const BVNodePtr& game, const std::string& templateName, int32_t resizeType)
{
    // A missing pattern, node or component ends in the one null test below. The field is returned
    // without being restored: the callers attach its touch receiver first and restore afterwards.
    auto storage = BVVCardSpriteStorage::current();
    auto pattern = handPattern(storage.get(), role, false);
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<T>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(game);
    auto rect = partOf(game, templateName);
    if (!rect)
        v->logErr("no rectangle \"" + templateName + "\" on the table");
    // Without its rectangle the field hangs directly under the game node and has neither a view
    // area nor a card template.
    if (auto under = rect ? rect : game)
        under->addChild(n);
    v->m_pieceTemplate = rect ? partOf(rect, "card") : nullptr;
    v->m_view = rect;
    v->m_piecePattern = storage ? storage->templateOf(BVVCardSpriteStorage::kCard) : nullptr;
    v->m_rows = model ? model->m_rows : 0;
    v->m_resizeType = resizeType;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVCardCollection>(std::static_pointer_cast<BVVCardCollection>(v)));
    v->m_availCards.clear();
    return v;
}

// The round field is built in its own source.
template std::shared_ptr<BVVCardFieldRound> BVVCardField::build<BVVCardFieldRound>(
    const char*, const std::shared_ptr<BVMCardField>&, const BVNodePtr&, const std::string&, int32_t);

std::shared_ptr<BVVCardField> BVVCardField::field(const std::shared_ptr<BVMCardField>& model, const BVNodePtr& game,
                                                  const std::string& templateName, int32_t resizeType)
{
    auto v = build<BVVCardField>(HandRole::field, model, game, templateName, resizeType);
    if (!v)
        return nullptr;
    // No object is given to take the touches, whereas activate() passes the field itself.
    v->m_receiver = BVVTouchReceiver::attach(v->node(), nullptr, v->game(), false, true);
    if (model && !model->pieces().empty())
        v->restore();
    return v;
}

void BVVCardField::onStart()
{
    BVVCardCollection::onStart();
    m_background = partImage(node(), "Back");
}

// ---- Steps of a move

void BVVCardField::placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position)
{
    logMsg("placeCard");
    auto v = std::dynamic_pointer_cast<BVVCard>(card);
    if (v)
        reparent(v->node(), node(), true);
    auto& list = pieces();
    const auto count = static_cast<int32_t>(list.size());
    // A position inside the list replaces the entry there; the index decides column and row, so
    // nothing may shift.
    if (position >= 0 && position < count) {
        list[static_cast<size_t>(position)] = v;
        return;
    }
    // A position past the end is reached by padding: with 3 entries and position 5, two empty
    // entries are added and the card gets index 5. A negative position simply appends.
    while (position > static_cast<int32_t>(list.size()))
        list.emplace_back();
    list.push_back(v);
}

void BVVCardField::removeCard(const std::shared_ptr<IBVVCard>& card)
{
    // The entry is emptied, not erased, so the remaining cards keep their indexes and with them
    // their columns and rows.
    auto& list = pieces();
    for (auto& w : list)
        if (auto v = w.lock(); v && static_cast<IBVVCard*>(v.get()) == card.get())
            w.reset();
    // Ghosts do not count here. Once no view with a model is left the list is cleared, and the
    // next cards are counted from 0 again.
    const bool any = std::any_of(list.begin(), list.end(), [](const std::weak_ptr<BVVCard>& w) {
        auto v = w.lock();
        return v && v->model();
    });
    if (!any)
        list.clear();
}

void BVVCardField::markGhost(BVVCard& v, size_t index)
{
    // With two rows index 4 starts a column and turns white, while index 5 lies in the second row
    // and turns yellow. Without a row count r is 1 and every ghost is white.
    const size_t r = m_rows > 0 ? static_cast<size_t>(m_rows) : 1;
    if (index % r != 0) {
        logMsg("yellow");
        v.setYellow();
    } else {
        logMsg("white");
        v.setWhite();
    }
}

void BVVCardField::displayCards(float delay)
{
    // The removed ghosts are remembered, because the list may still lead to them and the loops
    // below must not lay them out again.
    std::vector<ViewPtr> gone;
    for (auto& g : m_availCards)
        if (livePiece(g)) {
            gone.push_back(g);
            g->removeByOwner();
        }
    m_availCards.clear();
    auto destroyed = [&](const ViewPtr& v) { return std::find(gone.begin(), gone.end(), v) != gone.end(); };
    List work;
    const auto& entries = pieces();
    const size_t count = m_model ? m_model->pieces().size() : 0;
    // Up to the model's count each slot yields exactly one entry, empty if need be, so that an
    // entry's index still gives its column and row in placeCards.
    for (size_t i = 0; i < count; ++i) {
        auto v = i < entries.size() ? entries[i].lock() : nullptr;
        if (!livePiece(v) || destroyed(v)) {
            work.emplace_back();
            continue;
        }
        work.push_back(v);
        if (!v->model()) {
            m_availCards.push_back(v);
            markGhost(*v, i);
        }
    }
    // Past the model's pieces only ghosts are taken, each followed by an empty entry. With two
    // rows and 4 model pieces, ghosts at 4 and 5 come to stand at 4 and 6 in the work list, the
    // first row of columns 2 and 3.
    for (size_t i = count; i < entries.size(); ++i) {
        auto v = entries[i].lock();
        if (!livePiece(v) || destroyed(v) || v->model())
            continue;
        m_availCards.push_back(v);
        markGhost(*v, i);
        work.push_back(v);
        work.emplace_back();
    }
    layField(*this, delay, work, &BVVCardField::Animate, "placeCardsField_", nextFieldCounter);
}

void BVVCardField::Animate(const BV::Common::BVEventPtr& e)
{
    if (e)
        placeCards(laidField<BVVCard>(*this, e, &BVVCardField::Animate));
}

void BVVCardField::restore()
{
    if (!m_model)
        return;
    // The old views go before new ones are made from the model; without a model the field stays as
    // it was.
    clean();
    auto spot = cardTemplate();
    auto& list = pieces();
    restorePieces(*this, spot, list, [this](const auto& m) { return BVVCard::card(m_piecePattern, ownerNode(), m); });
    // The restored list is laid out directly first, then displayCards runs the usual path without
    // delay.
    placeCards(restoredField(list, m_immediate, m_availCards, [this](BVVCard& v, size_t i) { markGhost(v, i); }));
    displayCards(0.0f);
}

void BVVCardField::destroy()
{
    // Dropping the pointer alone would not detach a receiver that somebody else still holds.
    if (m_receiver)
        m_receiver->detach();
    m_receiver.reset();
}

void BVVCardField::onArrange(Views::BVVObject*)
{
    // Expired entries are passed on as nulls, so positions in the list stay true. layCard has this
    // called when the first animated card of a layout ends its move.
    List list;
    for (auto& w : pieces())
        list.push_back(w.lock());
    arrange(list);
}

// ---- Layout

void BVVCardField::linkTouch(const ViewPtr& v)
{
    if (v)
        BVVPieceTouch::of(v->node(), game());
}

void BVVCardField::layCard(const ViewPtr& v, float x, float y, int32_t S, int32_t L, bool& first)
{
    if (!livePiece(v))
        return;
    const auto own = sizeOf(v->node());
    // A card of 100 by 150 laid at S 60 and L 90 gets the scale 0.6 both ways. A view without a
    // size keeps 1, which avoids a division by zero.
    const float sx = own.x > 0.0f ? static_cast<float>(S) / own.x : 1.0f;
    const float sy = own.y > 0.0f ? static_cast<float>(L) / own.y : 1.0f;
    const float d = m_immediate ? 0.0f : v->m_animationDuration;
    bool animated = false;
    // A straight field sends every card to its place on each layout. Otherwise a card already at
    // its target is left alone, so its random tilt does not change each time.
    if (m_straight) {
        v->rotateTo(0.0f, d, 0.0f, 3);
        v->scaleTo(sx, sy, d, 0.0f, 3);
        v->moveTo(x, y, d, 0.0f, 3);
        v->alphaTo(1.0f, d, 0.0f);
        animated = true;
    } else if (v->x() != x || v->y() != y) {
        const bool ghost = std::find(m_availCards.begin(), m_availCards.end(), v) != m_availCards.end();
        // Ghosts appear in place without animation, turned like the rotation template if there is
        // one.
        if (ghost) {
            auto turn = m_rotationTemplate.lock();
            v->rotateTo(turn ? turn->transform().rotation() : 0.0f);
            v->scaleTo(sx, sy);
            v->moveTo(x, y);
            v->alphaTo(1.0f, 0.0f, 0.0f);
        } else {
            // A played card gets a random tilt between -5 and 5.
            v->rotateTo(static_cast<float>(BV::Common::BVCommon::getRnd(0, 10) - 5), d, 0.0f, 3);
            v->scaleTo(sx, sy, d, 0.0f, 3);
            v->moveTo(x, y, d, 0.0f, 3);
            v->alphaTo(1.0f, d, 0.0f);
            animated = true;
        }
        // Cards come to the front in layout order, so a later row or column covers an earlier one.
        toFront(v->node());
    }
    // Only one card per layout carries the callback, which keeps onArrange from running once for
    // every card; placeCards shares the flag across its whole loop.
    if (animated && first) {
        first = false;
        // The card may outlive the field, so the callback holds a weak token and does nothing once
        // that is gone.
        auto token = std::weak_ptr<BVVObject*>(this->token());
        v->onMoveEnd = [token](Platform::BVComponent*) {
            if (auto t = token.lock())
                static_cast<BVVCardField*>(*t)->onArrange(nullptr);
        };
    }
}

BVVCardField::List BVVCardField::placeCards(const List& list)
{
    const int32_t n = static_cast<int32_t>(list.size());
    int32_t r = m_rows;
    if (r < 1) {
        // No rows to fill: one row keeps the columns countable.
        logWrn("a field of " + std::to_string(r) + " rows is laid out in one row");
        r = 1;
    }
    // Only full columns are laid: 7 entries in two rows make 3 columns and the seventh is not
    // placed. This is why displayCards pads with empty entries.
    const int32_t a = n / r;
    if (a < 1) {
        logMsg("no cards");
        return list;
    }
    auto tmpl = cardTemplate();
    const int32_t tw = widthOf(tmpl), th = heightOf(tmpl);
    const int32_t L = std::max(tw, th), S = std::min(tw, th);
    auto rect = area();
    const int32_t W = widthOf(rect), H = heightOf(rect);
    // This is the smallest step allowed before the columns are split into groups. Type 1 allows a
    // step of 1, so the cards overlap closely rather than split; other types want at least a
    // card's width.
    int32_t s = m_resizeType == 1 ? 1 : S;
    int32_t g = a;
    if (W < S + s * (a - 1)) {
        if (s == 0) {
            logWrn("a field with no column step is laid out in one group");
            g = a;
        } else {
            // With W 500, S 60 and 10 columns at step 60, the row would need 600, so a group holds
            // 440 / 60 + 1 = 8 columns and the other 2 form a second group.
            g = (W - S) / s + 1;
        }
    }
    if (g < 1) {
        // An area narrower than one card: every column in a group of one.
        logWrn("the field is narrower than a card");
        g = 1;
    }
    // The step is then widened to use the area, up to m_maxGap between cards: 8 columns in 500 get
    // 440 / 7 = 62 if the gap allows it. With type 1 all 10 stay together at 440 / 9 = 48 and
    // overlap. A single column needs no step, and g - 1 would be zero.
    if (g >= 2)
        s = std::min(S + m_maxGap, (W - S) / (g - 1));
    int32_t t = 0;
    if (r >= 2) {
        // The row step lies between 15 and 120. With two rows and L 90, a height of 300 gives 210,
        // cut to 120, and a height of 100 gives 10, raised to 15 so that the rows stay apart even
        // where they exceed the area.
        t = std::min((H - L) / (r - 1), 120);
        if (t <= 15)
            t = 15;
    }
    bool first = true;
    for (int32_t start = 0; start < a; start += g) {
        const int32_t k = std::min(g, a - start);
        // Each group is centred by itself: 3 columns at step 62 stand at -62, 0 and 62, and 2
        // columns at -31 and 31.
        const int32_t x0 = -(((k - 1) * s) / 2);
        for (int32_t j = 0; j < k; ++j) {
            const int32_t x = x0 + j * s;
            for (int32_t q = 0; q < r; ++q) {
                // Two rows at step 120 stand at 60 and -60; the first entry of a column has the
                // greatest y.
                const int32_t y = ((r - 1) * t) / 2 - q * t;
                const auto& v = list[static_cast<size_t>((start + j) * r + q)];
                layCard(v, static_cast<float>(x), static_cast<float>(y), S, L, first);
            }
        }
    }
    return list;
}

// ---- Interactive field

std::shared_ptr<BVVCardFieldActive> BVVCardFieldActive::fieldA(const std::shared_ptr<BVMCardField>& model,
                                                              const BVNodePtr& game, const std::string& templateName,
                                                              int32_t resizeType, const BVVLayoutOptions& options)
{
    auto v = build<BVVCardFieldActive>(HandRole::fieldActive, model, game, templateName, resizeType);
    if (!v)
        return nullptr;
    v->activate(options, false);
    return v;
}

void BVVCardFieldActive::activate(const BVVLayoutOptions& options, bool click)
{
    // Unknown keys are ignored, and options that are not given leave the fields at their present
    // values.
    for (const auto& [key, value] : options) {
        if (key == "m_swiping")
            m_swiping = value > 0;
        else if (key == "m_dragging")
            m_dragging = value > 0;
        else if (key == "m_straight")
            m_straight = value > 0;
    }
    // This has to follow the loop, so that a click field neither swipes nor drags whatever the
    // options say.
    if (click) {
        m_swiping = false;
        m_dragging = false;
    }
    m_availCards.clear();
    m_receiver = BVVTouchReceiver::attach(node(), this, game(), true, true);
    if (m_model && !m_model->pieces().empty())
        restore();
    if (!click) {
        m_recognizer = std::make_shared<BVVSvipeGestureRecognizer>();
        m_recognizer->m_owner = game();
        // A plain pointer into the receiver, so the recognizer must not be used after the receiver
        // is gone; destroy() therefore drops the recognizer first.
        m_recognizer->m_target = m_receiver.get();
        m_recognizer->m_isRound = true;
    }
}

BVVCardField::List BVVCardFieldActive::placeCards(const List& list)
{
    // A new layout lets go of the held card. Code that calls into the game has to expect
    // m_currentCard to be null afterwards.
    m_currentCard.reset();
    for (auto& v : list)
        linkTouch(v);
    return BVVCardField::placeCards(list);
}

void BVVCardFieldActive::destroy()
{
    m_recognizer.reset();
    BVVCardField::destroy();
}

BVVCardField::ViewPtr BVVCardFieldActive::ownCard(BVVActiveObject* object) const
{
    return pieceOfTouch(const_cast<BVVCardFieldActive*>(this)->pieces(), object);
}

BVVCardField::ViewPtr BVVCardFieldActive::cardUnder(BVVector2 point) const { return pieceAt<BVVCard>(game(), point); }

void BVVCardFieldActive::enlarge(BVVCard& v)
{
    // These are absolute scales, so enlarging a card twice does not make it grow further.
    v.scaleTo(1.46f, 1.47f, 0.35f, 0.0f, 3);
}

void BVVCardFieldActive::shrink(BVVCard& v, float time)
{
    auto tmpl = cardTemplate();
    const auto own = sizeOf(v.node());
    // The target is the template's size, the one layCard uses, or the card's own size without a
    // template. A view without a size is left alone.
    const auto want = tmpl ? sizeOf(tmpl) : own;
    if (own.x > 0.0f && own.y > 0.0f)
        v.scaleTo(want.x / own.x, want.y / own.y, time, 0.0f, 3);
}

void BVVCardFieldActive::dropOn(const ViewPtr& v)
{
    // The game's answer is read from the model: if its location is the same after onDrag, the move
    // was refused. The view passed in must not be null.
    auto from = v->model() ? v->model()->location() : nullptr;
    pieceGameOf(game()).onDrag(v.get(), m_correctPlace, nullptr);
    // Refused: the card goes back to its place.
    if (livePiece(v) && v->model() && v->model()->location() == from) {
        shrink(*v, 0.5f);
        v->rotateTo(0.0f, 0.5f, 0.0f, 3);
        v->moveTo(m_currentOld.x, m_currentOld.y, 0.5f, 0.0f, 3);
    }
}

void BVVCardFieldActive::frontAll()
{
    // Raising the cards one by one in list order restores their stacking after one of them was
    // brought forward.
    for (auto& w : pieces())
        if (auto v = w.lock())
            toFront(v->node());
}

void BVVCardFieldActive::touchesBegan(BVVector2 point) { BVVCardTouch::beganOver(*this, point); }

void BVVCardFieldActive::touchesBegan(BVVActiveObject* object, BVVector2 point)
{
    BVVCardTouch::beganOn(*this, object, point);
}

void BVVCardFieldActive::touchesMoved(BVVector2 point)
{
    if (m_recognizer)
        m_recognizer->touchesMoved(point);
    if (m_currentCard)
        if (auto t = BVVPieceTouch::find(m_currentCard->node()))
            t->touchesMoved(point);
}

void BVVCardFieldActive::touchesMoved(BVVActiveObject*, BVVector2 point)
{
    // A copy, because ending the touch further down may reset m_currentCard while the card is
    // still needed here.
    auto v = m_currentCard;
    if (!v || !m_currentIsSelected || m_interfaceState == 0)
        return;
    auto* g = game();
    const BVVector2 p = inGame(g, point);
    // The card's size as the field lays it (its template's), whatever it is scaled to now.
    const BVVector2 own = sizeOf(v->node());
    auto spot = cardTemplate();
    const BVVector2 size = spot ? sizeOf(spot) : own;
    // The card keeps its distance from the finger: a card that began at (100, 50) under a finger
    // at (110, 60) goes to (120, 80) when the finger reaches (130, 90).
    auto jump = [&] { v->moveTo(m_currentOld.x + (p.x - m_targetOld.x), m_currentOld.y + (p.y - m_targetOld.y)); };
    if (m_interfaceState == 1) {
        const float dx = p.x - m_targetOld.x, dy = p.y - m_targetOld.y;
        // The squared distance is compared with a sixteenth of the squared height, so the finger
        // must travel more than a quarter of the card's height: more than 40 for a card 160 high.
        if (dx * dx + dy * dy <= size.y * size.y * 0.0625f)
            return;
        // State 1 is a pressed card and state 2 a moving one. This event only makes the change:
        // the card jumps to the finger or the recognizer begins a new swipe.
        m_interfaceState = 2;
        if (m_dragging && !m_willSwipe)
            jump();
        else if (m_recognizer)
            m_recognizer->m_newSwipe = true;
        return;
    }
    // When the finger is below its starting point and within half a card's width of it, the touch
    // is ended and begun again from here. m_scale is raised meanwhile; cancelling, selecting and
    // deselecting read it and leave the card's size alone.
    if (p.y < m_targetOld.y && std::fabs(p.x - m_targetOld.x) < size.x / 2.0f) {
        m_scale = true;
        if (auto t = BVVPieceTouch::find(v->node())) {
            t->touchesEnded(point);
            t->touchesBegan(point);
        }
        m_scale = false;
    }
    if (!m_dragging || m_willSwipe)
        return;
    // The card follows the finger only while dragOverMarks returns false; m_correct and
    // m_correctPlace are handed over for its result.
    if (!dragOverMarks(*v, m_availCards, p, g, own, size, m_correct, m_correctPlace, insideMark))
        jump();
}

void BVVCardFieldActive::touchesEnded(BVVector2 point) { endTouch(m_recognizer, m_currentCard, point); }

void BVVCardFieldActive::touchesCancelled(BVVector2 point)
{
    touchesEnded(point);
}

void BVVCardFieldActive::touchesEnded(BVVActiveObject*, BVVector2)
{
    endPieceTouch(*this, 0.0f);
}

void BVVCardFieldActive::touchesCancelled(BVVActiveObject*, BVVector2)
{
    // Cancelling plays nothing. The card is shrunk before m_currentCard is reset, since the
    // pointer is needed for it.
    m_availCards.clear();
    if (!m_scale && !m_correct && livePiece(m_currentCard))
        shrink(*m_currentCard, 0.5f);
    m_interfaceState = 0;
    m_currentIsSelected = false;
    m_currentCard.reset();
}

void BVVCardFieldActive::swipe(int32_t direction)
{
    auto v = m_currentCard;
    if (!v)
        return;
    auto from = v->model() ? v->model()->location() : nullptr;
    pieceGameOf(game()).onSwipe(v.get(), direction);
    // The member is tested again, not the copy, because the game's reaction may have laid out the
    // field and released the card.
    if (!m_currentCard)
        return;
    // A card whose location did not change stays current; one that was played or lost its model is
    // released.
    if (!m_currentCard->model() || m_currentCard->model()->location() != from)
        m_currentCard.reset();
}

// ---- Click field

std::shared_ptr<BVVCardFieldActiveClick> BVVCardFieldActiveClick::fieldA(const std::shared_ptr<BVMCardField>& model,
                                                                        const BVNodePtr& game,
                                                                        const std::string& templateName,
                                                                        int32_t resizeType,
                                                                        const BVVLayoutOptions& options)
{
    auto v = build<BVVCardFieldActiveClick>(HandRole::fieldActiveClick, model, game, templateName, resizeType);
    if (!v)
        return nullptr;
    v->activate(options, true);
    return v;
}

void BVVCardFieldActiveClick::touchesBegan(BVVector2 point)
{
    auto* g = game();
    // While one card is pressed, further touches are ignored.
    if (m_currentCard || !g || !g->isTouchesAvailable())
        return;
    logMsg("BVVCardHandActiveClick Touches began" + pointText(point));
    auto v = cardUnder(point);
    if (!v)
        return;
    auto t = BVVPieceTouch::find(v->node());
    if (t && ownCard(t.get())) {
        t->touchesBegan(point);
        return;
    }
    if (std::find(m_availCards.begin(), m_availCards.end(), v) != m_availCards.end()) {
        // A mark was touched: its place is kept until the touch ends, when deselect() drops the
        // selected card there.
        m_correct = true;
        m_correctPlace = BVVPieceTouch::indexOf(v->node());
    }
}

void BVVCardFieldActiveClick::touchesMoved(BVVector2 point)
{
    // The move goes to the card now under the finger, which need not be the one first pressed.
    auto v = cardUnder(point);
    auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
    if (t && ownCard(t.get()))
        t->touchesMoved(point);
}

void BVVCardFieldActiveClick::touchesEnded(BVVector2 point)
{
    auto v = cardUnder(point);
    auto t = v ? BVVPieceTouch::find(v->node()) : nullptr;
    if (t && ownCard(t.get())) {
        t->touchesEnded(point);
        return;
    }
    // Ending a touch anywhere but on one of the field's own cards puts the selection down, or
    // plays it if a mark was touched.
    if (m_selectedCard)
        deselect();
}

void BVVCardFieldActiveClick::touchesBegan(BVVActiveObject* object, BVVector2)
{
    if (auto v = ownCard(object))
        m_currentCard = v;
}

void BVVCardFieldActiveClick::touchesEnded(BVVActiveObject* object, BVVector2)
{
    auto v = ownCard(object);
    // A click counts only if it begins and ends on the same card.
    if (!v || v != m_currentCard)
        return;
    if (m_selectedCard == v) {
        // A second click on the selected card swipes it up if m_willSwipe is set, and otherwise
        // leaves it selected. swipe() works on m_currentCard, so that is reset only afterwards.
        if (m_willSwipe) {
            swipe(BVVGame::BVVSwipeUp);
            deselect();
        }
        m_currentCard.reset();
        return;
    }
    // The old selection is put down first, because deselect() clears the marks and the selection
    // state that select() sets up anew.
    if (m_selectedCard)
        deselect();
    select(v);
    m_currentCard.reset();
}

void BVVCardFieldActiveClick::select(const ViewPtr& card)
{
    if (!card)
        return;
    m_selectedCard = card;
    // The game is told which card was chosen, with 0 for a view without a model, and its answer
    // decides whether a second click swipes.
    m_willSwipe = pieceGameOf(game()).setAvailablePlaces(card->model() ? card->model()->id() : 0);
    m_correct = false;
    m_currentIsSelected = true;
    if (!m_scale)
        enlarge(*card);
}

void BVVCardFieldActiveClick::deselect()
{
    m_availCards.clear();
    auto* g = game();
    // The selection state may already be cleared, as after a cancelled touch; then the card is not
    // dropped or shrunk, and only the field is restored.
    if (!m_currentIsSelected) {
        if (livePiece(m_selectedCard) && g)
            g->restoreField();
        m_selectedCard.reset();
        return;
    }
    auto v = m_selectedCard;
    // A card about to be dropped is not shrunk here, since dropOn() does that itself when the game
    // refuses the move.
    if (livePiece(v) && !m_scale && !m_correct)
        shrink(*v, 0.5f);
    if (m_correct) {
        if (v)
            dropOn(v);
    } else {
        frontAll();
    }
    if (g)
        g->restoreField();
    m_currentIsSelected = false;
    m_selectedCard.reset();
}

} // namespace BV::Game::Cards::Card
