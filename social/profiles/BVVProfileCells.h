#pragma once
// The rows of the statistics and history tabs: one game's totals (BVVStatCell), the totals
// against one opponent (BVVGameStatCell), one played game (BVVHistoryCell, which fills in its
// players as their nicks arrive) and the totals against one opponent summed from the history
// (BVVHistoryAltCell). The tab makes them from row templates and destroys them when it rebuilds;
// a row references its record, the user model owns it. Main thread only.

#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserStat.h"
#include "platform/scene/BVGraphics.h"
#include "social/profiles/BVProfileRules.h"
#include "ui/view/BVVObject.h"

#include <memory>

namespace BV::Social {
class BVVUser;
}

namespace BV::Social::Profiles {

class BVVStatCell : public Views::BVVObject {
public:
    BVVStatCell() : BVVObject("BVVStatCell") {}
    void setStat(const Models::BVMUserStatPtr& stat, int32_t index);
    void onRetire() override;

    Models::BVMUserStatPtr m_stat;
    std::shared_ptr<Platform::BVImageGraphic> m_back, m_game;
    std::shared_ptr<Platform::BVLabel> m_name, m_win, m_draw, m_lose, m_rate;
    const BVProfileGames* games = nullptr; // the content's, which outlives its rows
};

class BVVGameStatCell : public Views::BVVObject {
public:
    BVVGameStatCell() : BVVObject("BVVGameStatCell") {}
    void setStat(const Models::BVMUserGameStatPtr& stat, int32_t index, int32_t gameId);
    void onRetire() override;

    Models::BVMUserGameStatPtr m_stat;
    Models::BVMUserGameStatElementPtr m_statGame;
    std::shared_ptr<Platform::BVImageGraphic> m_back;
    std::shared_ptr<BVVUser> m_user;
    std::shared_ptr<Platform::BVLabel> m_place, m_win, m_lose, m_power, m_games, m_rate;
};

class BVVHistoryCell : public Views::BVVObject {
public:
    BVVHistoryCell() : BVVObject("BVVHistoryCell") {}
    void setHistory(const Models::BVMUserGamePtr& game, int32_t index);
    void onUsers(const Common::BVEventPtr& e);
    void onStart() override;
    void onRetire() override;

    Models::BVMUserGamePtr m_history;
    std::shared_ptr<Platform::BVImageGraphic> m_back, m_game;
    std::shared_ptr<Platform::BVLabel> m_name, m_date, m_time, m_bet, m_win, m_rate, m_rateWin, m_players;
    const BVProfileGames* games = nullptr; // the content's, which outlives its rows
    // The texts as marked up (bold parts in "<b>"), what the labels show is their plain form.
    std::string m_winText, m_rateWinText, m_playersText;
};

class BVVHistoryAltCell : public Views::BVVObject {
public:
    BVVHistoryAltCell() : BVVObject("BVVHistoryAltCell") {}
    void setStat(const Models::BVMUserHistoryAltPtr& stat, int32_t index);
    void onRetire() override;

    Models::BVMUserHistoryAltPtr m_stat;
    std::shared_ptr<Platform::BVImageGraphic> m_back;
    std::shared_ptr<BVVUser> m_user;
    std::shared_ptr<Platform::BVLabel> m_place, m_profit, m_win, m_draw, m_lose, m_rate;
};

// The game icon of a row: "ui_game_icon_small_" + id of "gameicon", opaque; none: cleared and
// transparent. Returns whether the sprite exists.
bool gameIcon(const std::shared_ptr<Platform::BVImageGraphic>& image, int32_t gameId);

} // namespace BV::Social::Profiles
