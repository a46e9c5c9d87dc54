#pragma once
// BVSlotWinPlan: what the win presentation of a stopped spin runs, as a list of steps for the
// sequencer (pauses, the lines one by one, the win sound, the expanding symbols, the hand-over
// to a bonus or the passive display), worked out from the spin's facts and a family's timing
// table alone. It also chooses the win sound. Pure functions; any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVSlotWinPlan {
public:
    struct Step {
        enum class Kind : int32_t {
            Pause,                // value: milliseconds
            Line,                 // value: the combination's index in the result
            SoundWin,
            SymbolShadow,
            SymbolExpanding,      // value: the reel id
            SymbolExpandingLines,
            NextGameIsBonus,
            BonusLoad,
            BonusMatch3Load,
            PopupFreespinResult,
            Passive,
        };
        Kind kind = Kind::Pause;
        int32_t value = 0;
        bool operator==(const Step&) const = default;
    };

    // A family's timings in milliseconds.
    struct Table {
        std::vector<int32_t> linePauses{500, 450, 400, 350, 300, 275, 250};
        int32_t linePauseLater = 225;
        int32_t bonusLine = 850;
        int32_t bonusLineRoridu = 250;
        // The last line stands at least this long (a further pause tops it up); 0: no floor.
        int32_t lastLineAtLeast = 0;
        // A bonus is announced (its info text) before its pause.
        bool announceBonus = true;
        // The wait before an offered bonus starts, by machine and bonus; unset: by bonus alone.
        std::function<int32_t(const std::string& handle, int32_t bonusId)> bonusPause;
        static Table scriptFamily() { return {}; }
        static Table serverFamily();
    };

    struct Combination {
        bool showInTurn = false;
        int32_t symbolCount = 0; // of its configuration combination
        bool bonus = false;
        // Shown by another game: queues nothing.
        bool skip = false;
    };

    struct Spin {
        std::string handle;
        std::vector<Combination> combinations;
        bool stateBonus = false;
        int32_t bonusId = 0;
        int32_t addRound = 0;
        bool freespinInSound = false;
        int32_t winExpanding = 0;
        // Reels (1-based) holding the expanding symbol.
        std::vector<int32_t> expandingReels;
        int32_t linesCurrent = 0;
        // The free games have just ended (previous state "freespin", now "spin").
        bool freeGamesEnded = false;
    };

    static std::vector<Step> plan(const Spin& spin, const Table& table = Table::scriptFamily());

    // ---- The win sound
    enum class Sound : int32_t { None = 0, BonusIn, FreespinIn, Size1, Size2, Size3, BigWin };
    struct SoundFacts {
        bool stateBonus = false;
        bool addsRounds = false;
        bool freespinInSound = false;
        bool freeGamesEnded = false;
        bool freespinResultSound = false;
        int64_t win = 0;
        int64_t bet = 0;
        int32_t lines = 0;
        // The machine has a big-win view.
        bool bigwinView = false;
        // A combination of the result plays a repeating sound of its own: no win sound.
        bool combinationRepeat = false;
        // The model's own big-win rating; unset: isBigwin below.
        std::optional<bool> bigwinRated;
    };
    static Sound sound(const SoundFacts& f);
    // The model's big-win test.
    static bool isBigwin(int64_t win, int64_t bet, int32_t lines);
};

} // namespace BV::Game::Slots
