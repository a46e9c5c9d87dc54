/*
 * Opens a machine with a bonus built under it and gives tests short readers for what that bonus
 * shows, plays and reports. openWith() comes first, since it creates the desk that oneShots()
 * reads; init() then opens the bonus by id and the inherited offers and results drive it.
 */
#pragma once
// The board bonuses inside a machine: the machine with its sound desk, the bonus opened by the
// init event, the sounds it played and the turn records it sent.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <functional>
#include <string>

namespace BV::Test::SlotGames {

struct SlotBoardFixture : SlotGamesFixture {
    void openWith(const std::string& handle, std::function<void(BVWSlot&)> build)
    {
        open(handle, [this, build](BVWSlot& s) {
            // Must come first: it creates `desk`, which the loop below fills and the bonus made by
            // `build` finds already in place.
            realSounds(s);
            for (const char* n : {"bonus_loop", "bonus_loop_super", "bonus_turn_super", "bonus_attempt_win_super",
                                  "bonus_attempt_empty_super", "bonus_win_super", "bonus_win", "bonus_attempt",
                                  "bonus_lose", "bonus_end", "bonus_shoot", "bonus_shoot_target", "bonus_shoot_miss"})
                desk->clips[n] = Platform::BVAudioClip::make(n, 1.0f);
            build(s);
        });
    }
    void init(int id) { server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(id)); }
    // One-shot clips played since the last call.
    std::vector<std::string> oneShots()
    {
        // Returns only the tail of the desk's list: with 3 clips seen and 5 played, it gives the
        // last two and remembers 5. Reading uses them up, so a second call at once is empty. The
        // min() keeps the start inside the list should it ever be shorter than the remembered
        // count.
        const auto& played = desk->desk()->m_main.played;
        std::vector<std::string> out(played.begin() + static_cast<std::ptrdiff_t>(std::min(seenCalls, played.size())), played.end());
        seenCalls = played.size();
        return out;
    }
    size_t seenCalls = 0;
    static bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
    // Looks at the node's own switch, so a button under a hidden parent still counts as shown.
    static bool shown(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b->node()->activeSelf(); }
    static bool lit(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b->m_highlight->isEnabled(); }
    // Reads the red channel alone, which tells the shade only while the tint is a neutral grey.
    static float grey(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b->m_image->color().r; }
    // A missing label reads as empty text here, while shownLabel() needs a real one.
    static std::string text(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : ""; }
    static bool shownLabel(const std::shared_ptr<Platform::BVLabel>& l) { return l->node()->activeSelf(); }
    int ends() const { return rec->count(BVES::eBonusEnd); }
};

} // namespace BV::Test::SlotGames
