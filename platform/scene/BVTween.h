#pragma once
// The tween kit: one animation component per kind per node (alpha of the node's canvas
// group, local position, local z rotation, local scale, preferred height of its layout
// element). Starting an animation of a kind restarts that node's component of that kind.
// Progress advances in the tween phase by the frame's real elapsed time over the duration;
// passing 1 applies the end value, stops the tween and calls its finished callbacks (a
// persistent list; an entry with a key already listed is not added twice). A duration of 0
// or less applies the end value at once and calls nothing. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVNode;

// 0 linear, 1 ease-in, 2 ease-out, 3 ease-in-out, 4 bounce-in, 5 bounce-out.
enum class BVTweenMethod : int32_t { Linear = 0, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

struct BVTweenCurve {
    static float value(BVTweenMethod method, bool steeper, float t);
    // The steeper ease-in-out reshaping of an ease-in-out value e.
    static float steeperEaseInOut(float e);
};

class BVTween : public BVComponent {
public:
    enum class Kind : int32_t { Alpha = 0, Position, Rotation, Scale, Height };
    using Finished = std::function<void()>;

    Kind kind() const { return m_kind; }
    float duration = 1.0f; // seconds
    float delay = 0.0f;    // seconds
    BVTweenMethod method = BVTweenMethod::Linear;
    bool steeperCurves = false;
    bool sphericalRotation = false; // kept for callers; rotations always take the short way

    // from / to: x, y, z used as the kind needs (alpha and height use x; rotation z).
    float from[3] = {0, 0, 0};
    float to[3] = {0, 0, 0};

    float tweenFactor() const { return m_factor; }
    void setTweenFactor(float f) { m_factor = f; }
    bool isRunning() const { return m_running; }
    // Seconds waited of the delay so far.
    float waited() const { return m_waited; }

    // Finished callbacks, keyed for equality.
    void addFinished(const std::string& key, Finished fn);
    bool hasFinished(const std::string& key) const;
    void removeFinished(const std::string& key);
    // Removes the entries one at a time from the front, until none is left.
    void clearFinished();
    size_t finishedCount() const { return m_finished.size(); }

    // Applies the value at progress `factor` of the curve.
    void sample(float factor);
    // The current value of the node for this kind.
    void readCurrent(float out[3]) const;
    void apply(const float v[3]);

    void sceneTween(int64_t now, int64_t delta) override;

    // Starts (or restarts) the kind's tween on `node` from its current value to `target`.
    static std::shared_ptr<BVTween> begin(const std::shared_ptr<BVNode>& node, Kind kind, float duration,
                                          const float target[3]);
    static std::shared_ptr<BVTween> of(const std::shared_ptr<BVNode>& node, Kind kind);

    explicit BVTween(Kind kind);

private:
    Kind m_kind;
    float m_factor = 0.0f;
    float m_waited = 0.0f;
    bool m_running = false;
    std::vector<std::pair<std::string, Finished>> m_finished;
};

} // namespace BV::Platform
