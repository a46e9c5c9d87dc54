#pragma once
// BVMAnim: one step of the animation queue (BVVAnimHandler): one call of an action with its
// argument, and optionally the name of the event that ends the step and the owner under which
// the queue waits for it. The step holds its action's target and its owner weakly.
// BVMAnimPause: a step record that holds a delay.

#include "game/casino/BVAnimOwner.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Game::Casino {

using BVAnimObjectAction = BVAnimAction<const Common::BVObjectPtr&>;
using BVAnimIntAction = BVAnimAction<int32_t>;
using BVAnimFloatAction = BVAnimAction<float>;
using BVAnimBoolAction = BVAnimAction<bool>;
using BVAnimVoidAction = BVAnimAction<>;

class BVMAnim : public BVMActiveObject {
public:
    BVMAnim(BVAnimObjectAction action, Common::BVObjectPtr value, std::optional<std::string> eventName,
            BVAnimOwner owner);
    BVMAnim(BVAnimIntAction action, int32_t value, std::optional<std::string> eventName, BVAnimOwner owner);
    BVMAnim(BVAnimFloatAction action, float value, std::optional<std::string> eventName, BVAnimOwner owner);
    BVMAnim(BVAnimBoolAction action, bool value, std::optional<std::string> eventName, BVAnimOwner owner);
    // The value is ignored.
    BVMAnim(BVAnimVoidAction action, Common::BVObjectPtr value, std::optional<std::string> eventName,
            BVAnimOwner owner);

    // Calls the action with its argument (the first action set, in field order).
    void play();
    bool isEvent() const { return m_isEvent; }
    const BVAnimOwner& eventOwner() const { return m_eventOwner; }
    const std::optional<std::string>& eventName() const { return m_eventName; }
    bool eventSign(const Common::BVAction& handler) const;
    bool eventUnsign(const Common::BVAction& handler) const;
    // The action's target or the owner was stored and is gone: the step has nobody to run for.
    bool isOrphan() const;

    BVAnimObjectAction m_methodWithParamObject;
    Common::BVObjectPtr m_valueObject;
    BVAnimIntAction m_methodWithParamInt;
    int32_t m_valueInt = -1;
    BVAnimFloatAction m_methodWithParamFloat;
    float m_valueFloat = -1.0f;
    BVAnimBoolAction m_methodWithParamBool;
    bool m_valueBool = false;
    BVAnimVoidAction m_methodWithoutParam;
    std::optional<std::string> m_eventName;
    BVAnimOwner m_eventOwner;
    bool m_isEvent = false;

protected:
    explicit BVMAnim(const char* className);

private:
    void setEvent(std::optional<std::string> eventName, BVAnimOwner owner);
};

class BVMAnimPause : public BVMAnim {
public:
    explicit BVMAnimPause(int32_t pause) : BVMAnim("BVMAnimPause"), m_pause(pause) {}
    int32_t pause() const { return m_pause; }
    void minus(int32_t value) { m_pause -= value; }
    void nothing() {}

    int32_t m_pause = 0;
};

} // namespace BV::Game::Casino
