/*
 * Builds the domino node trees in code and publishes them, with the sprites of the halves, as the
 * client's current storage. standard() fills a new storage component and then calls create(),
 * which records it in a slot of the current runtime; the bone and stock views fetch it from there
 * through current(). The slot holds a weak pointer and so keeps no storage alive by itself. The
 * child names given here are the strings by which the views show and hide their parts, so both
 * sides must change together.
 */
#include "game/cards/views/BVVBoneSpriteStorage.h"

#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVBoneDeck.h"

#include "core/BVRuntime.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Cards::Bone {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

struct CurrentBoneStorage {
    std::weak_ptr<BVVBoneSpriteStorage> storage;
};

// The bone's size is the face picture's.
BVVector2 boneSize()
{
    // Needs bone_face in the kit: its rectangle sets the size of the bone, of its halves and of
    // the backs in the stock.
    const auto s = Kit::sprite("bone_face");
    return {s->rect.width, s->rect.height};
}

BVNodePtr boneTemplate()
{
    const BVVector2 size = boneSize();
    auto root = Platform::BVNode::make("bone");
    Kit::place(root, {0.5f, 0.5f}, size);
    root->addComponent<BVVBone>();
    auto shade = root->addChild("Shade");
    Kit::fill(shade, 0.0f, -Style::gap / 2.0f, 0.0f, Style::gap / 2.0f);
    Kit::image(shade, "card_shade");
    const float out = Style::gap / 2.0f;
    struct Glow {
        const char* name;
        Platform::BVColor tint;
    };
    for (const Glow& g : {Glow{"ShineBlue", Style::primary}, Glow{"ShineRed", Style::danger},
                          Glow{"ShineGreen", Style::success}}) {
        auto n = root->addChild(g.name);
        Kit::fill(n, -out, -out, -out, -out);
        Kit::image(n, "bone_glow", g.tint);
        // Dark until the glow setter of that colour turns it on.
        n->setActive(false);
    }
    auto main = root->addChild("MainView");
    Kit::fill(main);
    Kit::image(main, "bone_face");
    // Each half has the full width and half the height, so the two together cover the face. Both
    // start active; the factory's setBone(0) hides them.
    auto up = main->addChild("BoneUp");
    Kit::place(up, {0.5f, 1.0f}, {size.x, size.y / 2.0f});
    Kit::image(up, "bone_half_0");
    auto down = main->addChild("BoneDown");
    Kit::place(down, {0.5f, 0.0f}, {size.x, size.y / 2.0f});
    Kit::image(down, "bone_half_0");
    auto art = main->addChild("Art");
    Kit::fill(art);
    Kit::image(art, "bone_back");
    auto artColor = main->addChild("ArtColor");
    Kit::fill(artColor, Style::gap / 2.0f, Style::gap / 2.0f, Style::gap / 2.0f, Style::gap / 2.0f);
    Kit::image(artColor, "bone_place", Style::textMuted);
    auto lock = root->addChild("Lock");
    Kit::place(lock, {0.5f, 0.5f}, {size.x * 0.6f, size.x * 0.6f});
    Kit::image(lock, Style::Sprite::iconLock, Style::textOnField);
    // Hidden until setBone draws a face whose model has m_lock set.
    lock->setActive(false);
    auto disable = root->addChild("Disable");
    Kit::fill(disable);
    Kit::image(disable, "card_disable", Style::scrim);
    disable->setActive(false);
    // The two markers differ only in name and tint; markSlot finds them by name.
    for (auto [name, tint] : {std::pair{"PlaceYellow", Style::gold}, std::pair{"PlaceWhite", Style::text}}) {
        auto n = root->addChild(name);
        Kit::fill(n);
        Kit::image(n, "bone_place", tint);
        n->setActive(false);
    }
    return root;
}

BVNodePtr deckTemplate()
{
    const BVVector2 size = boneSize();
    auto root = Platform::BVNode::make("deck");
    Kit::place(root, {0.5f, 0.5f}, size);
    root->addComponent<BVVBoneDeck>();
    // Each look a small pile of backs, a little more each from "Widow1" up; "Widow" is the full yard.
    const std::pair<const char*, int> looks[] = {{"Widow", 7}, {"Widow1", 1}, {"Widow2", 2}, {"Widow3", 3},
                                                 {"Widow4", 4}, {"Widow5", 5}};
    for (auto [name, backs] : looks) {
        auto look = root->addChild(name);
        Kit::fill(look);
        for (int i = 0; i < backs; ++i) {
            auto b = look->addChild("Back");
            // Each back is shifted a twelfth of the width from the one before, so the last of the
            // seven in "Widow" lies 6/12, half a bone, away from the first.
            Kit::place(b, {0.5f, 0.5f}, size, {static_cast<float>(i) * size.x / 12.0f, 0.0f});
            Kit::image(b, "bone_back");
        }
        // All looks start hidden; stateChange shows the one that fits the count, or none for an
        // empty stock.
        look->setActive(false);
    }
    return root;
}

} // namespace

void BVVBoneSpriteStorage::create()
{
    BVAssetPack::create();
    auto& slot = *BV::Common::BVRuntime::current().slotOr<CurrentBoneStorage>(
        [] { return std::make_shared<CurrentBoneStorage>(); });
    slot.storage = std::dynamic_pointer_cast<BVVBoneSpriteStorage>(self());
}

std::shared_ptr<BVVBoneSpriteStorage> BVVBoneSpriteStorage::current()
{
    // A lookup makes no slot. Before the first create() there is none, and once the storage is
    // gone the weak pointer locks to null; callers must test for both.
    auto slot = BV::Common::BVRuntime::current().slot<CurrentBoneStorage>();
    return slot ? slot->storage.lock() : nullptr;
}

BVNodePtr BVVBoneSpriteStorage::standard()
{
    auto node = Platform::BVNode::make("BoneSprites");
    auto s = node->addComponent<BVVBoneSpriteStorage>();
    s->m_isDefaultPack = true;
    s->m_fallback = Kit::sprite("bone_half_0");
    auto& halves = s->m_pictures["bones"];
    for (int pips = 0; pips <= 6; ++pips) {
        const std::string picture = "bone_half_" + std::to_string(pips);
        // The upper and the lower name share one picture: 3 pips give domino_3_0 here and
        // domino_0_3 below, both for bone_half_3.
        halves.emplace_back("domino_" + std::to_string(pips) + "_0", picture);
        // For 0 pips both names are domino_0_0, so the second is skipped and the loop adds 13
        // entries, not 14.
        if (pips != 0)
            halves.emplace_back("domino_0_" + std::to_string(pips), picture);
    }
    s->m_templates[kBone] = Platform::BVTemplate::make("BVVBone", boneTemplate);
    s->m_templates[kDeck] = Platform::BVTemplate::make("BVVBoneDeck", deckTemplate);
    // Comes last, so that the storage is already filled when current() begins to return it.
    s->create();
    return node;
}

} // namespace BV::Game::Cards::Bone
