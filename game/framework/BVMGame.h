#pragma once
// BVMGame: the model half of every game. It keeps the seats (owned), the table's settings and
// a weak link to the game view, and for every table event does the same three things in the
// same order: hands it to the seats concerned (in seat order), runs its own on* hook (empty
// here, the games' rules live in their overrides), then tells the view when one is attached.
// The controller that owns it sets m_adapterHelper and clears it when it lets the model go.
// Main thread only; the delayed clear and the quality query's continuation come from the bus.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game {

class BVMGame : public BVMActiveObject {
public:
    explicit BVMGame(const char* className = "BVMGame");
    ~BVMGame() override;

    // ---- Links
    IBVVGamePtr view() const { return m_view.lock(); }
    // Runs onSetView (the base stores the view).
    void setView(const IBVVGamePtr& view);

    // ---- Queries
    int32_t gameId() const;
    bool isGameRun() const;
    bool isRoundRun() const;
    bool isGameOption() const;
    bool isGameOption2() const;
    // I may take a free seat: watcher or waiter, no game running, the balance covers the bet.
    bool canEnter() const;
    int32_t placeCount() const { return static_cast<int32_t>(m_places.size()); }
    int32_t userCount() const;
    int32_t playerCount() const { return userCount(); }
    BVMGamePlacePtr placeAt(int32_t i) const;
    BVMGamePlacePtr placeById(int32_t pid) const;
    BVMGamePlacePtr placeByUserId(int32_t uid) const;
    BVMGamePlacePtr placeMy() const;
    void printPlacesAndUserIds() const;

    // ---- Life cycle
    bool create() override;
    void destroy() override;
    void clear();
    void clear(double delay);
    // The seat factory: the signed-in user's place gets a BVMGamePlaceMy.
    virtual BVMGamePlacePtr placeNew(const BVMPlacePtr& place);

    // ---- Events (seats, then hook, then view)
    void enterAsCreator(const BVMGameContextPtr& context);
    void leaveAsCreator();
    void enterAsWaiter(const BVMGameContextPtr& context);
    void leaveAsWaiter();
    void enterAsPlayer(const BVMGameContextPtr& context);
    void leaveAsPlayer();
    void enterAsWatcher(const BVMGameContextPtr& context);
    void leaveAsWatcher();
    void context(const BVMGameContextPtr& context);
    void waiterEnter(const BVMUserPtr& user);
    void waiterLeave(const BVMUserPtr& user);
    void watcherEnter(const BVMUserPtr& user);
    void watcherLeave(const BVMUserPtr& user);
    void playerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place);
    void playerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place);
    // Renumbers the seats (seat id -> new 1-based position); a map that is not a permutation
    // of the positions it names is refused (logged) and changes nothing.
    void placeOrder(const BVPlaceOrder* order);
    void optionChange();
    void gameMessage(const std::string& message, const std::string& title, double delay);
    void gameBeginOffer();
    void gameBeginVote(const BVMGamePlacePtr& place, bool vote);
    void gameBegin(bool begin);
    void gameEnd(const BVMGameResultPtr& result);
    void roundBeginOffer();
    void roundBeginVote(const BVMGamePlacePtr& place, bool vote);
    void roundBegin(bool begin);
    void roundEnd(const BVMGameRoundResultPtr& result);
    void surrenderOffer();
    void surrenderVote(const BVMGamePlacePtr& place, bool vote);
    void surrender(bool surrender);
    void drawOffer(bool offer);
    void drawVote(const BVMGamePlacePtr& place, bool vote);
    void draw(bool draw);
    void turnOffers(const BVMGamePlaces& places);
    void turnOffer(const BVMGamePlacePtr& place);
    void turnOfferCancel(bool cancel, const BVMGamePlacePtr& place);
    void turnMake(bool make);
    void turnMake(bool make, const BVMGamePlacePtr& place);
    void receive(const BVErrorPtr& error, const BVDataPtr& data);
    void turnTimeIsUpForPlace(const BVMGamePlacePtr& place);
    void gameTimeIsUpForPlace(const BVMGamePlacePtr& place);
    void votingStarted(const std::string& subject);
    void votingAccept(const std::string& subject, const BVMGamePlacePtr& place);
    void votingSuccessful(const std::string& subject);
    void votingFailed(const std::string& subject);
    void saveRecoverData(const BVErrorPtr& error, int32_t sid);
    void loadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate);
    void random(const BVErrorPtr& error, const std::string& data);
    void shuffle(const BVErrorPtr& error, const std::string& data);
    int32_t getWinForPlace(const BVMGamePlacePtr& place) { return onGetWinForPlace(place); }

    // ---- Quality query
    // Posts the turn as JSON to the path; the best context comes back to onSerialize 2 s later.
    virtual void serialize(const std::string& turn, const std::string& path);
    virtual void onSerialize(const std::string& tenzor) {}
    // Reads the answer; one that is not an object with a "qualities" list is logged and dropped.
    void onQualities(const std::string& answer);

    // ---- Hooks (empty unless said)
    bool onCreate() override { return true; }
    void onDestroy() override {}
    // Stores the view.
    virtual void onSetView(const IBVVGamePtr& view);
    // Runs clear().
    virtual void onClearSchedule();
    virtual void onClear() {}
    virtual void onContext(const BVMGameContextPtr& context) {}
    virtual void onOptionChange() {}
    virtual void onEnterAsCreator(const BVMGameContextPtr& context) {}
    virtual void onLeaveAsCreator() {}
    virtual void onEnterAsWaiter(const BVMGameContextPtr& context) {}
    virtual void onLeaveAsWaiter() {}
    virtual void onEnterAsPlayer(const BVMGameContextPtr& context) {}
    virtual void onLeaveAsPlayer() {}
    virtual void onEnterAsWatcher(const BVMGameContextPtr& context) {}
    virtual void onLeaveAsWatcher() {}
    virtual void onWaiterEnter(const BVMUserPtr& user) {}
    virtual void onWaiterLeave(const BVMUserPtr& user) {}
    virtual void onPlayerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) {}
    virtual void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) {}
    virtual void onWatcherEnter(const BVMUserPtr& user) {}
    virtual void onWatcherLeave(const BVMUserPtr& user) {}
    virtual void onPlaceOrder(const BVPlaceOrder* order) {}
    virtual void onGameBeginOffer() {}
    virtual void onGameBeginVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onGameBegin(bool begin) {}
    virtual void onGameEnd(const BVMGameResultPtr& result) {}
    virtual void onRoundBeginOffer() {}
    virtual void onRoundBeginVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onRoundBegin(bool begin) {}
    virtual void onRoundEnd(const BVMGameRoundResultPtr& result) {}
    virtual void onSurrenderOffer() {}
    virtual void onSurrenderVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onSurrender(bool surrender) {}
    virtual void onDrawOffer() {}
    virtual void onDrawVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onDraw(bool draw) {}
    virtual void onTurnOffers(const BVMGamePlaces& places) {}
    virtual void onTurnOffer(const BVMGamePlacePtr& place) {}
    virtual void onTurnOfferCancel(bool cancel, const BVMGamePlacePtr& place) {}
    virtual void onTurnMake(bool make) {}
    virtual void onTurnMake(bool make, const BVMGamePlacePtr& place) {}
    virtual void onReceive(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual void onTurnTimeIsUpForPlace(const BVMGamePlacePtr& place) {}
    virtual void onGameTimeIsUpForPlace(const BVMGamePlacePtr& place) {}
    virtual void onVotingStarted(const std::string& subject) {}
    virtual void onVotingAccept(const std::string& subject, const BVMGamePlacePtr& place) {}
    virtual void onVotingSuccessful(const std::string& subject) {}
    virtual void onVotingFailed(const std::string& subject) {}
    virtual void onSaveRecoverData(const BVErrorPtr& error, int32_t sid) {}
    virtual void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate) {}
    virtual void onRandom(const BVErrorPtr& error, const std::string& data) {}
    virtual void onShuffle(const BVErrorPtr& error, const std::string& data) {}
    virtual int32_t onGetWinForPlace(const BVMGamePlacePtr& place) { return 0; }
    virtual void onSendGameEndBefore() {}
    virtual void onSendGameEndAfter() {}
    virtual void onSendRoundEndBefore() {}
    virtual void onSendRoundEndAfter() {}
    virtual void onSendSurrenderBefore(const BVMGamePlacePtr& place) {}
    virtual void onSendSurrenderAfter(const BVMGamePlacePtr& place) {}
    virtual void onSendDrawBefore() {}
    virtual void onSendDrawAfter() {}
    virtual void onSendPlayerDropBefore(const BVMGamePlacePtr& place) {}
    virtual void onSendPlayerDropAfter(const BVMGamePlacePtr& place) {}
    virtual void onSendPlaceDropBefore(const BVMGamePlacePtr& place) {}
    virtual void onSendPlaceDropAfter(const BVMGamePlacePtr& place) {}
    virtual void onSendMissBefore(const BVMGamePlacePtr& place) {}
    virtual void onSendMissAfter(const BVMGamePlacePtr& place) {}

    // ---- Fields
    BVAGame* m_adapterHelper = nullptr;
    std::weak_ptr<IBVVGame> m_view;
    BVMGameConventionPtr m_convention;
    BVMGamePlaces m_places;
    std::string m_tenzor;

private:
    void onClearEvent(const Common::BVEventPtr& event);
    void onSerializeEvent(const Common::BVEventPtr& event);
    // The seat in this model's list, or none (logged) for a seat of another model.
    BVMGamePlacePtr own(const BVMGamePlacePtr& place, const char* what) const;
};

} // namespace BV::Game
