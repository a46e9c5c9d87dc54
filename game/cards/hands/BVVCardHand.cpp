/*
 * Binds the shared piece-hand templates to cards and builds the line, fan, draggable and click
 * hands. Each factory makes its hand from the current sprite storage through makeHand, mounts it
 * on the seat, and restores the model's cards if there are any; a null result means the hand could
 * not be made. The traits give the shared bodies their card-specific values and touch behaviour,
 * and the explicit instantiations at the end emit those bodies for the card types.
 */
#include "game/cards/hands/BVVCardHand.h"

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVPieceHandImpl.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

namespace BV::Game::Cards {

// This specialization has to stand ahead of any code that would instantiate the traits for cards,
// because C++ does not allow a specialization to be declared after such a use.
template <>
struct BVVHandTraits<Card::BVVCardViewKind> {
    static constexpr const char* handPrefix = "placeCardsHand_";
    static constexpr const char* noPieces = "no cards";
    static constexpr const char* activeName = "BVVCardHandActive";
    static constexpr const char* slideLog = "New card in sequence began";
    // Spelled exactly like the field that BVVCardHandLine::hand sets to 6; renaming the field does
    // not change this string.
    static constexpr const char* rowKey = "m_nextCardInRowPosition";
    static constexpr int32_t capExtra = 46;
    static constexpr bool centredRows = false;
    static constexpr bool groupSuits = true;
    // A card without a model reports 0, the same value as a suit whose enumerator is 0.
    static int32_t suit(const Card::BVVCard& v) { return v.model() ? static_cast<int32_t>(v.model()->suit()) : 0; }
    // Inside the marker's rectangle.
    static bool onMarker(Platform::BVVector2 p, Platform::BVVector2 c, Platform::BVVector2 size)
    {
        // Both comparisons are strict, so the edge is outside: for a marker 100 wide, an offset of
        // 49 from the centre is inside and 50 is not.
        return std::fabs(p.x - c.x) < size.x / 2.0f && std::fabs(p.y - c.y) < size.y / 2.0f;
    }
    // A swipe played the card: the touch is over.
    template <class H>
    static void played(H& hand)
    {
        // All three are cleared together, so that no later touch step finds a selected flag or a
        // state belonging to a card already played.
        hand.m_currentIsSelected = false;
        hand.m_current.reset();
        hand.m_interfaceState = 0;
    }
    // The click variant's selection: the card grows, and shrinks back when deselected; a card
    // the game has laid elsewhere meanwhile (Bura's turner) keeps the size it was given there.
    template <class H>
    static void select(H& hand, Card::BVVCard& v, bool on)
    {
        if (on) {
            v.scaleTo(1.46f, 1.47f, 0.35f, 0.0f, 3);
            return;
        }
        if (!v.node() || v.node()->parent() != hand.node())
            return;
        // The scale back is the ratio of the template's size to the card node's own: a template
        // 100 wide and a node 80 wide give 1.25. If the template is gone the ratio is 1, and a
        // node with a zero side is left as it is, which avoids dividing by zero.
        auto tmpl = hand.m_pieceTemplate.lock();
        const auto own = sizeOf(v.node());
        const auto want = tmpl ? sizeOf(tmpl) : own;
        if (own.x > 0.0f && own.y > 0.0f)
            v.scaleTo(want.x / own.x, want.y / own.y, 0.5f, 0.0f, 3);
    }
};

} // namespace BV::Game::Cards

namespace BV::Game::Cards::Card {

namespace {

// The raw pointer does not keep the storage alive and is null when there is no current one, so
// fetch it anew for each use, as cardPattern() does.
BVVCardSpriteStorage* storage()
{
    return BVVCardSpriteStorage::current().get();
}

template <class T>
std::shared_ptr<T> makeHand(const char* role, const Platform::BVNodePtr& game)
{
    return makePieceHand<T>(storage(), role, false, game);
}

Platform::BVTemplatePtr cardPattern()
{
    auto s = storage();
    return s ? s->templateOf(BVVCardSpriteStorage::kCard) : nullptr;
}

} // namespace

std::shared_ptr<BVVCardHandLine> BVVCardHandLine::hand(const std::shared_ptr<BVMCardHand>& model,
                                                       const Platform::BVNodePtr& game,
                                                       const Platform::BVNodePtr& seat,
                                                       const std::string& templateName,
                                                       const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVCardHandLine>(HandRole::line, game);
    if (!h)
        return nullptr;
    mountLine(*h, model, game, seat, templateName);
    h->m_piecePattern = cardPattern();
    // These defaults are set before applyOptions, so they cannot overwrite what the options set.
    // The restore comes after both and works with the final values.
    h->m_centerOffset = 0;
    h->m_nextCardInRowPosition = 6;
    h->applyOptions(options);
    if (model && !model->pieces().empty())
        h->restore();
    // The line hand takes no touches: it has no receiver among the table's.
    return h;
}

std::shared_ptr<BVVCardHandFan> BVVCardHandFan::handFan(const std::shared_ptr<BVMCardHand>& model,
                                                       const Platform::BVNodePtr& game,
                                                       const Platform::BVNodePtr& seat, const std::string& fanPlace)
{
    auto h = makeHand<BVVCardHandFan>(HandRole::fan, game);
    if (!h)
        return nullptr;
    mountFan(*h, model, game, seat, fanPlace);
    h->m_piecePattern = cardPattern();
    if (model && !model->pieces().empty())
        h->restore();
    return h;
}

std::shared_ptr<BVVCardHandActive> BVVCardHandActive::handActive(const std::shared_ptr<BVMCardHand>& model,
                                                                 const Platform::BVNodePtr& game,
                                                                 const Platform::BVNodePtr& seat,
                                                                 const std::string& templateName,
                                                                 const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVCardHandActive>(HandRole::active, game);
    if (!h)
        return nullptr;
    // The last argument and the order of the next steps differ from the click variant: here the
    // cards are restored before activate(true), there activate(false) comes before the restore.
    mountActive(*h, model, game, seat, templateName, cardPattern(), options, true);
    if (model && !model->pieces().empty())
        h->restore();
    h->activate(true);
    return h;
}

void BVVCardHandActive::destroy()
{
    // Deactivation comes first, while the hand that the base class is about to tear down is still
    // whole.
    deactivate();
    BVVCardHandLine::destroy();
}

std::shared_ptr<BVVCardHandActiveClick> BVVCardHandActiveClick::handActive(
    const std::shared_ptr<BVMCardHand>& model, const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
    const std::string& templateName, const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVCardHandActiveClick>(HandRole::activeClick, game);
    if (!h)
        return nullptr;
    mountActive(*h, model, game, seat, templateName, cardPattern(), options, false);
    h->activate(false);
    if (model && !model->pieces().empty())
        h->restore();
    // Subscribed last, so a screen event finds the hand already mounted, activated and filled.
    h->eventSign("/event/application/screen", &BVVCardHandActiveClick::onScreen);
    return h;
}

} // namespace BV::Game::Cards::Card

namespace BV::Game::Cards {

// The card hands' bodies, made here once.
template class BVVPieceHand<Card::BVVCardViewKind>;
// The second argument must match the one used as a base in the class declarations: another
// argument list names a different class, whose bodies these lines would not emit.
template class BVVPieceHandLine<Card::BVVCardViewKind, Card::BVVCardHand>;
template class BVVPieceHandActive<Card::BVVCardViewKind, Card::BVVCardHandLine>;
template class BVVPieceHandClick<Card::BVVCardViewKind, Card::BVVCardHandActive>;
// fanLayout is a free function template, so the class instantiations above do not cover it.
// BVVCardHandFan::placeCards calls it from the header with exactly this signature.
template BVVPieceHand<Card::BVVCardViewKind>::List fanLayout<Card::BVVCardViewKind>(
    BVVPieceHand<Card::BVVCardViewKind>&, const BVVPieceHand<Card::BVVCardViewKind>::List&, double);

} // namespace BV::Game::Cards
