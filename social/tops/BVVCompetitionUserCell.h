#pragma once
// BVVCompetitionUserCell: one row of a competition chart: the user badge, the place, the value
// and, under it while the row's goal is not reached, the progress text; recoloured every frame.
// Main thread.

#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"
#include "social/views/BVVUserCell.h"

#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>

namespace BV::Social {

class BVVCompetitionUserCell : public BVVUserCell {
public:
    BVVCompetitionUserCell() : BVVUserCell("BVVCompetitionUserCell") {}

    void setUser(const Models::BVMCompetitionUserPtr& row);
    void setUserButtonShortPressDelegate(std::function<void(const Models::BVMUserPtr&)> callback);
    void setUserButtonLongPressDelegate(std::function<void(const Models::BVMUserPtr&)> callback);
    void sceneUpdate() override;
    void onRetire() override;

    std::shared_ptr<Platform::BVLabel> m_topPlace, m_rate, m_progress;
    Models::BVMCompetitionUserPtr m_user;
};

} // namespace BV::Social
