#pragma once
// BVVBilliardsPlace: what a billiards seat shows beside the shared badge: the ball icon (snooker:
// the ball on while this seat is offered the turn; pool: its group once chosen, the eight ball
// after seven of them), the snooker break or the pool group's pocketed count, and the foul of the
// seat's last turn for 6 s. Refreshed after each offer and each replay; quiet while a replay
// runs. The free-ball answer is the controller's (only for an offer to me, once).
// BVVBilliardsPlaceMy: the same on my own seat, with my seat's buttons.

#include "game/views/BVVGamePlace.h"
#include "games/billiards/BVMBilliardsPlace.h"

#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

template <class Base>
class BVVBilliardsSeat : public Base {
public:
    BVVBilliardsSeat() = default;

    void onCreate() override;
    void onDestroy() override;
    void update() override;
    void onUserUpdate() override { updateBilliardsPlace(); }

    void updateBilliardsPlace();
    void showMessage(const std::string& txt);
    void hideMessage();
    void scoreAndBallsSet();
    void showFault();

    void onTurnOffer(const Common::BVEventPtr& e);
    void onDrawHiStart(const Common::BVEventPtr& e);
    void onDrawHitEnd(const Common::BVEventPtr& e);

    BVMBilliardsPlace* seat() const;

    // ---- Template fields
    std::shared_ptr<Platform::BVImageGraphic> m_ball;
    // The group's pocketed balls, in the order they went down.
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_balls;
    std::shared_ptr<Platform::BVLabel> m_break;
    Platform::BVNodePtr m_messageObject;
    std::shared_ptr<Platform::BVLabel> m_message;

    BVDataPtr m_userTurnOffer;
    bool m_isDrawHit = false;
    double m_messageUntil = -1;
};

class BVVBilliardsPlace : public BVVBilliardsSeat<BVVGamePlace> {};
class BVVBilliardsPlaceMy : public BVVBilliardsSeat<BVVGamePlaceMy> {};

// The seat templates of a billiards table ("MY" mine, the others').
Platform::BVTemplatePtr billiardsSeatTemplate(const std::string& key);

// What the ball icon shows: the ball on in snooker (8: any colour), the group in pool (the
// eight ball after seven of it); nothing otherwise.
struct BVBallIcon {
    bool shown = false;
    std::string sprite;
    Platform::BVColor tint{1, 1, 1, 1};
};
BVBallIcon ballIcon(const std::string& handle, int32_t ballOn, bool solids, bool stripes, size_t pocketed);

// The seat's seven pictures of its group's pocketed balls: the solids' numbers in order (without
// solids the stripes'), 0 (no picture) for the rest; all 0 without a group or off a pool table.
inline constexpr size_t kPocketedPictures = 7;
std::vector<int32_t> pocketedPictures(const std::string& handle, const std::vector<int32_t>& solids,
                                      const std::vector<int32_t>& stripes);

} // namespace BV::Game::Billiards
