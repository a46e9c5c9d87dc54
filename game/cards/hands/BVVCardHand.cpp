#include "game/cards/hands/BVVCardHand.h"

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVPieceHandImpl.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

namespace BV::Game::Common {

template <>
struct BVVHandTraits<Card::BVVCardViewKind> {
    static constexpr const char* handPrefix = "placeCardsHand_";
    static constexpr const char* noPieces = "no cards";
    static constexpr const char* activeName = "BVVCardHandActive";
    static constexpr const char* slideLog = "New card in sequence began";
    static constexpr const char* rowKey = "m_nextCardInRowPosition";
    static constexpr int32_t capExtra = 46;
    static constexpr bool centredRows = false;
    static constexpr bool groupSuits = true;
    static int32_t suit(const Card::BVVCard& v) { return v.model() ? static_cast<int32_t>(v.model()->suit()) : 0; }
    // Inside the marker's rectangle.
    static bool onMarker(Platform::BVVector2 p, Platform::BVVector2 c, Platform::BVVector2 size)
    {
        return std::fabs(p.x - c.x) < size.x / 2.0f && std::fabs(p.y - c.y) < size.y / 2.0f;
    }
    // A swipe played the card: the touch is over.
    template <class H>
    static void played(H& hand)
    {
        hand.m_currentIsSelected = false;
        hand.m_current.reset();
        hand.m_interfaceState = 0;
    }
    // The click variant's selection: the card grows, and shrinks back when deselected.
    template <class H>
    static void select(H& hand, Card::BVVCard& v, bool on)
    {
        if (on) {
            v.scaleTo(1.46f, 1.47f, 0.35f, 0.0f, 3);
            return;
        }
        auto tmpl = hand.m_pieceTemplate.lock();
        const auto own = sizeOf(v.node());
        const auto want = tmpl ? sizeOf(tmpl) : own;
        if (own.x > 0.0f && own.y > 0.0f)
            v.scaleTo(want.x / own.x, want.y / own.y, 0.5f, 0.0f, 3);
    }
};

} // namespace BV::Game::Common

namespace BV::Game::Common::Card {

namespace {

BVVCardSpriteStorage* storage()
{
    return BVVCardSpriteStorage::current().get();
}

// The view from the role's template, its node held under `game` until it goes where it belongs.
template <class T>
std::shared_ptr<T> makeHand(const char* role, const Platform::BVNodePtr& game)
{
    auto pattern = handPattern(storage(), role, false);
    auto n = pattern ? pattern->build() : nullptr;
    if (n && game)
        game->addChild(n);
    return n ? n->component<T>() : nullptr;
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
    auto rect = seat && seat->parent() ? partOf(seat->parent(), templateName) : nullptr;
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" beside the seat");
    if (auto under = rect ? rect : game)
        under->addChild(h->node());
    h->link(model, game, seat, rect);
    if (rect) {
        const auto want = sizeOf(rect), own = sizeOf(h->node());
        if (own.x > 0.0f && own.y > 0.0f)
            h->scaleTo(want.x / own.x, want.y / own.y);
    }
    h->m_piecePattern = cardPattern();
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
    auto under = fanPlace.empty() ? seat : partOf(game, fanPlace);
    if (!under)
        under = seat ? seat : game;
    if (under)
        under->addChild(h->node());
    auto avatar = seat ? partOf(seat, "View - avatar") : nullptr;
    if (avatar) {
        const auto at = avatar->transform().anchoredPosition();
        h->moveTo(at.x, at.y);
    }
    h->link(model, game, seat, seat);
    h->m_pieceTemplate = fanSpot(game, seat);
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
    auto rect = partOf(game, templateName);
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" on the table");
    if (auto under = rect ? rect : game)
        under->addChild(h->node());
    h->link(model, game, seat, rect);
    h->m_piecePattern = cardPattern();
    h->m_swiping = true;
    h->m_dragging = false;
    h->m_straight = true;
    h->m_centerOffset = 0;
    h->m_nextCardInRowPosition = 6;
    h->applyOptions(options);
    for (const auto& [key, value] : options) {
        if (key == "m_swiping")
            h->m_swiping = value > 0;
        else if (key == "m_dragging")
            h->m_dragging = value > 0;
    }
    if (model && !model->pieces().empty())
        h->restore();
    h->activate(true);
    return h;
}

void BVVCardHandActive::destroy()
{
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
    if (game)
        game->addChild(h->node());
    auto rect = partOf(game, templateName);
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" on the table");
    if (rect)
        rect->addChild(h->node());
    h->link(model, game, seat, rect);
    h->m_piecePattern = cardPattern();
    h->m_swiping = false;
    h->m_dragging = false;
    h->m_straight = true;
    h->m_centerOffset = 0;
    h->m_nextCardInRowPosition = 6;
    h->applyOptions(options);
    for (const auto& [key, value] : options) {
        if (key == "m_swiping")
            h->m_swiping = value > 0;
        else if (key == "m_dragging")
            h->m_dragging = value > 0;
    }
    h->activate(false);
    if (model && !model->pieces().empty())
        h->restore();
    h->eventSign("/event/application/screen", &BVVCardHandActiveClick::onScreen);
    return h;
}

} // namespace BV::Game::Common::Card

namespace BV::Game::Common {

// The card hands' bodies, made here once.
template class BVVPieceHand<Card::BVVCardViewKind>;
template class BVVPieceHandLine<Card::BVVCardViewKind, Card::BVVCardHand>;
template class BVVPieceHandActive<Card::BVVCardViewKind, Card::BVVCardHandLine>;
template class BVVPieceHandClick<Card::BVVCardViewKind, Card::BVVCardHandActive>;
template BVVPieceHand<Card::BVVCardViewKind>::List fanLayout<Card::BVVCardViewKind>(
    BVVPieceHand<Card::BVVCardViewKind>&, const BVVPieceHand<Card::BVVCardViewKind>::List&, double);

} // namespace BV::Game::Common
