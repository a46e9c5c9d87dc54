/*
 * Builds the domino hand views and supplies what the shared piece-hand templates need to work on
 * bones. The traits at the top answer the templates' questions about names, touch areas and
 * selection, and the instantiations at the end produce the template bodies for bones. Between them
 * the factories create a hand for its role, mount it on model, game and seat, give it the bone
 * pattern and restore it when the model already holds pieces. fitSpot resizes the spot from which
 * the active hand takes its bone size, and runs before each of that hand's layouts.
 */
#include "game/cards/hands/BVVBoneHand.h"

#include "game/cards/hands/BVVPieceHandImpl.h"

#include "game/cards/views/BVVBoneSpriteStorage.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Cards {

// This specialisation has to stand before the instantiations at the end, because the templates
// read these constants and hooks at compile time.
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
    // Bones are not grouped by suit, so one value serves for every bone and groupSuits stays off.
    static int32_t suit(const Bone::BVVBone&) { return 0; }
    // A square of the marker's height around its centre: a marker lying across still takes
    // the bone within half its unturned length.
    static bool onMarker(Platform::BVVector2 p, Platform::BVVector2 c, Platform::BVVector2 size)
    {
        // For a marker of 40 by 80 half is 40, so a point 35 to the side of the centre counts
        // although the marker itself reaches only 20. A point exactly 40 away does not count.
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

} // namespace BV::Game::Cards

namespace BV::Game::Cards::Bone {

namespace {

// The pointer owns nothing and is null when there is no current storage. Use it at once rather
// than keep it, since it lasts only as long as the storage does.
BVVBoneSpriteStorage* storage()
{
    return BVVBoneSpriteStorage::current().get();
}

template <class T>
std::shared_ptr<T> makeHand(const char* role, const Platform::BVNodePtr& game)
{
    return makePieceHand<T>(storage(), role, true, game);
}

// Null without a storage; the factories still return a hand then, one whose pattern is null.
Platform::BVTemplatePtr bonePattern()
{
    auto s = storage();
    return s ? s->templateOf(BVVBoneSpriteStorage::kBone) : nullptr;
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
    mountLine(*h, model, game, seat, templateName);
    // Pattern and options go in before restore, so that restore already works on a configured
    // hand.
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
    mountFan(*h, model, game, seat, fanPlace);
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
    mountActive(*h, model, game, seat, templateName, bonePattern(), options, true);
    if (model && !model->pieces().empty())
        h->restore();
    // Here activation follows the restore, while the click variant below activates first; keep
    // this in mind when sharing steps between the two factories.
    h->activate(true);
    return h;
}

// For a look of 40 by 80 in an area 400 wide and high enough, 10 bones give (400 - 36) / 10 =
// 36.4, so the spot becomes 36 by 72. With 18 bones the share is 18.4, the lower limit of 20 wins,
// and the row needs more than the area's width.
void BVVBoneHandLine::fitSpot(int32_t n)
{
    auto spot = m_pieceTemplate.lock();
    auto area = m_view.lock();
    if (!spot || !area || n < 1)
        return;
    // The look's size is taken once, before the spot is first changed. Measured again on later
    // calls, the spot could only shrink and would not grow back when bones leave the hand.
    if (m_lookSize.x <= 0.0f || m_lookSize.y <= 0.0f)
        m_lookSize = spot->transform().sizeDelta();
    const float narrow0 = std::min(m_lookSize.x, m_lookSize.y), length0 = std::max(m_lookSize.x, m_lookSize.y);
    if (narrow0 <= 0.0f)
        return;
    const float W = static_cast<float>(widthOf(area)), H = static_cast<float>(heightOf(area));
    const int32_t perRow = std::min(n, HandMaxBonesInRow);
    float narrow = std::min(narrow0, (W - kBoneGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow));
    // The bone's length must also fit the height: an area 50 high limits a 40 by 80 look to a
    // width of 25.
    if (H > 0.0f)
        narrow = std::min(narrow, H * narrow0 / length0);
    // The half-size limit is applied last and so overrides both the width and the height limit.
    narrow = std::floor(std::max(narrow, narrow0 / 2.0f));
    const float length = std::floor(narrow * length0 / narrow0);
    // The spot keeps the orientation of the look, whichever side is the longer.
    const bool upright = m_lookSize.y >= m_lookSize.x;
    const Platform::BVVector2 want = upright ? Platform::BVVector2{narrow, length} : Platform::BVVector2{length, narrow};
    if (spot->transform().sizeDelta().x != want.x || spot->transform().sizeDelta().y != want.y)
        spot->transform().setSizeDelta(want);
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
    mountActive(*h, model, game, seat, templateName, bonePattern(), options, false);
    h->activate(false);
    if (model && !model->pieces().empty())
        h->restore();
    return h;
}

} // namespace BV::Game::Cards::Bone

namespace BV::Game::Cards {

// The bone hands' bodies, made here once.
template class BVVPieceHand<Bone::BVVBoneViewKind>;
template class BVVPieceHandLine<Bone::BVVBoneViewKind, Bone::BVVBoneHand>;
template class BVVPieceHandActive<Bone::BVVBoneViewKind, Bone::BVVBoneHandLine>;
template class BVVPieceHandClick<Bone::BVVBoneViewKind, Bone::BVVBoneHandActive>;
// The class instantiations above do not cover a free function template, so this one is named
// separately; BVVBoneHandFan::placeBones calls it from the header.
template BVVPieceHand<Bone::BVVBoneViewKind>::List fanLayout<Bone::BVVBoneViewKind>(
    BVVPieceHand<Bone::BVVBoneViewKind>&, const BVVPieceHand<Bone::BVVBoneViewKind>::List&, double);

} // namespace BV::Game::Cards
