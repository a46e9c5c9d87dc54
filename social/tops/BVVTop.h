#pragma once
// BVVTop: a combined view: its own list of tops beside the users of the open top, of one kind
// (win or rating). Its list starts with "top_rich" or "top_100" and holds every game the
// edition plays; rows flow in a grid of as many columns as it has row templates; an owning
// tops screen binds the open top's competition. Main thread.

#include "social/tops/BVVTopUsers.h"

#include "platform/scene/BVLayout.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Social {

class BVSTop;
class BVVTopCell;
class BVVTopCellHolder;

class BVVTop : public BVVTopUsers {
public:
    BVVTop() : BVVTopUsers("BVVTop") {}

    void onAwake() override;
    void onStart() override { onScreen(); }
    void onRetire() override;
    void topOpen(const std::string& name, bool select) override;
    virtual void onCellPress(BVVTopCell* cell);
    void onScreen();
    void SnapTo(const Platform::BVNodePtr& target);
    const std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>>& tops() const { return m_tops; }
    // Columns of the row grids: the row templates present among the three slots.
    int32_t columns() const;

    // ---- Editor data
    std::shared_ptr<Platform::BVLabel> m_captionTop;
    Platform::BVNodePtr m_topScroll, m_topPlace;
    Platform::BVTemplatePtr m_holderTemplate, m_cellTemplate;
    std::shared_ptr<Platform::BVGridLayoutGroup> m_topUserLayout, m_topUserLayout1;
    Platform::BVTemplatePtr m_template2, m_template3; // the first slot is m_rowTemplates
    BVSTop* m_owner = nullptr;                         // a tops screen that holds this view

protected:
    void title(const std::string& name) override;
    bool ownRowTakesRate() const override { return true; }
    Platform::BVTemplatePtr rowTemplate(size_t index) const override;
    std::string userInfoScreen() const override;
    void onTopChanged(const std::string& name) override;
    void onTopClosed() override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>> m_tops;
};

} // namespace BV::Social
