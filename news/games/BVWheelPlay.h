#pragma once
// BVWheelPlay: the wheel of fortune against its activity's script endpoints: the state (the
// sector texts), the one turn (the winning sector, chosen by the server) and the end report
// once the spin has been shown. The screen shows the wheel; this object holds no view.
//
// Main thread only. Replies reach it through the session's callbacks, which hold it weakly.

#include "core/BVObject.h"
#include "model/users/BVMBuy.h"
#include "news/games/BVVWheel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bonus {

class BVWheelPlay : public Common::BVObject {
public:
    enum class Reply { Info, Turn, End };
    using Changed = std::function<void(Reply reply, bool busy)>;

    BVWheelPlay(std::weak_ptr<BVSession> session, std::shared_ptr<Models::BVMBuy> buy, int32_t sectors = 8);

    bool infoSend();
    bool turnSend();
    bool endSend();
    void onInfoSend(const std::string& body);
    void onTurnSend(const std::string& body);
    void onEndSend(const std::string& body);
    // The spin button: off angle 0 only returns the wheel; else the turn request.
    bool rotateWheel();
    // One frame; at the end of a spin reports it (rotateWheelEnd).
    void frame(float dt);
    void rotateWheelEnd();

    std::string body(bool withGame) const;

    BVVWheel& wheel() { return m_wheel; }
    const std::vector<std::string>& labels() const { return m_labels; }
    const std::string& gameId() const { return m_gameId; }
    bool rotateEnabled() const { return m_rotateEnabled; }
    bool done() const { return m_done; }
    // The won sector's text, once the spin has ended.
    const std::string& wonText() const { return m_wonText; }

    Changed m_changed;

private:
    bool post(const std::string& url, const std::string& body, Reply reply);

    std::weak_ptr<BVSession> m_session;
    std::shared_ptr<Models::BVMBuy> m_buy;
    std::string m_gameId;
    std::string m_pathInfo, m_pathTurn, m_pathEnd;
    std::vector<std::string> m_labels;
    BVVWheel m_wheel;
    bool m_rotateEnabled = false;
    bool m_done = false;
    std::string m_wonText;
};

} // namespace BV::Modules::Bonus
