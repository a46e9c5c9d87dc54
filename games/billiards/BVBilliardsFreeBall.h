#pragma once
// BVBilliardsFreeBall: the answer to a snooker free ball. The client has no control to nominate
// one, so an offer to the local player that allows a free ball is answered "no free ball"
// (free_ball = 0) 3 s later. Only offers to the local player are answered, each once; a new
// offer, or any turn of mine for the offer (the cue ball placed from hand, a stroke), cancels an
// answer still waiting: the offer stands until the service accepts that turn, and an answer
// sent meanwhile would reach the service as a second turn for one offer, which it refuses.

#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Game::Billiards {

class BVBilliardsFreeBall : public Common::BVObject {
public:
    static constexpr int64_t kDelayMs = 3000;

    // `myUserId` answers the signed-in user's id at the time of an offer (0: none).
    explicit BVBilliardsFreeBall(std::function<int32_t()> myUserId);

    bool onCreate() override;
    void onDestroy() override;

private:
    void onTurnOffer(const Common::BVEventPtr& e);
    void onAnswer(const Common::BVEventPtr& e);
    void onTurnSend(const Common::BVEventPtr& e);

    std::function<int32_t()> m_myUserId;
    std::string m_answerEvent;
};

} // namespace BV::Game::Billiards
