#include "game/cards/hands/BVVBoneHand.h"

#include "game/cards/hands/BVVPieceHandImpl.h"

#include "game/cards/views/BVVBoneSpriteStorage.h"

namespace BV::Game::Common {

template <>
struct BVVHandTraits<Bone::BVVBoneViewKind> {
    static constexpr const char* handPrefix = "placeBonesHand_";
    static constexpr const char* noPieces = "no bones";
    static constexpr const char* activeName = "BVVBoneHandActive";
    static constexpr const char* slideLog = "New bone in sequence began";
    static constexpr const char* rowKey = "m_nextBoneInRowPosition";
    static constexpr int32_t capExtra = 25;
    static constexpr bool centredRows = true;
    static constexpr bool groupSuits = false;
    static int32_t suit(const Bone::BVVBone&) { return 0; }
    // A square of the marker's height around its centre: a marker lying across still takes
    // the bone within half its unturned length.
    static bool onMarker(Platform::BVVector2 p, Platform::BVVector2 c, Platform::BVVector2 size)
    {
        const float half = std::max(size.x, size.y) / 2.0f;
        return std::fabs(p.x - c.x) < half && std::fabs(p.y - c.y) < half;
    }
    // A swipe played the bone: only the bone is forgotten.
    template <class H>
    static void played(H& hand)
    {
        hand.m_current.reset();
    }
    // The click variant marks the selection with the blue glow; nothing is scaled.
    template <class H>
    static void select(H&, Bone::BVVBone& v, bool on)
    {
        v.setHighlightedBlue(on);
    }
};

} // namespace BV::Game::Common

namespace BV::Game::Common::Bone {

namespace {

BVVBoneSpriteStorage* storage()
{
    return BVVBoneSpriteStorage::current().get();
}

// The view from the role's template, its node held under `game` until it goes where it belongs.
template <class T>
std::shared_ptr<T> makeHand(const char* role, const Platform::BVNodePtr& game)
{
    auto pattern = handPattern(storage(), role, true);
    auto n = pattern ? pattern->build() : nullptr;
    if (n && game)
        game->addChild(n);
    return n ? n->component<T>() : nullptr;
}

Platform::BVTemplatePtr bonePattern()
{
    auto s = storage();
    return s ? s->templateOf(BVVBoneSpriteStorage::kBone) : nullptr;
}

template <class T>
void interactive(const std::shared_ptr<T>& h, const BVVLayoutOptions& options, bool swipeDefaults)
{
    h->m_piecePattern = bonePattern();
    h->m_swiping = swipeDefaults;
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
}

} // namespace

std::shared_ptr<BVVBoneHandLine> BVVBoneHandLine::hand(const std::shared_ptr<BVMBoneHand>& model,
                                                       const Platform::BVNodePtr& game,
                                                       const Platform::BVNodePtr& seat,
                                                       const std::string& templateName,
                                                       const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVBoneHandLine>(HandRole::line, game);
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
    h->m_piecePattern = bonePattern();
    h->applyOptions(options);
    if (model && !model->pieces().empty())
        h->restore();
    // The line hand takes no touches: it has no receiver among the table's.
    return h;
}

std::shared_ptr<BVVBoneHandFan> BVVBoneHandFan::handFan(const std::shared_ptr<BVMBoneHand>& model,
                                                       const Platform::BVNodePtr& game,
                                                       const Platform::BVNodePtr& seat, const std::string& fanPlace)
{
    auto h = makeHand<BVVBoneHandFan>(HandRole::fan, game);
    if (!h)
        return nullptr;
    auto under = fanPlace.empty() ? seat : partOf(game, fanPlace);
    if (!under)
        under = seat ? seat : game;
    if (under)
        under->addChild(h->node());
    if (auto avatar = seat ? partOf(seat, "View - avatar") : nullptr) {
        const auto at = avatar->transform().anchoredPosition();
        h->moveTo(at.x, at.y);
    }
    h->link(model, game, seat, seat);
    h->m_pieceTemplate = fanSpot(game, seat);
    h->m_piecePattern = bonePattern();
    if (model && !model->pieces().empty())
        h->restore();
    return h;
}

std::shared_ptr<BVVBoneHandActive> BVVBoneHandActive::handActive(const std::shared_ptr<BVMBoneHand>& model,
                                                                 const Platform::BVNodePtr& game,
                                                                 const Platform::BVNodePtr& seat,
                                                                 const std::string& templateName,
                                                                 const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVBoneHandActive>(HandRole::active, game);
    if (!h)
        return nullptr;
    auto rect = partOf(game, templateName);
    if (!rect)
        h->logErr("no rectangle \"" + templateName + "\" on the table");
    if (auto under = rect ? rect : game)
        under->addChild(h->node());
    h->link(model, game, seat, rect);
    interactive(h, options, true);
    if (model && !model->pieces().empty())
        h->restore();
    h->activate(true);
    return h;
}

void BVVBoneHandActive::destroy()
{
    deactivate();
    BVVBoneHandLine::destroy();
}

std::shared_ptr<BVVBoneHandActiveClick> BVVBoneHandActiveClick::handActive(
    const std::shared_ptr<BVMBoneHand>& model, const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
    const std::string& templateName, const BVVLayoutOptions& options)
{
    auto h = makeHand<BVVBoneHandActiveClick>(HandRole::activeClick, game);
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
    interactive(h, options, false);
    h->activate(false);
    if (model && !model->pieces().empty())
        h->restore();
    return h;
}

} // namespace BV::Game::Common::Bone

namespace BV::Game::Common {

// The bone hands' bodies, made here once.
template class BVVPieceHand<Bone::BVVBoneViewKind>;
template class BVVPieceHandLine<Bone::BVVBoneViewKind, Bone::BVVBoneHand>;
template class BVVPieceHandActive<Bone::BVVBoneViewKind, Bone::BVVBoneHandLine>;
template class BVVPieceHandClick<Bone::BVVBoneViewKind, Bone::BVVBoneHandActive>;
template BVVPieceHand<Bone::BVVBoneViewKind>::List fanLayout<Bone::BVVBoneViewKind>(
    BVVPieceHand<Bone::BVVBoneViewKind>&, const BVVPieceHand<Bone::BVVBoneViewKind>::List&, double);

} // namespace BV::Game::Common
