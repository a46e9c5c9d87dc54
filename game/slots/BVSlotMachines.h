#pragma once
// One row a slot machine: where its handle is known (id, editions, top) and everything in which
// it differs from its family's way of playing. The rows are one table (BVSlotsRows.h); the game
// registry, the install, both families and the bonus games read it, none of them names a handle.
// A handle with no row plays by the defaults (the kit's machine and timings).

#include <cstdint>
#include <span>
#include <string_view>

namespace BV::Game::Slots {

// Which machine view plays the handle.
enum class BVSlotFamily { Kit, Script, Server, Elixir };

// How the reels after the second wait before they stop.
enum class BVSlotReelStops {
    Settle,     // by the jackpot and bonus symbols already standing on the reels before
    BonusHurry, // a bonus symbol on reel 2 holds reels 3 and 4 a little and hurries the rest
    BonusHold,  // a bonus symbol on reel 2 holds reel 4 on for long, with a sound halfway
};

// Where the machine's handle stands beyond the kit.
enum class BVSlotListing {
    Edition, // the slot editions carry it, by its id and help key
    Service, // only in the service's table of handles (its id 0)
    Retired, // the editions name its id without a machine: no edition carries it, the service does not hold it
    Sample,  // a machine of the shipped data alone: no row in the game registry
};

struct BVSlotMachine {
    std::string_view handle;
    BVSlotListing listing = BVSlotListing::Edition;
    int32_t id = 0;
    // The edition table's help key.
    std::string_view help = "slots";
    // A top of its own on the competition screen.
    bool tops = true;
    BVSlotFamily family = BVSlotFamily::Kit;
    // Its place among the handles the slots' own game entry plays (1 first); 0: not one of them.
    int32_t entry = 0;
    // The name shown for the machine when its text has none; empty: "Slot Game".
    std::string_view title;
    // The symbol the lobby shows for the machine; empty: the lobby's default picture.
    std::string_view lobbyPicture;
    BVSlotReelStops reelStops = BVSlotReelStops::Settle;

    // ---- Spins
    // The spin sound is drawn at random instead of following the recent spins.
    bool randomSpinSound = false;
    // A jackpot symbol sounds its stop on whatever reel it lands, not only on its own.
    bool jackpotStopAnyReel = false;
    // A bonus line holds for the family's second bonus-line pause.
    bool bonusLineOwnPause = false;
    // The wait (ms) before an offered bonus starts on the server family.
    int32_t bonusPauseMs = 1900;

    // ---- Rounds and free games
    // The bank's round rules: the balance checked against bank and bet, the blackjack rules page.
    bool bankRounds = false;
    // The first free spin waits for its intro (seconds; 0: it starts at once).
    double firstFreeSpinIntro = 0.0;
    // Free games are called frozen games, and their win is told in its own words.
    bool frozenFreeGames = false;
    // The free games the pay table promises.
    int32_t payTableFreeGames = 10;

    // ---- Presentation
    // Drawn larger on a handheld held upright or nearly square.
    bool largerOnNarrow = false;
    // A won bonus or gamble is told in the machine's popup.
    bool popupBonusWin = false;
    // Winning cells run their clip again whenever a cell's animation starts.
    bool repeatWinCells = false;
    // A won gamble says "Doubled to … points".
    bool gambleDoubledPoints = false;
    // The multi-roulette bonus waits this long (seconds) after its end before it reports.
    double bonusEndWait = 0.5;

    // ---- Sounds
    // The folder under sounds/ of the machine's own clips (letters and digits), played before
    // the shared ones; empty: the shared clips only.
    std::string_view soundSet;
};

// Every machine: the server's in its order, then the retired and the sample ones.
std::span<const BVSlotMachine> slotMachines();
// The row of `handle`; the defaults (with an empty handle) when it has none.
const BVSlotMachine& slotMachine(std::string_view handle);

} // namespace BV::Game::Slots
