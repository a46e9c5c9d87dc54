#pragma once
// BVVTopCompetition: a list of games beside a competition panel: pressing a game binds that
// game's competitions (a chart of 15 rows) to the panel. Its games are a fixed list of the
// service's handles that the edition plays, sorted by caption; nothing is bound until a press.
// Main thread.

#include "ui/view/BVVObject.h"

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Social {

class BVVCompetition;
class BVVTopCell;
class BVVTopCellHolder;

class BVVTopCompetition : public Views::BVVObject {
public:
    BVVTopCompetition() : BVVObject("BVVTopCompetition") {}

    // The handles the view offers (the request cache's list less a few slot games).
    static const std::vector<std::string>& handles();

    void onAwake() override;
    void onRetire() override;
    void topOpen(const std::string& name, bool select);
    virtual void onCellPress(BVVTopCell* cell);
    std::shared_ptr<BVVTopCellHolder> createTopCell(const Models::BVMRoomPtr& room);
    void SnapTo(const Platform::BVNodePtr& target);
    const std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>>& tops() const { return m_tops; }

    // ---- Editor data
    std::shared_ptr<Platform::BVLabel> m_captionTop, m_captionUsers, m_caption2;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    Platform::BVNodePtr m_topScroll, m_topPlace;
    Platform::BVTemplatePtr m_holderTemplate, m_cellTemplate;
    std::shared_ptr<BVVCompetition> m_competition;

    std::shared_ptr<Models::BVMCompetition> m_comp;

private:
    std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>> m_tops;
};

} // namespace BV::Social
