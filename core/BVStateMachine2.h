#pragma once
// BVStateMachine2: the script-driven state machine of the application and the session.
//
// States, conditions (work that owner objects do when the machine sends them the
// condition's event) and paths from start states to a target state through a condition
// script: steps separated by ";", parallel conditions by ",", each entry
// `name+attempts:timeout.delay1*delay2`. A path succeeds (the machine moves to the target)
// when every condition of every step is done, and fails (the machine stays) when a
// condition fails with no attempts left or a condition's or the path's timer runs out.
//
// Hold it in a std::shared_ptr: its timers are one-shot schedules of this client's bus,
// owned by the machine and answered by its own handlers, and its events name it as
// sender. The machine needs no create() and no update(). Main thread only. Owners may
// call back into it from inside the events it sends. Whenever a run ends, fails or is
// dropped, every timer of that run is removed, so no timer outlives its run; a machine
// that is gone leaves nothing that fires. Event names and scripts given as std::nullopt
// mean "none"; an empty event name asks for a generated one.

#include "core/BVCondition.h"
#include "core/BVObject.h"
#include "core/BVPath.h"
#include "core/BVState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common {

class BVStateMachine2 : public BVObject {
public:
    using Name = std::optional<std::string>;
    using Names = std::optional<std::vector<std::string>>;

    explicit BVStateMachine2(std::string name);
    ~BVStateMachine2() override;

    const std::string& name() const { return m_name; }
    int32_t number() const { return m_number; }

    // ---- States
    bool stateDefault(const std::string& defaultState);
    Name stateDefault() const;
    bool stateNew(const std::string& state);
    bool stateExist(const std::string& state) const;
    bool stateContext(const std::string& state, const BVObjectPtr& context);
    BVObjectPtr stateContext(const std::string& state) const;
    Names statePaths(const std::string& state) const;

    // ---- Conditions (need no default state)
    bool conditionNew(const std::string& condition, const Name& eventName, int64_t timeout);
    bool conditionNew(const std::string& condition, const Name& eventName);
    bool conditionNew(const std::string& condition, int64_t timeout);
    bool conditionNew(const std::string& condition);
    bool conditionNew(const std::string& condition, const Name& eventName, const BVObjectPtr& receiver,
                      const BVAction& method, int64_t timeout);
    bool conditionNew(const std::string& condition, const Name& eventName, const BVObjectPtr& receiver,
                      const BVAction& method);
    bool conditionNew(const std::string& condition, const BVObjectPtr& receiver, const BVAction& method,
                      int64_t timeout);
    bool conditionNew(const std::string& condition, const BVObjectPtr& receiver, const BVAction& method);
    bool conditionExist(const std::string& condition) const;
    Name conditionEvent(const std::string& condition) const;
    bool conditionContext(const std::string& condition, const BVObjectPtr& context);
    BVObjectPtr conditionContext(const std::string& condition) const;

    // ---- Paths
    bool pathNew(const std::string& path, const Name& conditions, const Name& eventBegin, const Name& eventEnd,
                 int64_t timeout);
    bool pathNew(const std::string& path, const Name& conditions, const Name& eventBegin, const Name& eventEnd);
    bool pathNew(const std::string& path, const Name& conditions, int64_t timeout);
    bool pathNew(const std::string& path, const Name& conditions);
    bool pathNew(const std::string& path, const Name& conditions, const Name& eventBegin, const Name& eventEnd,
                 const BVObjectPtr& receiverBegin, const BVAction& methodBegin, const BVObjectPtr& receiverEnd,
                 const BVAction& methodEnd, int64_t timeout);
    bool pathNew(const std::string& path, const Name& conditions, const Name& eventBegin, const Name& eventEnd,
                 const BVObjectPtr& receiverBegin, const BVAction& methodBegin, const BVObjectPtr& receiverEnd,
                 const BVAction& methodEnd);
    bool pathNew(const std::string& path, const Name& conditions, const BVObjectPtr& receiverBegin,
                 const BVAction& methodBegin, const BVObjectPtr& receiverEnd, const BVAction& methodEnd,
                 int64_t timeout);
    bool pathNew(const std::string& path, const Name& conditions, const BVObjectPtr& receiverBegin,
                 const BVAction& methodBegin, const BVObjectPtr& receiverEnd, const BVAction& methodEnd);
    bool pathAdd(const std::string& path, const std::string& state1, const std::string& state2);
    bool pathExist(const std::string& path) const;
    Name pathEventBegin(const std::string& path) const;
    Name pathEventEnd(const std::string& path) const;
    bool pathContext(const std::string& path, const BVObjectPtr& context);
    BVObjectPtr pathContext(const std::string& path) const;
    Names pathConditions(const std::string& path) const;
    Name pathStateTo(const std::string& path, const std::string& stateFrom) const;
    Names pathStatesFrom(const std::string& path, const std::string& stateTo) const;
    Name pathName(const std::string& stateFrom, const std::string& stateTo) const;

    // ---- Defaults
    bool defaultTimeout(int64_t timeout);

    // ---- Running and reporting
    bool pathBegin(const std::string& path);
    bool pathBegin(const std::string& path, const BVObjectPtr& context);
    bool conditionWork(const std::string& condition);
    bool conditionDone(const std::string& condition);
    bool conditionFail(const std::string& condition, int32_t error);
    bool conditionFail(const std::string& condition, int32_t error, bool end);
    bool pathFail(int64_t error);
    bool pathFail(const std::string& path, int64_t error);

    // ---- Queries of the running path and the current state
    Name stateCurrent() const;
    bool stateIsCurrent(const std::string& state) const;
    Name stateNext() const;
    bool stateIsNext(const std::string& state) const;
    bool stateIsDone(const std::string& state) const;
    Name pathCurrent() const;
    bool pathIsRun() const;
    bool pathIsRun(const std::string& path) const;
    bool conditionIsRun(const std::string& condition) const;
    bool conditionIsWork(const std::string& condition) const;
    bool conditionIsDone(const std::string& condition) const;
    bool conditionIsTimeout(const std::string& condition) const;
    int32_t conditionAttemptsCurrent(const std::string& condition) const;
    int32_t conditionAttemptsLeft(const std::string& condition) const;
    Name conditionCurrent() const;
    bool conditionIsRun() const;

    // ---- History of the last path
    Name historyStateFrom() const;
    Name historyStateTo() const;
    Name historyStatePrev() const;
    Name historyStateFailed() const;
    Name historyConditionFailed() const;
    int64_t historyConditionError() const;
    int64_t historyPathError() const;
    Name historyConditionTimeout() const;
    Name historyPathPrev() const;
    Name historyPathFailed() const;
    bool historyPathIsDone() const;
    bool historyPathIsDone(const std::string& path) const;
    bool historyPathIsFailed() const;
    bool historyPathIsTimeout() const;

    // ---- Direct control
    bool stateCurrent(const std::string& state);
    bool current(const std::string& state, const std::string& path, const Name& conditions);
    void clear();
    void reset();
    bool pathBeginToDefault();
    void print();

private:
    enum class TimerKind { condition, wait, path };
    struct Armed {
        std::string name;
        TimerKind kind;
    };

    BVStatePtr findState(const std::string& name) const;
    BVConditionPtr findCondition(const std::string& name) const;
    BVPathPtr findPath(const std::string& name) const;
    BVConditionPtr runCopy(const std::string& condition) const;
    bool isRunCopy(const BVConditionPtr& copy) const;
    std::string generated(const std::string& name, const char* suffix) const;
    Name eventName(const Name& given, const std::string& name, const char* suffix) const;

    bool addCondition(const std::string& condition, const Name& eventName, std::optional<int64_t> timeout,
                      const BVObjectPtr& receiver, const BVAction& method);
    BVPathPtr addPath(const std::string& path, const Name& conditions, const Name& eventBegin, const Name& eventEnd,
                      std::optional<int64_t> timeout);
    bool parseScript(const std::string& path, const std::string& script,
                     std::vector<std::vector<BVConditionPtr>>& steps, int64_t& sum);
    void signPath(const BVPathPtr& path, const BVObjectPtr& receiverBegin, const BVAction& methodBegin,
                  const BVObjectPtr& receiverEnd, const BVAction& methodEnd);

    bool beginRun(const BVPathPtr& path, const BVObjectPtr& context);
    void startRun(const BVPathPtr& path);
    bool stepProcedure(const BVConditionPtr& reported);
    void runCondition(const BVConditionPtr& copy);
    bool stepAllDone(size_t index) const;
    void endPath();
    void failPath(int64_t error, const Name& condition);
    void dropRun();
    void writeHistoryForced(const BVStatePtr& next);

    static const BVAction& handler(TimerKind kind);
    void arm(const std::string& name, TimerKind kind, int64_t delay, const BVObjectPtr& data);
    void disarm(const std::string& name);
    void disarmCondition(const BVConditionPtr& copy);
    void disarmAll();
    void spent(const BVEventPtr& e);
    void onConditionTimeout(const BVEventPtr& e);
    void onConditionWait(const BVEventPtr& e);
    void onPathTimeout(const BVEventPtr& e);

    std::string m_name;
    int32_t m_number = 0;
    int64_t m_timeOut = -1;
    BVStatePtr m_stateDefault;
    std::vector<BVStatePtr> m_statesLibrary;
    std::vector<BVConditionPtr> m_conditionsLibrary;
    std::vector<BVPathPtr> m_pathsLibrary;
    BVStatePtr m_stateCurrent;
    std::vector<std::vector<BVConditionPtr>> m_conditionsPathCurrent;
    int32_t m_conditionIndexCurrent = 0;
    BVPathPtr m_pathCurrent;
    Name m_historyStateFrom;
    Name m_historyStateTo;
    Name m_historyStatePrev;
    Name m_historyStateFailed;
    Name m_historyConditionFailed;
    int64_t m_historyConditionError = 0;
    Name m_historyPathPrev;
    Name m_historyPathFailed;

    // Timers armed for the running path, removed all at once when the run is over.
    std::vector<Armed> m_armed;
    // Advances whenever a run begins or is dropped, so a walk interrupted by an owner's
    // call notices that the run it walked is over.
    uint64_t m_runSerial = 0;
};

using BVStateMachine2Ptr = std::shared_ptr<BVStateMachine2>;

} // namespace BV::Common
