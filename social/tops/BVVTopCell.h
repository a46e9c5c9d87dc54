#pragma once
// BVVTopCell: one top in a tops list: the top's caption and small game icon, a highlight for
// the open top and a press that reports the cell; BVVTopCellHolder is its lazy holder, which
// remembers the highlight until its cell exists. Main thread.

#include "model/tables/BVTableTypes.h"
#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Social {

class BVVTopCell : public Views::BVVScrollCell {
public:
    using OnPress = std::function<void(BVVTopCell*)>;
    BVVTopCell() : BVVScrollCell("BVVTopCell") {}

    void update();
    void onButtonPress();
    void turnOnHighlight();
    void turnOffHighlight();
    // The top's name: "top_100", "top_rich" or the game handle.
    std::string handle() const;

    Platform::BVNodePtr button, Panel, HighlightSelection;
    std::shared_ptr<Platform::BVImageGraphic> buttonIcon;
    std::shared_ptr<Platform::BVLabel> CaptionText;
    OnPress OnButtonPress;
    Models::BVMRoomPtr m_room;
};

class BVVTopCellHolder : public Views::BVVScrollCellHolder {
public:
    BVVTopCellHolder() : BVVScrollCellHolder("BVVTopCellHolder") {}

    void onSetItem(Common::BVObjectPtr context) override;
    void turnOnHighlight();
    void turnOffHighlight();
    std::shared_ptr<BVVTopCell> cell() const;

    BVVTopCell::OnPress OnButtonPress;
    bool needTurnOnHighlightSelection = false;
};

// The caption of a top: "top.top100", "top.rich", or "top.<handle>" with the room's name as
// fallback; and its small icon's sprite name.
std::string topCaption(const Views::BVVObject& view, const std::string& name, const std::string& fallback);
std::string topIconName(const std::string& name);

} // namespace BV::Social
