#pragma once
// BVVTopUserCell: one row of a top: the user badge, the place and the value; recoloured every
// frame. BVVTopUserCellHolder is its lazy holder: it hands the open top's game id and the
// press callbacks to the row's badge. Main thread.

#include "model/users/BVModelTypes.h"
#include "social/views/BVVUserCell.h"
#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BV::Social {

class BVVTopUserCell : public BVVUserCell {
public:
    using Press = std::function<void(const Models::BVMUserPtr&)>;
    BVVTopUserCell() : BVVUserCell("BVVTopUserCell") {}

    void setItem(Common::BVObjectPtr item) override;
    void setUser(const Models::BVMTopUserPtr& row);
    void setUserButtonShortPressDelegate(Press callback);
    void setUserButtonLongPressDelegate(Press callback);
    void sceneUpdate() override;
    void onRetire() override;

    std::shared_ptr<Platform::BVLabel> m_topPlace, m_rate;
    Models::BVMTopUserPtr m_user;
};

class BVVTopUserCellHolder : public Views::BVVScrollCellHolder {
public:
    BVVTopUserCellHolder() : BVVScrollCellHolder("BVVTopUserCellHolder") {}
    void onSetItem(Common::BVObjectPtr context) override;

    BVVTopUserCell::Press onShortCellTouch, onLongCellTouch;
    int32_t m_gameId = 0;
};

} // namespace BV::Social
