#pragma once
// BVLettersPlay: the word game against its activity's script endpoints: the game state
// request, the tries and their replies, applied to the board. The screen shows the board and
// forwards typing; this object holds no view.
//
// Main thread only. Replies reach it through the session's callbacks, which hold it weakly:
// a game that is gone is not called back.

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "model/users/BVMBuy.h"
#include "news/games/BVLettersBoard.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bonus {

class BVLettersPlay : public Common::BVObject {
public:
    enum class Reply { Info, Turn };
    // Runs after every reply was applied (busy false), and when a request goes (busy true).
    using Changed = std::function<void(Reply reply, bool busy)>;

    BVLettersPlay(std::weak_ptr<BVSession> session, std::shared_ptr<Models::BVMBuy> buy);

    bool infoSend();
    bool turnSend(const std::string& word);
    void onInfoSend(const std::string& body);
    void onTurnSend(const std::string& body);
    // The try of the current row, when it may be sent.
    bool pressCheck();

    // The JSON bodies, members in the endpoints' order.
    std::string infoBody() const;
    std::string turnBody(const std::string& word) const;

    BVLettersBoard& board() { return m_board; }
    const std::string& gameId() const { return m_gameId; }
    const std::shared_ptr<Models::BVMBuy>& reward() const { return m_reward; }
    bool rewardIsGame() const { return m_reward && m_reward->m_actionType == "minigame"; }
    // The exit or award button's text key.
    std::string endButton() const { return rewardIsGame() ? "letters.awardButton" : "letters.exitButton"; }
    // The screen the end button opens in place of this game, "" to step back; only a
    // registered bonus-game screen opens.
    std::string nextScreen() const;
    // Set when a "game_error" reply asks for the row shake.
    bool takeShake();
    const std::string& pathInfo() const { return m_pathInfo; }
    const std::string& pathTurn() const { return m_pathTurn; }
    const std::string& secret() const { return m_secret; }

    Changed m_changed;

private:
    bool post(const std::string& url, const std::string& body, Reply reply);

    std::weak_ptr<BVSession> m_session;
    std::shared_ptr<Models::BVMBuy> m_buy;
    std::shared_ptr<Models::BVMBuy> m_reward;
    std::string m_gameId;
    std::string m_pathInfo, m_pathTurn, m_pathEnd;
    std::string m_secret;
    bool m_shake = false;
    BVLettersBoard m_board;
};

} // namespace BV::Modules::Bonus
