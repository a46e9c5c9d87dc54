#pragma once
// The four quest record kinds: a step a player goes through, a stage, a path (a step script
// in the script machine's condition form) and a move (a path hung between two states). Each
// reads and writes one element of its own name.

#include "quests/BVQuestObject.h"

#include <optional>
#include <string>

namespace BV::Common::Quest {

class BVQuestStep : public BVQuestObject {
public:
    BVQuestStep() : BVQuestObject("BVQuestStep") {}
    bool fromData(const BVDataPtr& node) override { return fromDataNamed(node, "step"); }
    BVDataPtr toData() const override { return toDataNamed("step"); }
};

class BVQuestStage : public BVQuestObject {
public:
    BVQuestStage() : BVQuestObject("BVQuestStage") {}
    bool fromData(const BVDataPtr& node) override { return fromDataNamed(node, "stage"); }
    BVDataPtr toData() const override { return toDataNamed("stage"); }
};

class BVQuestPath : public BVQuestObject {
public:
    BVQuestPath() : BVQuestObject("BVQuestPath") {}
    // None when the node had no "steps": then the path has no steps, unlike an empty script.
    const std::optional<std::string>& steps() const { return m_steps; }
    bool fromData(const BVDataPtr& node) override;
    BVDataPtr toData() const override;

protected:
    std::optional<std::string> m_steps = std::string();
};

class BVQuestMove : public BVQuestObject {
public:
    BVQuestMove() : BVQuestObject("BVQuestMove") {}
    const std::optional<std::string>& path() const { return m_path; }
    const std::optional<std::string>& from() const { return m_from; }
    const std::optional<std::string>& to() const { return m_to; }
    bool fromData(const BVDataPtr& node) override;
    BVDataPtr toData() const override;

protected:
    std::optional<std::string> m_path = std::string();
    std::optional<std::string> m_from = std::string();
    std::optional<std::string> m_to = std::string();
};

using BVQuestStepPtr = std::shared_ptr<BVQuestStep>;
using BVQuestStagePtr = std::shared_ptr<BVQuestStage>;
using BVQuestPathPtr = std::shared_ptr<BVQuestPath>;
using BVQuestMovePtr = std::shared_ptr<BVQuestMove>;

} // namespace BV::Common::Quest
