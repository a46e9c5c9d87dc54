/*
 * Splits a table's adapter into abstract interfaces, so that each caller depends on just the
 * operations it uses. The interfaces share no base, so getting from one to another takes a cast
 * across the object, such as dynamic_pointer_cast. Getters and bool results answer at once, while
 * the outcome of a void request reaches the controller later, for instance through
 * IBVGameCentralized1 for IBVAdapterStandardCentralized. Tables, places, users and data travel as
 * shared pointers to types that are merely declared here.
 */
#pragma once
// The adapter contract: what the game window sees of a table's adapter (IBVAdapter), what a
// controller sees of it (IBVAdapterCommon) and the operations of each adapter kind.
//
// An adapter is a BVObject that implements IBVAdapter, IBVAdapterCommon and the variant
// interfaces of its kind; where two interfaces share an operation one implementation serves
// both. Main thread only. A void request that the adapter's state does not allow sends
// nothing; answers come later as root* calls on the controller.

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Common {
// Declarations are enough because a shared_ptr may name an incomplete type; code that uses these
// objects includes their own headers.
class BVData;
}
namespace BV::Models {
class BVMTable;
class BVMPlace;
class BVMUser;
}

namespace BV::Game {

class IBVVGameWindow;

using IBVAdapterData = std::shared_ptr<BV::Common::BVData>;
using IBVAdapterTable = std::shared_ptr<BV::Models::BVMTable>;
using IBVAdapterPlace = std::shared_ptr<BV::Models::BVMPlace>;
using IBVAdapterUser = std::shared_ptr<BV::Models::BVMUser>;
using IBVAdapterWindow = std::shared_ptr<IBVVGameWindow>;

// The game window's view of its table's adapter.
class IBVAdapter {
public:
    // Virtual, so that deleting an adapter through this interface runs the concrete destructor;
    // the interfaces below do the same.
    virtual ~IBVAdapter() = default;

    // The window owns the adapter, so a strong copy of view kept by the adapter forms a cycle that
    // frees neither until one side lets go.
    virtual bool createGame(IBVAdapterTable table, IBVAdapterWindow view) = 0;
    virtual bool emulateCreationGame(IBVAdapterTable table, IBVAdapterWindow view) = 0;
    virtual bool isCreated() const = 0;
    virtual void showGame() = 0;
    virtual void hideGame() = 0;
    virtual void sleepGame() = 0;
    // Unlike sleepGame this reports a result, so the caller has to be ready for false.
    virtual bool wakeGame() = 0;
    virtual void hardButtonPress() = 0;
    virtual void destroy(bool down) = 0;
    virtual bool isDestroyed() const = 0;
};

// Every controller's view of its adapter.
class IBVAdapterCommon {
public:
    virtual ~IBVAdapterCommon() = default;

    // ---- Table
    virtual std::string handle() const = 0;
    virtual int32_t roomId() const = 0;
    virtual int32_t tableId() const = 0;
    virtual int32_t gameId() const = 0;
    virtual int32_t gameBet() const = 0;
    virtual int32_t gameFee() const = 0;
    virtual IBVAdapterPlace place(int32_t pid) const = 0;
    virtual int32_t placeCount() const = 0;
    virtual int32_t placeOccupiedCount() const = 0;
    virtual int32_t placeFreeCount() const = 0;
    virtual bool isGameRun() const = 0;
    virtual bool isRoundRun() const = 0;

    // ---- Handshake and membership
    virtual void gameLoaded() = 0;
    virtual void gameIntention(int32_t intention) = 0;
    virtual void gameApplyConvention(IBVAdapterData convention) = 0;
    // Both overloads must be overridden; with one alone the adapter class stays abstract.
    virtual void gamePlayerEnterToPlace() = 0;
    virtual void gamePlayerEnterToPlace(int32_t pid) = 0;
    virtual void gameWatcherEnter() = 0;
    virtual void gameTop() = 0;
    virtual void gameDrop() = 0;
};

// Server-ruled games.
class IBVAdapterStandardCentralized {
public:
    virtual ~IBVAdapterStandardCentralized() = default;

    virtual bool isTheLatestServer() const = 0;
    virtual void gameAccept() = 0;
    virtual void gameRoundAccept() = 0;
    virtual void gameRoundDecline() = 0;
    // The place tells which offer is meant, as rootTurnOffers can name several places at once.
    virtual void gameTurnOfferCancel(IBVAdapterPlace place) = 0;
    // Returns before the outcome is known; the controller learns it from rootTurnMake, whose error
    // argument marks a failed move.
    virtual void gameTurnMake(IBVAdapterData data) = 0;
    virtual bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const = 0;
    // The surrender, draw and end votes take no arguments here but carry results in the
    // distributed interface, so they are separate overloads and one override cannot serve both.
    // Accept and decline have the same signature in both.
    virtual void gameVotingSurrender() = 0;
    virtual void gameVotingDraw() = 0;
    virtual void gameVotingEnd() = 0;
    virtual void gameVotingAccept() = 0;
    virtual void gameVotingDecline() = 0;
};

// Client-ruled games.
class IBVAdapterStandardDistributed {
public:
    virtual ~IBVAdapterStandardDistributed() = default;

    virtual bool isTheLatestServer() const = 0;
    virtual void gameAccept() = 0;
    // A failed send comes back through rootReceive, the same call that delivers packets, so the
    // controller tests its error before it reads the data.
    virtual void gameSend(IBVAdapterData data, IBVAdapterUser u) = 0;
    virtual void gameSendAll(IBVAdapterData data) = 0;
    // Here the client sets, starts and stops the clocks, which the other kinds can only read;
    // expiry is reported by rootTurnTimeIsUpForPlace and rootGameTimeIsUpForPlace. Turn time comes
    // before game time, and as both are int32_t a swapped pair still compiles.
    virtual bool gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place) = 0;
    virtual bool gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime,
                                                       IBVAdapterPlace place) = 0;
    virtual bool gameStartTimerForPlace(IBVAdapterPlace place) = 0;
    virtual void gameStopTimerForPlace(IBVAdapterPlace place) = 0;
    virtual bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const = 0;
    // The outcome of a vote arrives in rootVotingClose: 1 when it succeeded, any other value when
    // it failed.
    virtual void gameVotingMiss(IBVAdapterData results) = 0;
    virtual void gameVotingPlayerDrop(IBVAdapterData results) = 0;
    virtual void gameVotingPlaceDrop(IBVAdapterPlace place) = 0;
    virtual void gameVotingDraw(IBVAdapterData results) = 0;
    virtual void gameVotingSurrender(IBVAdapterData results) = 0;
    virtual void gameVotingRoundEnd(IBVAdapterData results) = 0;
    virtual void gameVotingEnd(IBVAdapterData results) = 0;
    virtual void gameVotingCustom(IBVAdapterData data, std::string subject) = 0;
    virtual void gameVotingAccept() = 0;
    virtual void gameVotingDecline() = 0;
    virtual void gameVotingDrop() = 0;
    // rootSaveRecoverData answers with the id of the data the server now holds, or 0 with an
    // error.
    virtual void gameSaveRecoverData(IBVAdapterData data) = 0;
    // rootLoadRecoverData delivers the whole table data; the stored state is in its child named
    // "data", not at the top.
    virtual void gameLoadRecoverData() = 0;
    // The numbers come back in rootRandom as one text list, which the controller has to parse;
    // rootShuffle has the same form.
    virtual void gameRandom(int32_t size, int32_t max) = 0;
    virtual void gameShuffle(int32_t size) = 0;
};

// Casino tables.
class IBVAdapterCasinoCentralized {
public:
    virtual ~IBVAdapterCasinoCentralized() = default;

    // Taking and leaving a place are not here but in IBVAdapterCasinoPlaces, which the casino
    // adapter implements beside this interface.
    virtual void gameTurnMake(IBVAdapterData data) = 0;
    virtual bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const = 0;
};

// Slot machines.
class IBVAdapterSlotCentralized {
public:
    virtual ~IBVAdapterSlotCentralized() = default;

    // The four signatures equal those of the casino interface, yet the type is separate, so a cast
    // can tell the two kinds apart.
    virtual void gameTurnMake(IBVAdapterData data) = 0;
    virtual bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const = 0;
};

// The externally hosted game: the centralized operations, in the same order.
class IBVAdapterExternal {
public:
    virtual ~IBVAdapterExternal() = default;

    // Repeats IBVAdapterStandardCentralized signature for signature, so an operation added there
    // has to be added here as well for the two to stay alike.
    virtual bool isTheLatestServer() const = 0;
    virtual void gameAccept() = 0;
    virtual void gameRoundAccept() = 0;
    virtual void gameRoundDecline() = 0;
    virtual void gameTurnOfferCancel(IBVAdapterPlace place) = 0;
    virtual void gameTurnMake(IBVAdapterData data) = 0;
    virtual bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const = 0;
    virtual void gameVotingSurrender() = 0;
    virtual void gameVotingDraw() = 0;
    virtual void gameVotingEnd() = 0;
    virtual void gameVotingAccept() = 0;
    virtual void gameVotingDecline() = 0;
};

} // namespace BV::Game
