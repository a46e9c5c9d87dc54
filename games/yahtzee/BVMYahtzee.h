#pragma once
// BVMYahtzee: the model of a Yahtzee table: the thirteen categories in table order, the seats
// (BVMYahtzeePlace, and BVMYahtzeePlaceMy for the signed-in user's) and the main server's
// context. The seats hold what the game node last reported; the client scores nothing. The
// controller (BVAYahtzee) fills the seats and tells the views through the game's events.
// Main thread only.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Yahtzee {

class BVMYahtzee : public BVMGame {
public:
    // The category names: the node's wire values and the suffixes of the row titles.
    static constexpr std::array<std::string_view, 13> COMBINATIONS = {
        "aces", "twos", "threes", "fours", "fives", "sixes", "three",
        "four", "fullhouse", "smallstraight", "largestraight", "yahtzee", "chance"};
    static bool isCombination(std::string_view name);

    BVMYahtzee() : BVMGame("BVMYahtzee") {}

    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onEnterAsPlayer(const BVMGameContextPtr& context) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
};

namespace Place {

// What the node reported for one seat; shared by the seat models of the user and of others.
class BVYahtzeeSeat {
public:
    virtual ~BVYahtzeeSeat() = default;

    // Every category open with score 0, the round score 0.
    void resetPlace();
    // The seat model this state belongs to.
    virtual BVMGamePlace& gamePlace() = 0;

    std::vector<int32_t> m_dices;
    std::vector<int32_t> m_indexes;
    std::string m_actions;
    std::vector<std::string> m_categories;
    std::map<std::string, int32_t> m_movingScore;
    std::map<std::string, bool> m_movingState;
    int32_t m_throws = 0;
    std::string m_categoryLast;
    int32_t m_scorelast = 0;
};

class BVMYahtzeePlace : public BVMGamePlace, public BVYahtzeeSeat {
public:
    BVMYahtzeePlace() : BVMGamePlace("BVMYahtzeePlace") { resetPlace(); }
    BVMYahtzeePlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMYahtzeePlace")
    {
        resetPlace();
    }
    BVMGamePlace& gamePlace() override { return *this; }

    bool onCreate() override;
    void onGameBegin(bool begin) override { resetPlace(); }
    void onClear() override { resetPlace(); }
    void onGameEnd() override;
    void onRoundEnd() override { clear(1.0); }
};

class BVMYahtzeePlaceMy : public BVMGamePlaceMy, public BVYahtzeeSeat {
public:
    BVMYahtzeePlaceMy() { resetPlace(); }
    BVMYahtzeePlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user) : BVMGamePlaceMy(id, place, user)
    {
        resetPlace();
    }
    BVMGamePlace& gamePlace() override { return *this; }

    bool onCreate() override;
    void onGameBegin(bool begin) override { resetPlace(); }
    void onClear() override { resetPlace(); }
    void onGameEnd() override;
    void onRoundEnd() override { clear(1.0); }

    // The best score among the open categories, "chance" left out; 0 when none is open.
    int32_t scoreMax() const;
};

} // namespace Place

namespace Context {

// The main server's context: its game node is kept as it came; the game state itself comes
// from the node's own context.
class BVMYahtzeeContext : public BVMGameContext {
public:
    BVMYahtzeeContext() : BVMGameContext("BVMYahtzeeContext") {}
    BVMYahtzeeContext(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext("BVMYahtzeeContext")
    {
        load(table, data);
    }
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    BVDataPtr m_dataYahtzee;
};

} // namespace Context

} // namespace BV::Game::Yahtzee
