#pragma once
// BVMGamePlace: the game model's view of one table place: which place it stands for, who sits
// there (owned), the scores, a display state and a light that the seat view draws, and the
// clocks read from the table place that the adapter counts down. Every seat event runs the
// seat's own step, then its hook, then its view. BVMGamePlaceMy is the signed-in user's seat.
// The owning game model clears m_game when it ends. Main thread.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game {

enum BVMGamePlaceState : int32_t {
    BVMGamePlaceStateNone = 0,
    BVMGamePlaceStateLight = 1,
    BVMGamePlaceStateActive = 2,
    BVMGamePlaceStateShine = 3,
    BVMGamePlaceStateEmpty = 4,
    BVMGamePlaceStateEmptyJoin = 5,
    BVMGamePlaceStateOccupy = 6,
    BVMGamePlaceStateOccupyVote = 7,
    BVMGamePlaceStateMiss = 8,
    BVMGamePlaceStateMissEmpty = 9,
};

enum BVMGamePlaceLight : int32_t {
    BVMGamePlaceLightNone = 0,
    BVMGamePlaceLightWhite = 1,
    BVMGamePlaceLightRed = 2,
    BVMGamePlaceLightYellow = 3,
    BVMGamePlaceLightGreen = 4,
    BVMGamePlaceLightBlue = 5,
};

class BVMGamePlace : public BVMGameObject {
public:
    explicit BVMGamePlace(const char* className = "BVMGamePlace");
    BVMGamePlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                 const char* className = "BVMGamePlace");
    ~BVMGamePlace() override;

    // ---- Links
    IBVVGamePlacePtr view() const { return m_view.lock(); }
    // Binds the view to this seat when it shows another, then onSetView.
    void setView(const IBVVGamePlacePtr& view);
    void setPlace(const BVMPlacePtr& place);
    // Stores the game user only.
    void setUser(const BVMGameUserPtr& user);
    int32_t gameId() const;

    // ---- State (these setters also tell the view)
    void setState(BVMGamePlaceState state);
    void setLight(BVMGamePlaceLight light);
    void setScoreGame(int32_t score);
    void setScoreRound(int32_t score);
    bool isOccupy() const;
    bool isMyPlace() const;
    bool isTurn() const { return m_state == BVMGamePlaceStateActive; }
    bool canEnter() const;

    // ---- Clocks in seconds: the running ones while a round runs, the full ones otherwise
    int32_t turnTime() const;
    int32_t gameTime() const;
    double totalTime() const { return static_cast<double>(gameTime()) + turnTime(); }
    int32_t initialTurnTime() const;
    int32_t initialGameTime() const;

    // ---- Life cycle
    bool create() override;
    void destroy() override;
    void clear();
    void clear(double delay);
    void timerUpdate();

    // ---- Seat events (called by the game model)
    void enterAsCreator();
    void leaveAsCreator();
    void enterAsWaiter();
    void leaveAsWaiter();
    void enterAsPlayer();
    void leaveAsPlayer();
    void enterAsWatcher();
    void leaveAsWatcher();
    void playerEnter(const BVMGameUserPtr& user);
    void playerLeave(const BVMGameUserPtr& user);
    void gameBeginOffer();
    void gameBeginVote(bool vote);
    void gameBegin(bool begin);
    void gameEnd();
    void roundBeginOffer();
    void roundBeginVote(bool vote);
    void roundBegin(bool begin);
    void roundEnd();
    void surrenderOffer();
    void surrenderVote(bool vote);
    void surrender(bool surrender);
    void drawOffer();
    void drawVote(bool vote);
    void draw(bool draw);
    void turnOffer();
    void turnOffer(const BVMGamePlacePtr& place);
    void turnOffers(const BVMGamePlaces& places);
    void turnMake(bool make);
    void turnMake(bool make, const BVMGamePlacePtr& place);
    void receive(const BVDataPtr& data);
    void turnTimeIsUpForPlace();
    void gameTimeIsUpForPlace();
    void votingStarted(const std::string& subject);
    void votingAccept(const std::string& subject);
    void votingSuccessful(const std::string& subject);
    void votingFailed(const std::string& subject);
    void loadRecoverData(const BVDataPtr& data, bool immediate);

    // ---- Hooks (empty unless said)
    bool onCreate() override { return true; }
    void onDestroy() override {}
    // Stores the view.
    virtual void onSetView(const IBVVGamePlacePtr& view);
    // Runs clear().
    virtual void onClearSchedule();
    virtual void onClear() {}
    virtual void onEnterAsCreator() {}
    virtual void onLeaveAsCreator() {}
    virtual void onEnterAsWaiter() {}
    virtual void onLeaveAsWaiter() {}
    virtual void onEnterAsPlayer() {}
    virtual void onLeaveAsPlayer() {}
    virtual void onEnterAsWatcher() {}
    virtual void onLeaveAsWatcher() {}
    virtual void onPlayerEnter(const BVMGameUserPtr& user) {}
    virtual void onPlayerLeave(const BVMGameUserPtr& user) {}
    virtual void onGameBeginOffer() {}
    virtual void onGameBeginVote(bool vote) {}
    virtual void onGameBegin(bool begin) {}
    virtual void onGameEnd() {}
    virtual void onRoundBeginOffer() {}
    virtual void onRoundBeginVote(bool vote) {}
    virtual void onRoundBegin(bool begin) {}
    virtual void onRoundEnd() {}
    virtual void onSurrenderOffer() {}
    virtual void onSurrenderVote(bool vote) {}
    virtual void onSurrender(bool surrender) {}
    virtual void onDrawOffer() {}
    virtual void onDrawVote(bool vote) {}
    virtual void onDraw(bool draw) {}
    virtual void onTurnOffer() {}
    virtual void onTurnOffer(const BVMGamePlacePtr& place) {}
    virtual void onTurnOffers(const BVMGamePlaces& places) {}
    virtual void onTurnMake(bool make) {}
    virtual void onTurnMake(bool make, const BVMGamePlacePtr& place) {}
    // Sets the light Green while the place's clock runs, else White.
    virtual void onTimerUpdate();
    virtual void onReceive(const BVDataPtr& data) {}
    virtual void onTurnTimeIsUpForPlace() {}
    virtual void onGameTimeIsUpForPlace() {}
    virtual void onVotingStarted(const std::string& subject) {}
    virtual void onVotingAccept(const std::string& subject) {}
    virtual void onVotingSuccessful(const std::string& subject) {}
    virtual void onVotingFailed(const std::string& subject) {}
    virtual void onLoadRecoverData(const BVDataPtr& data, bool immediate) {}

    // ---- Fields
    BVMPlacePtr m_place;
    BVMGameUserPtr m_user;
    std::weak_ptr<IBVVGamePlace> m_view;
    BVMGame* m_game = nullptr;
    int32_t m_scoreGame = 0;
    int32_t m_scoreRound = 0;
    int32_t m_scoreOrder = 0;
    BVMGamePlaceState m_state = BVMGamePlaceStateNone;
    BVMGamePlaceLight m_light = BVMGamePlaceLightNone;

private:
    // Occupy with a user, else EmptyJoin when I may join, else Empty.
    BVMGamePlaceState restingState() const;
    void onClearEvent(const Common::BVEventPtr& event);
};

class BVMGamePlaceMy : public BVMGamePlace {
public:
    BVMGamePlaceMy() : BVMGamePlace("BVMGamePlaceMy") {}
    BVMGamePlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMGamePlaceMy")
    {
    }
};

} // namespace BV::Game
