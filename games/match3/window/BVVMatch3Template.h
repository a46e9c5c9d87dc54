#pragma once
// BVVMatch3Template: the game view of a match-3 table. It has a single seat (the slot tables'
// one-seat layout); when the user takes the seat it opens the match-3 window under itself
// (the window keeps between the host window's bars) and hides the lobby bar. The window goes
// with it.

#include "game/views/BVVGame.h"

#include <memory>

namespace BV::Game::Match3 {

class BVWMatch3;
class IBVAMatch3;

class BVVMatch3Template : public BVVGame {
public:
    static constexpr const char* templateName = "match3/table";

    BVVMatch3Template() : BVVGame("BVVMatch3Template") {}

    static Platform::BVTemplatePtr registerTemplate();
    // The table's layout for its one seat.
    static void onePlaceLayout(BVVGame& view);

    void onEnterAsPlayer() override;
    void onDestroy() override;

    IBVAMatch3* controller() const;
    std::weak_ptr<Common::BVObject> controllerLife() const;
    const std::shared_ptr<BVWMatch3>& window() const { return m_match3; }

    std::shared_ptr<BVWMatch3> m_match3;
    // The web layout is never used; the one window template serves every device.
    Platform::BVTemplatePtr m_prefabMatch3Web;
    Platform::BVTemplatePtr m_prefabMatch3Mobile;
};

} // namespace BV::Game::Match3
