#pragma once
// BVVAnimHandler: a view component that runs presentation steps strictly one after another.
// Steps that name an event (and have an owner) make the queue wait until that event is sent on
// the bus; a pause waits for a routine of its own on the game clock. All steps up to the first
// waiting one start within one frame update.
//
// The handler owns its steps; a step holds its action's target and its owner weakly, and a
// step whose target or owner is gone is skipped. Registrations made under other owners are
// removed when the handler retires, and its bus handler holds it through the view's token, so
// a retired or destroyed handler is never called. Main thread only.

#include "game/casino/BVMAnim.h"

#include "platform/engine/BVRoutine.h"

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Casino {

class BVVAnimHandler : public Views::BVVObject {
public:
    static constexpr const char* eventPause = "BVVAnimHandler::eventPause";

    BVVAnimHandler() : BVVObject("BVVAnimHandler") {}

    // ---- Adding steps (an event name only for steps whose action leads to that event)
    void add(BVAnimObjectAction action, Common::BVObjectPtr value, std::optional<std::string> eventName = std::nullopt,
             BVAnimOwner owner = {});
    void add(BVAnimIntAction action, int32_t value, std::optional<std::string> eventName = std::nullopt,
             BVAnimOwner owner = {});
    void add(BVAnimFloatAction action, float value, std::optional<std::string> eventName = std::nullopt,
             BVAnimOwner owner = {});
    void add(BVAnimBoolAction action, bool value, std::optional<std::string> eventName = std::nullopt,
             BVAnimOwner owner = {});
    void add(BVAnimVoidAction action, Common::BVObjectPtr value = nullptr,
             std::optional<std::string> eventName = std::nullopt, BVAnimOwner owner = {});
    void addToEnd(BVAnimVoidAction action, Common::BVObjectPtr value = nullptr,
                  std::optional<std::string> eventName = std::nullopt, BVAnimOwner owner = {});
    void addFromEnd();
    void pause(int32_t delayMs);
    void clear();

    // ---- State
    size_t queued() const { return m_listAnim.size(); }
    size_t queuedAtEnd() const { return m_listAnimEnd.size(); }
    bool isWaitEvent() const { return m_isWaitEvent; }
    const std::shared_ptr<BVMAnim>& current() const { return m_current; }
    float pauseId() const { return m_pauseId; }
    // The event name of the pause with counter `n`.
    std::string pauseEventName(float n) const;

    // ---- Scene hooks
    void onAwake() override;
    void sceneUpdate() override;
    void onRetire() override;

protected:
    std::shared_ptr<BVMAnim> next();
    void onEventNext(const Common::BVEventPtr& e);
    void makePause(const Common::BVObjectPtr& argument);
    Platform::BVRoutine beginPause(float counter, float seconds);

private:
    template <class Action, class Value>
    void append(std::deque<std::shared_ptr<BVMAnim>>& list, Action action, Value value,
                std::optional<std::string> eventName, BVAnimOwner owner);
    const Common::BVAction& nextHandler();
    std::shared_ptr<BVVAnimHandler> selfShared() const;

    std::deque<std::shared_ptr<BVMAnim>> m_listAnim;
    std::deque<std::shared_ptr<BVMAnim>> m_listAnimEnd;
    std::shared_ptr<BVMAnim> m_current;
    bool m_isWaitEvent = false;
    float m_pauseId = 0.0f;
    Common::BVAction m_onEventNext;
    // Where onEventNext is registered, so that the handler takes itself off when it goes.
    std::vector<std::pair<BVAnimOwner, std::string>> m_signed;
};

} // namespace BV::Game::Casino
