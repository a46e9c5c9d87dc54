#pragma once
// BVQuest: a staged quest over one script state machine: stages become states, steps
// conditions, paths paths and moves transitions. The quest begins and ends its stages and
// steps, stamps their times, logs each change and sends an event for it; it reads and writes
// its whole content as one "quest" node.
//
// The quest owns its machine and its four containers and releases both on destroy(). Nothing
// in the application starts a quest: its owner builds it, drives it and listens to its
// events. Main thread only; events are sent synchronously after each change, and a listener
// may call back into the quest.

#include "core/BVEvent.h"
#include "core/BVStateMachine2.h"
#include "quests/BVQuestDatas.h"
#include "quests/BVQuestRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace BV::Common::Quest {

using BVQuestSteps = BVQuestDatas<std::string, BVQuestStepPtr>;
using BVQuestStages = BVQuestDatas<std::string, BVQuestStagePtr>;
using BVQuestPathes = BVQuestDatas<std::string, BVQuestPathPtr>;
using BVQuestMoves = BVQuestDatas<std::string, BVQuestMovePtr>;

class BVQuest : public BVQuestObject {
public:
    static constexpr const char* eventStageBegin = "/event/quest/stage/begin";
    static constexpr const char* eventStageEnd = "/event/quest/stage/end";
    static constexpr const char* eventStepBegin = "/event/quest/step/begin";
    static constexpr const char* eventStepEnd = "/event/quest/step/end";
    static constexpr const char* stateNone = "none";

    explicit BVQuest(std::string name);

    // ---- Records
    BVQuestStepPtr step(const std::string& name) const;
    BVQuestStagePtr stage(const std::string& name) const;
    BVQuestPathPtr path(const std::string& name) const;
    BVQuestMovePtr move(const std::string& name) const;
    BVQuestStepPtr step(int32_t i) const;
    BVQuestStagePtr stage(int32_t i) const;
    BVQuestPathPtr path(int32_t i) const;
    BVQuestMovePtr move(int32_t i) const;
    int32_t stepCount() const;
    int32_t stageCount() const;
    int32_t pathCount() const;
    int32_t moveCount() const;
    const std::shared_ptr<BVQuestSteps>& steps() const { return m_steps; }
    const std::shared_ptr<BVQuestStages>& stages() const { return m_stages; }
    const std::shared_ptr<BVQuestPathes>& pathes() const { return m_pathes; }
    const std::shared_ptr<BVQuestMoves>& moves() const { return m_moves; }
    const std::shared_ptr<BVStateMachine2>& machine() const { return m_machine; }

    // ---- Factories (the record is not added)
    virtual BVQuestStepPtr stepNew();
    virtual BVQuestStagePtr stageNew();
    virtual BVQuestPathPtr pathNew();
    virtual BVQuestMovePtr moveNew();
    BVQuestStepPtr stepNew(const std::string& name);
    BVQuestStagePtr stageNew(const std::string& name);
    BVQuestPathPtr pathNew(const std::string& name);
    BVQuestMovePtr moveNew(const std::string& name);
    BVQuestStepPtr stepNew(const BVDataPtr& node);
    BVQuestStagePtr stageNew(const BVDataPtr& node);
    BVQuestPathPtr pathNew(const BVDataPtr& node);
    BVQuestMovePtr moveNew(const BVDataPtr& node);

    // ---- Node form
    bool fromData(const BVDataPtr& node) override;
    BVDataPtr toData() const override;

    // ---- Life cycle and moving forward
    bool load() { return onLoad(); }
    bool save() { return onSave(); }
    virtual bool onLoad() { return true; }
    virtual bool onSave() { return true; }
    bool tryBegin() override;
    bool tryEnd() override;
    bool stageBegin();
    bool stageEnd();
    bool stepBegin();
    bool stepEnd();

    // ---- Queries
    std::optional<std::string> stageCurrent() const;
    std::optional<std::string> stepCurrent() const;
    std::optional<std::string> pathCurrent() const;
    bool stageIsWork() const { return stageCurrent().has_value(); }
    bool stepIsWork() const { return stepCurrent().has_value(); }

    // Places the machine part-way along a path; begins and ends no record.
    bool progress(const std::string& stage, const std::string& path, const std::string& step);

    void sleep() { onSleep(); }
    void wake() { onWake(); }

protected:
    virtual bool machineCreate();
    virtual void onSleep() {}
    virtual void onWake() {}
    bool onBegin(int64_t time) override;
    bool onEnd(int64_t time) override;
    bool onCreate() override;
    void onDestroy() override;
    void onSleep(const BVEventPtr& event);
    void onWake(const BVEventPtr& event);

private:
    // The stage whose name the machine's current state (or previous state) is, or none.
    BVQuestStagePtr currentStage() const;
    BVQuestStagePtr previousStage() const;
    // Begins, ends and reports done the machine's current condition, as the quest's own begin
    // and end carry a path through its first step.
    bool passCurrentStep(int64_t time);

    std::string m_machineName;
    std::shared_ptr<BVStateMachine2> m_machine;
    std::shared_ptr<BVQuestSteps> m_steps;
    std::shared_ptr<BVQuestStages> m_stages;
    std::shared_ptr<BVQuestPathes> m_pathes;
    std::shared_ptr<BVQuestMoves> m_moves;
};

using BVQuestPtr = std::shared_ptr<BVQuest>;

} // namespace BV::Common::Quest
