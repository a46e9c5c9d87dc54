#pragma once
// BVBilliardsReplay: the replay of a shot as pure code. The server's collision timeline becomes
// one list of motion segments per ball; each frame then places the balls at the elapsed time
// (steps a slow frame skipped are drawn too), tells the sounds of the steps it enters, sinks
// pocketed balls and, once the timeline is over, puts spotted colours back (blinking twice) or
// the fault's layout, and says when the shot's showing ends. The table view draws the balls
// from `m_balls`. Time is seconds of the game clock.

#include "core/BVObject.h"
#include "games/billiards/BVVBallState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Billiards {

class BVVBall {
public:
    enum class Color : int32_t { None = 0, White, Red, Yellow, Green, Brown, Blue, Pink, Black };

    float ab() const { return (a + b) / 2; }

    int32_t id = 0;
    Color color = Color::None;
    float x = 0;
    float y = 0;
    bool m_isGame = true;
    float a = 0;
    float b = 0;
    float distanceBitok = 0;
    // What the view shows: active, the height (negative while sinking) and the turn in degrees
    // to add about the world's x and z axes since the last frame.
    bool active = true;
    float z = 0;
    float turnX = 0;
    float turnZ = 0;
};

enum class BVBilliardsSound { KeyKick, BoardKick, BallBallSoft, BallBallSlow, BallBallLob, Loose };

class BVBilliardsReplay : public Common::BVObject {
public:
    using SegmentPtr = std::shared_ptr<BVVBallState>;
    // Bounds on what one timeline may hold.
    static constexpr size_t kMaxTimelineBytes = 4u << 20;
    static constexpr size_t kMaxEvents = 20000;
    // A table is a few hundred units across and a ball in hand waits at -500; a position beyond
    // this is no place on or by the table, and its square would overflow a speed.
    static constexpr float kMaxCoordinate = 10000;

    // The table's balls (1 .. 16 in pool, 1 .. 22 in snooker), its surface and ball size.
    BVBilliardsReplay(int32_t ballCount, float width, float height, float ballDiameter, bool snooker,
                      bool portrait = false);

    // A whole layout "id,x,y;id,x,y;..." (unreadable groups skipped, logged).
    void placeBalls(std::string_view data);
    void placeBall(int32_t id, float x, float y, float z);

    // Builds the segment lists from a timeline; unreadable events are skipped (logged).
    void parsingCollision(std::string_view str);

    // A result's timeline: the lists, the fault element's reason and layout, the spotted
    // colours "id,x,y,..." (none: nothing spotted). The replay starts with start().
    void setResult(std::string_view timeline, int32_t faultReason, std::optional<std::string> faultLayout,
                   std::optional<std::string> spotting);
    void start(double now);
    // One frame. Returns true while anything is still to come.
    bool update(double now);

    bool isDrawHit() const { return m_isDrawHit; }
    bool isShowing() const { return m_isDrawHitAnKiy; }

    std::function<void(BVBilliardsSound, float volume)> m_onSound;
    // The showing is over (spotting and re-placement done).
    std::function<void()> m_onEnd;

    std::vector<BVVBall> m_balls;
    std::vector<std::vector<SegmentPtr>> m_hitData;
    std::vector<float> m_hitTimes;
    std::vector<std::string> m_hitStates;
    float m_timeHit = 0;
    double m_timeStartHit = 0;
    int32_t m_hitStep = 0;
    bool m_isDrawHit = false;
    bool m_isDrawHitAnKiy = false;

    void drawStep(float t, size_t step, bool isChangeStep);

private:
    struct Listing {
        size_t ball = 0;
        char marker = 0;
        float x = 0, y = 0;
        int32_t pocket = 0;
    };
    struct Event {
        float time = 0;
        std::string text;
        bool collision = false; // no marker in the event
        std::vector<Listing> listings;
    };
    std::optional<Event> readEvent(std::string_view text, size_t index);
    void parsingBall(std::vector<SegmentPtr>& list, size_t j, const Event& event, const Listing& listing);
    void hide(BVVBall& ball);
    void playSounds(size_t step);
    void finish(double now);
    BVVBall* ball(int32_t id);

    float m_width;
    float m_height;
    float m_circle;
    bool m_snooker;
    bool m_portrait;
    int32_t m_faultReason = 0;
    std::optional<std::string> m_faultLayout;
    std::optional<std::string> m_spotting;
    std::vector<int32_t> m_spotted;
    // After the timeline: the moment it ended and what is still to come.
    double m_endedAt = 0;
    bool m_ending = false;
    int32_t m_blinks = 0;
    double m_endDelay = 0;
};

} // namespace BV::Game::Billiards
