/*
 * Stands in for a game's view by overriding the framework's callbacks with empty bodies, so a
 * table's logic can run with nothing to draw. Only gameEnd and roundEnd keep something: each
 * stores the pointer it is given, replacing the one before, and a test reads the two fields
 * afterwards. The other callbacks leave no trace, so a derived view overrides those it wants to
 * observe.
 */
#pragma once
// A table view whose framework calls do nothing, for tables run without a scene.

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/IBVVGame.h"

#include <string>

namespace BV::Test {

// A table view whose framework calls do nothing; a game's recording view adds its own windows
// on top. The last round result and the last game result are kept.
class BVQuietGameView : public Game::IBVVGame {
public:
    // Null until the first roundEnd, then the latest result; nothing here resets it between rounds
    // or games.
    Game::BVMGameRoundResultPtr lastResult;
    // Set by gameEnd alone, so it stays null while only rounds or an intermediate end have been
    // reported.
    Game::BVMGameResultPtr lastGameResult;
    void setAdapterHelper(Game::BVAGame*) override {}
    void setModel(const Game::BVMGamePtr&) override {}
    void showGame() override {}
    void hideGame() override {}
    void exit() override {}
    void destroy() override {}
    void destroyObject() override {}
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void context(const Game::BVMGameContextPtr&) override {}
    void waiterEnter(const Game::BVMUserPtr&) override {}
    void waiterLeave(const Game::BVMUserPtr&) override {}
    void watcherEnter(const Game::BVMUserPtr&) override {}
    void watcherLeave(const Game::BVMUserPtr&) override {}
    void playerEnter(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr&) override {}
    void playerLeave(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr&) override {}
    void placeOrder(const Game::BVPlaceOrder*) override {}
    void optionChange() override {}
    void gameMessage(const std::string&, const std::string&, double) override {}
    void gameBeginOffer() override {}
    void gameBeginVote(const Game::BVMGamePlacePtr&, bool) override {}
    void gameBegin(bool) override {}
    // A derived view that overrides this must store the result itself or call this version, or
    // lastGameResult goes stale.
    void gameEnd(const Game::BVMGameResultPtr& r) override { lastGameResult = r; }
    // Leaves lastGameResult untouched, so that field shows only what gameEnd delivered.
    void gameEndIntermediate(const Game::BVMGameResultPtr&) override {}
    void roundBeginOffer() override {}
    void roundBeginVote(const Game::BVMGamePlacePtr&, bool) override {}
    void roundBegin(bool) override {}
    void roundEnd(const Game::BVMGameRoundResultPtr& r) override { lastResult = r; }
    void surrenderOffer() override {}
    void surrenderVote(const Game::BVMGamePlacePtr&, bool) override {}
    void surrender(bool) override {}
    void drawOffer(bool) override {}
    void drawVote(const Game::BVMGamePlacePtr&, bool) override {}
    void draw(bool) override {}
    void turnOffers(const Game::BVMGamePlaces&) override {}
    void turnOffer(const Game::BVMGamePlacePtr&) override {}
    void turnMake(bool) override {}
    // Both turnMake overloads are overridden here; a derived class that overrides just one hides
    // the other from calls made through the derived type.
    void turnMake(bool, const Game::BVMGamePlacePtr&) override {}
    void receive(const Game::BVDataPtr&) override {}
    void turnTimeIsUpForPlace(const Game::BVMGamePlacePtr&) override {}
    void gameTimeIsUpForPlace(const Game::BVMGamePlacePtr&) override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&, const Game::BVMGamePlacePtr&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const Game::BVDataPtr&, bool) override {}
};

} // namespace BV::Test
