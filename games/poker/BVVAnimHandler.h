#pragma once
// The poker table's animation queue: the controller and the own seat append the visible steps
// of a hand (with pauses between them) and the queue plays them over the following frames.
// Every plain step between two pauses runs in one frame; a pause is counted down with the
// frame time in whole milliseconds. The queue owns its steps; a step's action is a callable
// bound (weakly, by the caller) to its receiver. Main thread only.

#include "core/BVObject.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Poker {

class BVMAnim;
using BVMAnimPtr = std::shared_ptr<BVMAnim>;

// One step: at most one action, an optional end event that holds the queue until it arrives.
class BVMAnim : public BVMActiveObject {
public:
    using ActionObject = std::function<void(const BV::Common::BVObjectPtr&)>;
    using ActionInt = std::function<void(int32_t)>;
    using ActionFloat = std::function<void(float)>;
    using ActionBool = std::function<void(bool)>;
    using Action = std::function<void()>;

    BVMAnim(ActionObject action, BV::Common::BVObjectPtr value, std::optional<std::string> eventName,
            const BV::Common::BVObjectPtr& eventOwner);
    BVMAnim(ActionInt action, int32_t value, std::optional<std::string> eventName, const BV::Common::BVObjectPtr& eventOwner);
    BVMAnim(ActionFloat action, float value, std::optional<std::string> eventName, const BV::Common::BVObjectPtr& eventOwner);
    BVMAnim(ActionBool action, bool value, std::optional<std::string> eventName, const BV::Common::BVObjectPtr& eventOwner);
    // The value is not kept.
    BVMAnim(Action action, const BV::Common::BVObjectPtr& value, std::optional<std::string> eventName,
            const BV::Common::BVObjectPtr& eventOwner);

    // The first action present, in the order object, integer, number, flag, none.
    void play() const;
    bool isEvent() const { return m_isEvent; }
    BV::Common::BVObjectPtr eventOwner() const { return m_eventOwner.lock(); }
    const std::optional<std::string>& eventName() const { return m_eventName; }
    virtual bool isPause() const { return false; }

    ActionObject m_methodWithParamObject;
    std::weak_ptr<BV::Common::BVObject> m_valueObject;
    ActionInt m_methodWithParamInt;
    int32_t m_valueInt = -1;
    ActionFloat m_methodWithParamFloat;
    float m_valueFloat = -1.0f;
    ActionBool m_methodWithParamBool;
    bool m_valueBool = false;
    Action m_methodWithoutParam;
    std::optional<std::string> m_eventName;
    std::weak_ptr<BV::Common::BVObject> m_eventOwner;
    bool m_isEvent = false;

protected:
    BVMAnim() : BVMActiveObject("BVMAnimPause") {}
    void setEvent(std::optional<std::string> name, const BV::Common::BVObjectPtr& owner);
};

class BVMAnimPause : public BVMAnim {
public:
    explicit BVMAnimPause(int32_t delay) : m_pause(delay) {}
    bool isPause() const override { return true; }
    int32_t m_pause = 0;
};

class BVVAnimHandler : public BV::Common::BVObject {
public:
    BVVAnimHandler() : BVObject("BVVAnimHandler") {}

    // Each appends one step; a null action logs "Anim add error. Reason: method == null" and
    // appends nothing.
    void add(BVMAnim::ActionObject action, const BV::Common::BVObjectPtr& value,
             std::optional<std::string> eventName = std::nullopt, const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void add(BVMAnim::ActionInt action, int32_t value, std::optional<std::string> eventName = std::nullopt,
             const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void add(BVMAnim::ActionFloat action, float value, std::optional<std::string> eventName = std::nullopt,
             const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void add(BVMAnim::ActionBool action, bool value, std::optional<std::string> eventName = std::nullopt,
             const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void add(BVMAnim::Action action, const BV::Common::BVObjectPtr& value = nullptr,
             std::optional<std::string> eventName = std::nullopt, const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void pause(int32_t delay);
    void addToEnd(BVMAnim::Action action, const BV::Common::BVObjectPtr& value = nullptr,
                  std::optional<std::string> eventName = std::nullopt, const BV::Common::BVObjectPtr& eventOwner = nullptr);
    void addFromEnd();
    void clear();
    BVMAnimPtr next();
    void onEventNext(const BV::Common::BVEventPtr& event);

    // The frame update: frameSeconds is the frame's duration.
    void update(double frameSeconds);

    bool isIdle() const { return m_listAnim.empty() && !m_animPause && !m_isWaitEvent; }
    size_t queued() const { return m_listAnim.size(); }

    std::deque<BVMAnimPtr> m_listAnim;
    std::deque<BVMAnimPtr> m_listAnimEnd;
    std::shared_ptr<BVMAnimPause> m_animPause;
    BVMAnimPtr m_current;
    bool m_isWaitEvent = false;

private:
    template <class F>
    bool check(const F& action);
};

} // namespace BV::Game::Poker
