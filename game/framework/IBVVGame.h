#pragma once
// IBVVGame: the table view of a game, as its controller and model drive it. The model hands
// every event to its seats and its own hook first and to the view last (see BVMGame).

#include "game/framework/BVGameTypes.h"

#include <string>

namespace BV::Game {

class IBVVGame {
public:
    virtual ~IBVVGame() = default;

    // ---- Links set by the controller when it is created
    virtual void setAdapterHelper(BVAGame* controller) = 0;
    virtual void setModel(const BVMGamePtr& model) = 0;

    // ---- Controller calls
    virtual void showGame() = 0;
    virtual void hideGame() = 0;
    // The back key: the view decides how to leave.
    virtual void exit() = 0;
    // The view's life-cycle end (the model calls it each time it ends).
    virtual void destroy() = 0;
    // Removes the view's scene object at once (the controller, when it ends).
    virtual void destroyObject() = 0;

    // ---- Roles
    virtual void enterAsCreator() = 0;
    virtual void leaveAsCreator() = 0;
    virtual void enterAsWaiter() = 0;
    virtual void leaveAsWaiter() = 0;
    virtual void enterAsPlayer() = 0;
    virtual void leaveAsPlayer() = 0;
    virtual void enterAsWatcher() = 0;
    virtual void leaveAsWatcher() = 0;
    virtual void context(const BVMGameContextPtr& context) = 0;

    // ---- People at the table
    virtual void waiterEnter(const BVMUserPtr& user) = 0;
    virtual void waiterLeave(const BVMUserPtr& user) = 0;
    virtual void watcherEnter(const BVMUserPtr& user) = 0;
    virtual void watcherLeave(const BVMUserPtr& user) = 0;
    virtual void playerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) = 0;
    virtual void playerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) = 0;
    virtual void placeOrder(const BVPlaceOrder* order) = 0;
    virtual void optionChange() = 0;
    virtual void gameMessage(const std::string& message, const std::string& title, double delay) = 0;

    // ---- Game and round phases
    virtual void gameBeginOffer() = 0;
    virtual void gameBeginVote(const BVMGamePlacePtr& place, bool vote) = 0;
    virtual void gameBegin(bool begin) = 0;
    virtual void gameEnd(const BVMGameResultPtr& result) = 0;
    virtual void gameEndIntermediate(const BVMGameResultPtr& result) = 0;
    virtual void roundBeginOffer() = 0;
    virtual void roundBeginVote(const BVMGamePlacePtr& place, bool vote) = 0;
    virtual void roundBegin(bool begin) = 0;
    virtual void roundEnd(const BVMGameRoundResultPtr& result) = 0;
    virtual void surrenderOffer() = 0;
    virtual void surrenderVote(const BVMGamePlacePtr& place, bool vote) = 0;
    virtual void surrender(bool surrender) = 0;
    virtual void drawOffer(bool offer) = 0;
    virtual void drawVote(const BVMGamePlacePtr& place, bool vote) = 0;
    virtual void draw(bool draw) = 0;

    // ---- Turns and clocks
    virtual void turnOffers(const BVMGamePlaces& places) = 0;
    virtual void turnOffer(const BVMGamePlacePtr& place) = 0;
    virtual void turnMake(bool make) = 0;
    virtual void turnMake(bool make, const BVMGamePlacePtr& place) = 0;
    virtual void receive(const BVDataPtr& data) = 0;
    virtual void turnTimeIsUpForPlace(const BVMGamePlacePtr& place) = 0;
    virtual void gameTimeIsUpForPlace(const BVMGamePlacePtr& place) = 0;

    // ---- Votes and recovery data
    virtual void votingStarted(const std::string& subject) = 0;
    virtual void votingAccept(const std::string& subject, const BVMGamePlacePtr& place) = 0;
    virtual void votingSuccessful(const std::string& subject) = 0;
    virtual void votingFailed(const std::string& subject) = 0;
    virtual void loadRecoverData(const BVDataPtr& data, bool immediate) = 0;
};

} // namespace BV::Game
