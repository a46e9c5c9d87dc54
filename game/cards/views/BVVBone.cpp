/*
 * Builds a bone view from a template and paints it by switching named child nodes on and off; also
 * supplies the bone side of the piece view templates. Those reach a bone through BVVBoneViewKind,
 * which turns a family number into the matching setter and forwards moves, draws and set creation.
 * A view starts on its back without a model; once one is attached, setBone with a non-zero id
 * draws both halves from it. The sprite storage is looked up anew each time a face is painted, so
 * a repaint uses whichever storage is current then.
 */
#include "game/cards/views/BVVBone.h"

#include "game/cards/views/BVVBoneCollection.h"
#include "game/cards/views/BVVBoneDeck.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMBoneSet.h"

namespace BV::Game::Cards::Bone {

// ---- Kind

const char* BVVBoneViewKind::prefix(int32_t family, bool withSet)
{
    switch (family) {
    case HighlightedBlue:
        return "vcollectionHighlightedBlue_";
    case HighlightedRed:
        return "vcollectionHighlightedRed_";
    case HighlightedGreen:
        return "vcollectionHighlightedGreen_";
    default:
        break;
    }
    // The shared helper serves the card views too. Whatever it answers with null is taken as
    // Freezed, so a new family without a case above would get the Freezed name.
    auto shared = sharedFamilyPrefix<BVVBoneViewKind>(family, withSet);
    return shared ? shared : "vcollectionFreezed_";
}

void BVVBoneViewKind::apply(BVVBone& v, int32_t family, bool value)
{
    switch (family) {
    case HighlightedBlue:
        v.setHighlightedBlue(value);
        break;
    case HighlightedRed:
        v.setHighlightedRed(value);
        break;
    case HighlightedGreen:
        v.setHighlightedGreen(value);
        break;
    default:
        // Must split the families in the same way as prefix. While freezed is set, setBone returns
        // early and the picture stays as it is.
        if (!applySharedFamily<BVVBoneViewKind>(v, family, value))
            v.freezed = value;
        break;
    }
}

std::shared_ptr<BVMBoneSet> BVVBoneViewKind::emptySet()
{
    return BVMBoneSet::set();
}

void BVVBoneViewKind::moveView(const std::shared_ptr<IBVVBone>& view, const std::shared_ptr<IBVVBoneCollection>& from,
                               const std::shared_ptr<IBVVBoneCollection>& to, int32_t position, float delay)
{
    movePieceView<BVVBoneViewKind>(view, from, to, position, delay);
}

void BVVBoneViewKind::drawBack(BVVBone& v)
{
    v.setBone(0);
}

void BVVBoneViewKind::glowsOff(BVVBone& v)
{
    v.setHighlightedBlue(false);
    v.setHighlightedGreen(false);
    v.setHighlightedRed(false);
}

void BVVBoneViewKind::notifyDraw(BVVBoneDeck& deck, const std::shared_ptr<BVMBone>& bone)
{
    deck.onDrawBone(bone);
}

Platform::BVTemplatePtr BVVBoneViewKind::defaultPattern()
{
    // Null when the client has no storage; bone() turns a null pattern into no view.
    auto storage = BVVBoneSpriteStorage::current();
    return storage ? storage->templateOf(BVVBoneSpriteStorage::kBone) : nullptr;
}

// ---- Factory

std::shared_ptr<BVVBone> BVVBone::bone(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner)
{
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVBone>() : nullptr;
    // Null covers a missing pattern and a template root without a BVVBone. The test comes before
    // addChild, so a failed build leaves the owner untouched.
    if (!v)
        return nullptr;
    if (owner)
        owner->addChild(n);
    v->setOwner(owner);
    v->m_animationDuration = 0.7f;
    v->m_disclosed = true;
    v->setBone(0);
    v->m_templated = false;
    return v;
}

std::shared_ptr<BVVBone> BVVBone::bone(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                       const std::shared_ptr<BVMBone>& model)
{
    // This call has already drawn the back when the model is stored below, so the face appears
    // only at a later setBone with a non-zero id.
    auto v = bone(pattern, owner);
    if (v)
        v->m_model = model;
    return v;
}

void BVVBone::onStart()
{
    BVVPiece::onStart();
    if (auto n = node())
        n->setName("bone");
}

void BVVBone::setTemplated(bool templated)
{
    m_templated = templated;
    if (templated)
        setWhite();
}

// ---- Drawing

void BVVBone::setBone(int32_t id)
{
    auto n = node();
    if (freezed || !n)
        return;
    show("MainView", true);
    // Without a model only the back can be drawn, whatever the id.
    if (id == 0 || !m_model) {
        show("Art", true);
        show("ArtColor", true);
        show("BoneUp", false);
        show("BoneDown", false);
        return;
    }
    show("Art", false);
    show("ArtColor", false);
    show("BoneUp", true);
    show("BoneDown", true);
    // The halves come from the model; the id only chooses between back and face.
    const int32_t a = m_model->value1() - 1, b = m_model->value2() - 1;
    auto storage = BVVBoneSpriteStorage::current();
    // Model values run one above the pips: values 4 and 1 give pips 3 and 0, hence domino_3_0
    // above and domino_0_0 below. A value of 0 gives -1 and ends at the fallback.
    auto half = [&](int32_t pips, const std::string& name) -> Platform::BVSpritePtr {
        if (!storage)
            return nullptr;
        if (pips < 0 || pips > 6) {
            logErr("a bone half of " + std::to_string(pips) + " pips is no domino: a plain half is drawn");
            return storage->m_fallback;
        }
        return storage->sprite("bones", name);
    };
    if (auto img = image("BoneUp"))
        img->setSprite(half(a, "domino_" + std::to_string(a) + "_0"));
    if (auto img = image("BoneDown"))
        img->setSprite(half(b, "domino_0_" + std::to_string(b)));
    show("Lock", m_model->m_lock);
}

void BVVBone::markSlot(const char* marker)
{
    show(marker, true);
    // A slot shows neither face nor back, so both of the looks that setBone chooses between are
    // hidden, along with their parent.
    for (const char* part : {"MainView", "BoneUp", "BoneDown", "Art", "ArtColor", "Disable"})
        show(part, false);
}

} // namespace BV::Game::Cards::Bone
