#pragma once
// The check of a card or domino table in the window that no piece at rest lies over a piece of
// another pile: a card of the trick over the stock, a fan over the led card, the line under the
// stock. Pieces of one pile (a fan, the stock, a trick) overlap as they are laid; the trump card
// lies under the stock by design.

#include "game/cards/BVBoneViews.h"
#include "game/cards/BVCardViews.h"
#include "game/cards/BVMBone.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardTrump.h"
#include "game/cards/views/BVVBoneCollection.h"
#include "game/cards/views/BVVBoneDeck.h"
#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrump.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTween.h"
#include "tests/support/BVTableSpots.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace BV::Test {

// Each call counts only the pieces at rest: standing where they were at the call before, with
// no move, turn or scaling under way on the piece or up to its pile (a card in flight passes
// over others, and an eased flight's first frames move it less than half a point, so its place
// alone does not tell it has left; a flight that has stood still for kStalled calls in a row
// counts as rest). A line for each piece that covers a third or more of a piece of another pile
// drawn before it, empty when there is none.
class PiecesOverPieces {
public:
    std::string operator()(const Platform::BVNodePtr& root)
    {
        if (!root)
            return {};
        struct Piece {
            const void* pile;
            bool deck, trump;
            Platform::BVRect rect;
            std::string path;
        };
        std::vector<Piece> pieces; // in the order of drawing
        std::unordered_map<const Platform::BVNode*, Platform::BVRect> now;
        std::unordered_map<const Platform::BVNode*, int> stalled;
        std::function<void(const Platform::BVNodePtr&)> walk = [&](const Platform::BVNodePtr& n) {
            if (!n->activeSelf())
                return;
            const void* pile = nullptr;
            Platform::BVNodePtr holder;
            bool deck = false, trump = false, gap = true;
            auto card = n->component<Game::Cards::Card::IBVVCard>();
            auto bone = card ? nullptr : n->component<Game::Cards::Bone::IBVVBone>();
            if ((card && card->model()) || (bone && bone->model())) {
                // The pile is the collection view that lays the piece out (its node's nearest holder).
                holder = n->parent();
                while (holder && !holder->component<Game::Cards::Card::BVVCardCollection>() &&
                       !holder->component<Game::Cards::Bone::BVVBoneCollection>())
                    holder = holder->parent();
                if (!holder)
                    holder = n->parent();
                pile = holder.get();
                deck = holder && (holder->component<Game::Cards::Card::BVVCardDeck>() ||
                                  holder->component<Game::Cards::Bone::BVVBoneDeck>());
                trump = holder && holder->component<Game::Cards::Card::BVVCardTrump>();
                if (card) {
                    trump = trump || std::dynamic_pointer_cast<Game::Cards::Card::BVMCardTrump>(card->model());
                    gap = card->model()->isGap();
                } else {
                    gap = bone->model()->isGap();
                }
            }
            if (pile) {
                // A piece half faded out, or a placeholder, covers nothing; its children are its own.
                auto image = n->componentInChildren<Platform::BVImageGraphic>(false);
                if (!gap && image && !image->culled() && image->effectiveAlpha() >= 0.5f) {
                    const auto r = Platform::boundsOf(n->worldCorners());
                    now[n.get()] = r;
                    auto was = m_last.find(n.get());
                    if (was != m_last.end() && same(was->second, r)) {
                        // The calls in a row it has stood still in flight (none at rest): a
                        // flight that stays put call after call (a move begun anew every frame)
                        // holds the piece there all the same.
                        const int held = moving(n, holder) ? stalledWas(n.get()) + 1 : 0;
                        stalled[n.get()] = held;
                        if (held == 0 || held >= kStalled)
                            pieces.push_back({pile, deck, trump, r, n->path()});
                    }
                }
                return;
            }
            for (const auto& c : n->children())
                walk(c);
        };
        walk(root);
        m_last = std::move(now);
        m_stalled = std::move(stalled);
        auto area = [](const Platform::BVRect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); };
        std::string out;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const auto& under = pieces[i];
                const auto& over = pieces[j];
                if (under.pile == over.pile || (under.deck && over.trump) || (under.trump && over.deck))
                    continue;
                const auto& a = under.rect;
                const auto& b = over.rect;
                const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (w > 0.0f && h > 0.0f && w * h >= area(a) / 3.0f) {
                    out += over.path + " " + TableSpots::text(b) + " over " + under.path + " " + TableSpots::text(a) +
                           "\n";
                    break;
                }
            }
        return out;
    }

private:
    // Calls in a row that a piece in flight stood still, after which it counts as at rest: far
    // more than an eased flight's first frames, far fewer than a second of frames.
    static constexpr int kStalled = 30;
    std::unordered_map<const Platform::BVNode*, Platform::BVRect> m_last;
    std::unordered_map<const Platform::BVNode*, int> m_stalled;
    int stalledWas(const Platform::BVNode* n) const
    {
        auto it = m_stalled.find(n);
        return it == m_stalled.end() ? 0 : it->second;
    }
    // A tween under way (or waiting out its delay) on the piece or a node up to its pile.
    static bool moving(const Platform::BVNodePtr& piece, const Platform::BVNodePtr& pile)
    {
        using Kind = Platform::BVTween::Kind;
        for (auto n = piece; n; n = n->parent()) {
            for (auto kind : {Kind::Position, Kind::Rotation, Kind::Scale})
                if (auto t = Platform::BVTween::of(n, kind); t && t->isEnabled() && t->isRunning())
                    return true;
            if (n == pile)
                break;
        }
        return false;
    }
    static bool same(const Platform::BVRect& a, const Platform::BVRect& b)
    {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
               std::fabs(a.height - b.height) < 0.5f;
    }
};

} // namespace BV::Test
