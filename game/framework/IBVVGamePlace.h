#pragma once
// IBVVGamePlace: the view of one seat, as its seat model drives it. The seat runs its own
// step and hook first and calls the view last (see BVMGamePlace).

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <string>

namespace BV::Game {

class IBVVGamePlace {
public:
    virtual ~IBVVGamePlace() = default;

    // ---- Model link and refresh
    virtual BVMGamePlacePtr model() const = 0;
    virtual void setModel(const BVMGamePlacePtr& place) = 0;
    // Redraws state, light and clocks from the model.
    virtual void update() = 0;
    virtual void setScoreGame(int32_t score) = 0;
    virtual void setScoreRound(int32_t score) = 0;
    virtual void create() = 0;
    virtual void destroy() = 0;

    // ---- Roles
    virtual void enterAsCreator() = 0;
    virtual void leaveAsCreator() = 0;
    virtual void enterAsWaiter() = 0;
    virtual void leaveAsWaiter() = 0;
    virtual void enterAsPlayer() = 0;
    virtual void leaveAsPlayer() = 0;
    virtual void enterAsWatcher() = 0;
    virtual void leaveAsWatcher() = 0;

    // ---- Seat events
    virtual void playerEnter() = 0;
    // Before the seat lets its user go, so the view can still read who sat there.
    virtual void playerLeaveBefore() = 0;
    virtual void playerLeave() = 0;
    virtual void gameBeginOffer() = 0;
    virtual void gameBeginVote(bool vote) = 0;
    virtual void gameBegin(bool begin) = 0;
    virtual void gameEnd() = 0;
    virtual void roundBeginOffer() = 0;
    virtual void roundBeginVote(bool vote) = 0;
    virtual void roundBegin(bool begin) = 0;
    virtual void roundEnd() = 0;
    virtual void surrenderOffer() = 0;
    virtual void surrenderVote(bool vote) = 0;
    virtual void surrender(bool surrender) = 0;
    virtual void drawOffer() = 0;
    virtual void drawVote(bool vote) = 0;
    virtual void draw(bool draw) = 0;

    // ---- Turns and clocks
    // This seat is to move.
    virtual void turnOffer() = 0;
    // Another seat is to move.
    virtual void turnOffer(const BVMGamePlacePtr& place) = 0;
    // Several seats may move, not this one.
    virtual void turnOffers(const BVMGamePlaces& places) = 0;
    virtual void turnMake(bool make) = 0;
    virtual void turnMake(bool make, const BVMGamePlacePtr& place) = 0;
    virtual void receive(const BVDataPtr& data) = 0;
    virtual void turnTimeIsUpForPlace() = 0;
    virtual void gameTimeIsUpForPlace() = 0;

    // ---- Votes and recovery data
    virtual void votingStarted(const std::string& subject) = 0;
    virtual void votingAccept(const std::string& subject) = 0;
    virtual void votingSuccessful(const std::string& subject) = 0;
    virtual void votingFailed(const std::string& subject) = 0;
    virtual void loadRecoverData(const BVDataPtr& data, bool immediate) = 0;
};

} // namespace BV::Game
