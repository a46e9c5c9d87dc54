#pragma once
// BVSlotReelMotion: the motion of one reel column, apart from any view: the row images' places,
// pictures, shown flags and materials, moved frame by frame through wind-up, free spin,
// filling from the result column, braking with its floor, overshoot and spring-back, with the
// start and stop stagger counted in game seconds. Pictures are named by kind and symbol id;
// the view that owns the images resolves them against its picture tables. A reel view of either
// machine family drives it from its bus events and copies the images out after each step.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Slots {

class BVSlotReelMotion {
public:
    enum class State : int32_t { None = 0, Waitspin = 1, Prespin = 2, Basespin = 3, Filling = 4, Damping = 5, Postspin = 6 };

    struct Picture {
        enum class Kind : int32_t { None = 0, Normal, Small, Shadow, Expanding, Double };
        Kind kind = Kind::None;
        int32_t symbol = 0;
        bool operator==(const Picture&) const = default;
        explicit operator bool() const { return kind != Kind::None; }
    };

    struct Image {
        float x = 0.0f, y = 0.0f;
        Picture base, over; // the override shows instead of the base when set
        bool active = true;
        bool tint = false;
        // Stretched over the row below (a double symbol); only the corner reels stretch.
        bool tall = false;
    };

    struct Settings {
        float speed = 1800.0f;
        float preOtkat = 40.0f;
        float postOtkat = 60.0f;
        float startDelay = 0.08f;
        float stoppingDelay = 0.3f;
    };

    // What the reel reads of its machine.
    struct Machine {
        // A symbol drawn from this reel's strip (never its position 0).
        std::function<int32_t()> draw;
        // The machine's expanding symbol (0: none).
        std::function<int32_t()> expandingSymbol;
        // Whether a symbol id has pictures; others are drawn from the strip (and logged).
        std::function<bool(int32_t)> hasPicture;
        std::function<void(const std::string&)> warn;
        // The rows took their pictures for the next spin after every reel stopped.
        std::function<void()> stopped;
    };

    // What the lines-all tint does to one reel at a line count.
    enum class Tint : int32_t { Unchanged = 0, Normal, NoCentral };
    static Tint tintFor(int32_t reelId, int32_t lines);

    // A frame's distance: seconds × speed, to the nearest whole unit, halves to the even one.
    static float frameDistance(float seconds, float speed);

    // The corner reels' extra stop wait: the seconds before this reel fills, counted from the
    // stop request, and when the bonus-stopping sound plays (below 0: none).
    struct CornerStop {
        float wait = 0.0f;
        float soundAt = -1.0f;
    };
    static CornerStop cornerStop(const std::string& handle, int32_t reelId, float stoppingDelay, bool quick,
                                 bool bonusOnReel2, int32_t jackpotsBefore, int32_t bonusBefore);
    // The double picture a corner reel shows for a symbol: its own, else symbol 2's.
    template <class Lookup>
    static auto doublePicture(const Lookup& table, int32_t symbol)
    {
        auto own = table(symbol);
        return own ? own : table(2);
    }
    // A recorded rectangle offset: both components below 0.1 read as none.
    static std::pair<float, float> cornerOffset(float x, float y);

    // The corner reels' profile: images are never hidden by their place alone, every visible
    // row is reset at a spin start, a result row at a double position stretches over the row
    // below, and while the machine has an expanding symbol every other symbol shows its shadow.
    struct Corners {
        // Whether row `row` (1-based, top first) of the current result heads a double symbol.
        std::function<bool(int32_t)> doubleAt;
    };

    BVSlotReelMotion(int32_t id, Settings settings, Machine machine);
    void setCorners(Corners corners)
    {
        m_corners = std::move(corners);
        m_isCorners = true;
    }
    bool isCorners() const { return m_isCorners; }
    // New row places (the layout changed): the geometry follows and the images keep their
    // places relative to the rows. False, and nothing changes, while an image is stretched.
    bool bounds(float startY, float betweenY);
    // The stretched image's index (-1: none); set at rest, cleared when it leaves.
    int32_t indexDouble() const { return m_indexDouble; }
    // What the win presentation and the freeze put on an image until the next move.
    // Shown; the tint when given; the picture as base and override when given.
    void look(size_t i, std::optional<Picture> picture, std::optional<bool> tint);
    void setShown(size_t i, bool shown)
    {
        if (i < m_slots.size())
            m_slots[i].active = shown;
    }
    // Image `i`'s base and override, its shown flag kept.
    void picture(size_t i, Picture p);
    // A symbol drawn from the strip (0: none).
    int32_t drawSymbol() { return resolve(-1); }

    // Rows from `rowY` (top row first, at least two), `column` the current result's column of
    // this reel top-first (an entry 0 or none: drawn); adds the two hidden spares.
    void create(const std::vector<float>& rowY, float x, const std::vector<int32_t>& column);

    // ---- Driven by the bus
    // `previous`: the previous result's column top-first (empty: none); `scriptSpin`: the
    // script state is "spin" (the cached expanding picture is dropped).
    void spinStart(const std::vector<int32_t>& previous, bool scriptSpin);
    void result(const std::vector<int32_t>& column);
    void stopping(bool quick);
    // The stop wait given whole (the corner reels' rules).
    void stoppingAfter(bool quick, float wait);
    // Doubles the speed for the rest of this spin (the next spin start restores it).
    void increaseSpeed() { m_settings.speed *= 2.0f; }
    // After every reel has stopped: the rows take their small pictures 0.04 s × id later.
    void spinStop(bool haveResult);
    void reelNormal();
    // Every visible row shown and untinted on the corner reels, the first three on the others.
    void rowsNormal();
    void tintNoCentral();
    void applyTint(bool linesAll, int32_t lines);
    void expandingCache(int32_t symbol);

    // One frame; true when the reel came to rest in it.
    bool step(float seconds);

    // ---- Read
    int32_t id() const { return m_id; }
    State state() const { return m_state; }
    bool isQuickStop() const { return m_isQuickStop; }
    int32_t count() const { return m_count; }
    const std::vector<Image>& images() const { return m_slots; }
    const std::vector<int32_t>& reelResult() const { return m_reelResult; }
    const std::vector<int32_t>& reelStop() const { return m_reelStop; }
    // Row `row` (1-based) of the result column, 0 outside it.
    int32_t symbol(int32_t row) const;
    float speedCurrent() const { return m_speedCurrent; }
    float delta() const { return m_delta; }
    float startY() const { return m_startY; }
    float endY() const { return m_endY; }
    float betweenY() const { return m_betweenY; }
    float backY() const { return m_backY; }
    float dampingLength() const { return m_dampingLength; }
    int32_t indexLast() const { return m_indexLast; }
    const Settings& settings() const { return m_settings; }

    // ---- Pictures
    Picture spriteCreate(int32_t symbol);
    Picture spriteSmallCreate(int32_t symbol);
    Picture spriteExpanding();
    // The picture of a double symbol (the view falls back to symbol 2's).
    Picture spriteDoubleCreate(int32_t symbol) { return {Picture::Kind::Double, resolve(symbol)}; }

private:
    int32_t resolve(int32_t symbol);
    void moveSlot(size_t i, float delta);
    void wrap(size_t i) { moveSlot(i, -m_backY); }
    // Up by as many strip lengths as bring image `i` back above the window's bottom edge.
    void wrapIn(size_t i);
    // The image lowest below the window's bottom edge (-1: none).
    int32_t lowestOut() const;
    void atRest();
    void afterStop();
    // The corner profile's choice around an expanding symbol: shadows for the others.
    Picture cornerPicture(int32_t s, Picture::Kind kind);
    // A corner reel's stretched image that falls out of the window turns ordinary.
    void leaveTall(size_t i, bool basespin);
    void warn(const std::string& text) const;

    int32_t m_id;
    Settings m_settings;
    float m_speedStart = 0.0f;
    Machine m_machine;
    State m_state = State::None;
    bool m_isQuickStop = false;
    int32_t m_count = 0;
    float m_startY = 0, m_endY = 0, m_betweenY = 0, m_backY = 0;
    float m_speedCurrent = 0, m_delta = 0, m_PreSpinPx = 0;
    int32_t m_indexLast = 0;
    float m_dampingLength = 0, m_dampingPx = 0;
    std::vector<int32_t> m_reelResult, m_reelStop, m_previous;
    std::vector<Image> m_slots;
    int32_t m_expandingCached = 0;
    // Game seconds left on the start, stop and after-stop waits (below 0: none).
    float m_startWait = -1, m_stopWait = -1, m_afterStopWait = -1;
    bool m_afterStopResult = false;
    bool m_isCorners = false;
    Corners m_corners;
    int32_t m_indexDouble = -1;
};

} // namespace BV::Game::Slots
