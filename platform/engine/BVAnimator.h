#pragma once
// BVAnimator: a state animator on a node: named integer and bool parameters, named states
// each playing one clip, and transitions between states on conditions over the parameters
// (from one state or from any, at once or when the clip has played through). A clip that
// reaches its end calls onClipEnd with the state's name, so a view learns its animation is
// over. BVAnimationPlayer plays named clips one at a time. Both run on the game clock
// (BVEngineTime), in the update phase. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVSignal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {

struct BVAnimationClip {
    std::string name;
    float length = 1.0f; // seconds of game time
    bool loop = false;
    // Named calls at moments of the clip (seconds from its start), which the animator announces
    // as its playing passes them.
    struct Event {
        float time = 0.0f;
        std::string function;
    };
    std::vector<Event> events;
};

class BVAnimator : public BVComponent {
public:
    BVAnimator() : BVComponent("BVAnimator") {}

    struct Condition {
        enum class Mode : int32_t { Equals = 0, NotEqual, Greater, Less, If, IfNot };
        std::string parameter;
        Mode mode = Mode::Equals;
        int32_t value = 0;
    };
    struct Transition {
        std::string from; // "" : from any state (other than the target)
        std::string to;
        std::vector<Condition> conditions;
        bool exitTime = false; // also waits for the clip of `from` to have played through
    };

    // ---- Set-up (the template). The first state added is the default one.
    void addState(const std::string& name, BVAnimationClip clip);
    void addTransition(Transition t) { m_transitions.push_back(std::move(t)); }
    bool hasState(const std::string& name) const { return m_states.count(name) > 0; }

    // ---- Parameters (an unknown name reads 0 / false)
    void setInteger(const std::string& name, int32_t value) { m_ints[name] = value; }
    int32_t getInteger(const std::string& name) const;
    void setBool(const std::string& name, bool value) { m_bools[name] = value; }
    bool getBool(const std::string& name) const;

    // ---- States
    // Starts the state's clip from its beginning; false for an unknown state.
    bool play(const std::string& state);
    // The same from a point of the clip, as a fraction of its length (0 its start, 1 its end);
    // the clip's events before that point do not run.
    bool play(const std::string& state, float normalizedTime);
    const std::string& currentState() const { return m_current; }
    // Seconds into the current clip; the clip's plays so far as a fraction (1 = played once).
    float stateTime() const { return m_time; }
    float normalizedTime() const;
    float speed = 1.0f;

    BVSignal<const std::string&> onClipEnd;
    // A clip event's function name, as the playing passes it (its owner calls that operation).
    BVSignal<const std::string&> onClipEvent;

    void sceneStart() override;
    void sceneUpdate() override;
    // Advances by `seconds` (the update does this with the frame's game time).
    void advance(float seconds);

private:
    bool holds(const Condition& c) const;
    void evaluate();

    std::map<std::string, BVAnimationClip> m_states;
    std::string m_default;
    std::string m_current;
    std::vector<Transition> m_transitions;
    std::map<std::string, int32_t> m_ints;
    std::map<std::string, bool> m_bools;
    float m_time = 0.0f;
    bool m_ended = false;
    // Set by play: the events at the point it started from are still to run.
    bool m_fresh = false;
    // Announces the events of `clip` in (from, to], or [from, to] when `inclusive`.
    void clipEvents(const BVAnimationClip& clip, float from, float to, bool inclusive);
};

class BVAnimationPlayer : public BVComponent {
public:
    BVAnimationPlayer() : BVComponent("BVAnimationPlayer") {}

    void addClip(BVAnimationClip clip) { m_clips[clip.name] = std::move(clip); }
    bool hasClip(const std::string& name) const { return m_clips.count(name) > 0; }
    // Plays the clip from its start (in place of the one playing); false for an unknown one.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return !m_playing.empty(); }
    bool isPlaying(const std::string& name) const { return m_playing == name; }
    const std::string& playing() const { return m_playing; }
    float time() const { return m_time; }

    // A clip that played to its end (a looped one at each turn), with its name.
    BVSignal<const std::string&> onClipEnd;

    void sceneUpdate() override;
    void advance(float seconds);

private:
    std::map<std::string, BVAnimationClip> m_clips;
    std::string m_playing;
    float m_time = 0.0f;
};

} // namespace BV::Platform
