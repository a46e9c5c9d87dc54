#pragma once
// The small panels of the roulette table: the balance, the info line (the own stake, the wait
// for the spin, the drawn number with the own stake and win), the limits button with its limits
// table, and the bet timer, which counts down the betting time of a spin. Created by the table
// view with the table model as context (the balance without one); they listen to the bus and
// read the model, and write nothing to it. Main thread only.

#include "games/roulette/BVMRouletteDescription.h"

#include "game/casino/BVVCasinoTimer.h"
#include "ui/view/BVVObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}
namespace BV::Game {
class BVVGamePlace;
}

namespace BV::Game::Roulette {

class BVMRoulette;
class BVMRoulettePlace;

// The session balance, shown whenever the table says it may have changed.
class BVVRouletteBalance : public Views::BVVObject {
public:
    BVVRouletteBalance() : BVVObject("BVVRouletteBalance") {}
    std::shared_ptr<Platform::BVLabel> m_txtBalance;
    void onCreate() override;
    void onRetire() override;
    void onBalanceGame(const Common::BVEventPtr& e);
};

class BVVRouletteInfo : public Views::BVVObject {
public:
    // Game seconds after the win display before the call to bet (three times real time).
    static constexpr double kMakeYourBetSeconds = 15.0;

    BVVRouletteInfo() : BVVObject("BVVRouletteInfo") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    std::weak_ptr<BVMRoulette> m_model;
    BVMRouletteDescriptionPtr m_desc;
    // The own stake last shown, in chip units.
    int32_t m_lasBet = 0;

    void onStart() override;
    void onCreate() override;
    void onRetire() override;
    void onChangeState(const Common::BVEventPtr& e);
    void onWheelStop(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);
    void onTurnMakeSpin(const Common::BVEventPtr& e);
    void onStakeAddMy(const Common::BVEventPtr& e);
    void onStakesDelAll(const Common::BVEventPtr& e);
    void onStakeDel(const Common::BVEventPtr& e);
    void makeYourBet();
    // A watcher has no stake to tell: the panel goes quiet and hides.
    void clearAndHide();
    std::string text() const;

private:
    BVMRoulettePlace* mySeat() const;
    // S(x): x chip units in money, two decimals.
    std::string money(int64_t units) const;
    std::string betLine(int32_t units) const;
    void setText(const std::string& text);
    void unsignAll();
};

class BVVRouletteMinMaxTable;

// The limits button: the table's least and largest stake; a press shows or hides the table.
class BVVRouletteMinMax : public Views::BVVObject {
public:
    BVVRouletteMinMax() : BVVObject("BVVRouletteMinMax") {}
    std::shared_ptr<Platform::BVLabel> m_min, m_max;
    std::shared_ptr<BVVRouletteMinMaxTable> m_minMaxTable;
    std::weak_ptr<BVMRoulette> m_model;
    BVMRouletteDescriptionPtr m_desc;
    void onCreate() override;
    void onClick();
};

// The limits of the kinds of bet the board offers, one line per kind: the least and the largest
// stake the layout allows a seat on one such position.
class BVVRouletteMinMaxTable : public Views::BVVObject {
public:
    // The kinds, as the layout's position codes start, with their caption keys.
    struct Row {
        const char* code;
        const char* key;
    };
    static constexpr std::array<Row, 6> kRows{{{"n", "roulette.game.limits_number"},
                                               {"column", "roulette.game.limits_column"},
                                               {"dozen", "roulette.game.limits_dozen"},
                                               {"red", "roulette.game.limits_colour"},
                                               {"even", "roulette.game.limits_parity"},
                                               {"low", "roulette.game.limits_half"}}};

    BVVRouletteMinMaxTable() : BVVObject("BVVRouletteMinMaxTable") {}
    std::shared_ptr<Platform::BVLabel> m_captions, m_min, m_max;
    std::weak_ptr<BVMRoulette> m_model;
    BVMRouletteDescriptionPtr m_desc;
    void onCreate() override;
};

class BVVRouletteTimer : public Casino::BVVCasinoTimer {
public:
    static constexpr int64_t kTickMs = 1000;

    BVVRouletteTimer() : BVVCasinoTimer("BVVRouletteTimer") {}
    std::weak_ptr<BVMRoulette> m_model;
    int32_t m_timeBet = 0;
    int32_t m_timeCurrent = 0;

    void onAwake() override;
    void onCreate() override;
    void onRetire() override;
    void onUpdateTimer(const Common::BVEventPtr& e);
    void setTime(const Common::BVEventPtr& e);

private:
    std::string tickName() const { return uniqueEvent("tick"); }
    bool m_running = false;
};

// Another player's seat: a chip in that seat's colour beside its badge with the seat's stake of
// the round (no amount where the table hides bets, none without a stake); no chip on my seat or
// an empty one.
class BVVRoulettePlace : public Views::BVVObject {
public:
    BVVRoulettePlace() : BVVObject("BVVRoulettePlace") {}
    std::weak_ptr<BVMRoulette> m_model;
    // The seat's view; its model is read at each update (a player's arrival replaces it).
    std::weak_ptr<Game::BVVGamePlace> m_seat;
    // The chip (the node this component sits on: held weakly, or the two would keep each other),
    // and its label.
    std::weak_ptr<Platform::BVNode> m_chipForDefineColor;
    std::shared_ptr<Platform::BVLabel> m_txt;

    void onCreate() override;
    void onRetire() override;
    void onStakes(const Common::BVEventPtr& e);
    void updateBetOnChip();
    std::string text() const;
};

} // namespace BV::Game::Roulette
