#pragma once
// BVEngineTime: the game clock of one client. Real frame time, scaled by the time scale, makes
// the game time; an accumulator on it runs the fixed-step callbacks in steps of the physics
// step length (at a time scale of 3 and 0.02 s steps, 150 steps a real second). On the same
// scaled clock it runs delayed and repeating calls by owner and name, and routines. View tweens
// do not use it: they keep real time.
//
// One per client, in its runtime's slot (current()); the first scene that runs a frame drives
// it, once per frame: begin() (the touches' input phase, the clock, the fixed steps) before the
// updates, afterUpdate() (calls, then routines) after the late update. Owners
// are held weakly: a call or routine whose owner is gone is dropped unrun. Main thread only.

#include "platform/engine/BVRoutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVScene;

class BVEngineTime {
public:
    static std::shared_ptr<BVEngineTime> current();

    // ---- Settings (at run time)
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    // Below 0.0001 s counts as 0.0001 s.
    void setFixedDeltaTime(float seconds) { m_fixedDeltaTime = seconds < 0.0001f ? 0.0001f : seconds; }
    // The display frame rate asked for (below 1: the platform's own pace).
    int32_t targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int32_t rate) { m_targetFrameRate = rate; }
    // The most game time one frame advances: a stalled frame must not run a burst of steps.
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    void setMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f; }

    // ---- Clocks (seconds)
    double time() const { return m_time; }             // game time
    float deltaTime() const { return m_deltaTime; }    // game time of the last frame
    double unscaledTime() const { return m_realTime; } // real time
    float unscaledDeltaTime() const { return m_realDelta; }
    int64_t frameCount() const { return m_frameCount; }
    int64_t fixedStepCount() const { return m_fixedSteps; }

    // ---- Fixed step: `fn` runs once a step while `owner` lives; the id removes it.
    int64_t addFixedStep(std::weak_ptr<void> owner, std::function<void()> fn);
    void removeFixedStep(int64_t id);

    // ---- Calls by name on the game clock. A new call of an owner's name adds to the ones
    // pending (as the engine's own calls do); cancel drops them all.
    void invoke(std::weak_ptr<void> owner, const std::string& name, double delay, std::function<void()> fn);
    void invokeRepeating(std::weak_ptr<void> owner, const std::string& name, double delay, double period,
                         std::function<void()> fn);
    void cancelInvoke(const std::weak_ptr<void>& owner, const std::string& name);
    void cancelInvoke(const std::weak_ptr<void>& owner);
    bool isInvoking(const std::weak_ptr<void>& owner, const std::string& name) const;
    bool isInvoking(const std::weak_ptr<void>& owner) const;

    // ---- Routines: run at once to their first wait; a wait of seconds lasts at least a frame.
    int64_t startRoutine(std::weak_ptr<void> owner, BVRoutine routine);
    void stopRoutine(int64_t id);
    void stopAllRoutines(const std::weak_ptr<void>& owner);
    size_t routineCount(const std::weak_ptr<void>& owner) const;

    // ---- Driving (the scene)
    void begin(const BVScene* scene, int64_t realDeltaMs);
    void afterUpdate(const BVScene* scene);
    static void sceneGone(const BVScene* scene);

private:
    struct Call {
        std::weak_ptr<void> owner;
        std::string name;
        double due = 0.0;
        double period = -1.0; // below 0: once
        int64_t frame = 0;    // added in this frame: runs no earlier than the next
        std::function<void()> fn;
        bool dead = false;
    };
    struct Running {
        int64_t id = 0;
        std::weak_ptr<void> owner;
        BVRoutine routine;
        double resumeAt = 0.0;
        int64_t frame = 0;
        bool dead = false;
    };
    struct Step {
        int64_t id = 0;
        std::weak_ptr<void> owner;
        std::function<void()> fn;
    };
    void runCalls();
    void runRoutines();
    // One step of the routine; then its next wait, or its end.
    void resume(Running& r);
    void plan(Running& r);

    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    int32_t m_targetFrameRate = -1;
    double m_time = 0.0;
    double m_realTime = 0.0;
    float m_deltaTime = 0.0f;
    float m_realDelta = 0.0f;
    double m_accumulator = 0.0;
    int64_t m_frameCount = 0;
    int64_t m_fixedSteps = 0;
    int64_t m_nextId = 0;
    const BVScene* m_driver = nullptr;
    const BVScene* m_lastCaller = nullptr;
    std::vector<Step> m_steps;
    std::vector<std::shared_ptr<Call>> m_calls;
    std::vector<std::shared_ptr<Running>> m_routines;
};

} // namespace BV::Platform
