#pragma once
// BVVTopsList: the scrollable column of top cells: one per game the edition plays, after
// "top_rich" and/or "top_100" when the list is of that kind; a list of neither kind is a
// competition list (no slot, roulette or blackjack games). Opening a top highlights its cell
// and hands the name to the list's owner. The last opened top is remembered per client for
// every tops list of it. Main thread.

#include "ui/view/BVVObject.h"

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Social {

class IBVVTop;
class BVVTopCell;
class BVVTopCellHolder;

class BVVTopsList : public Views::BVVObject {
public:
    BVVTopsList() : BVVObject("BVVTopsList") {}

    void onCreate() override;
    void onRetire() override;
    std::shared_ptr<BVVTopCellHolder> createTopCell(const Models::BVMRoomPtr& room);
    virtual void onCellPress(BVVTopCell* cell);
    void topOpen(const std::string& name, bool select);
    std::optional<std::string> defaultTop() const;
    void SnapTo(const Platform::BVNodePtr& target);

    // The client's last opened top ("" before any).
    static std::string lastViewedTop();
    static void lastViewedTop(const std::string& name);
    // The games of the request cache's list sorted by their captions, of the edition.
    static std::vector<Models::BVMRoomPtr> sortedGames(const Views::BVVObject& view,
                                                       const std::vector<std::string>& handles);

    std::shared_ptr<BVVTopCellHolder> holder(const std::string& name) const;
    const std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>>& tops() const { return m_tops; }

    // ---- Editor data
    std::shared_ptr<Platform::BVLabel> m_captionTop;
    Platform::BVNodePtr m_topScroll, m_topPlace;
    Platform::BVTemplatePtr m_holderTemplate, m_cellTemplate;
    bool m_winTop = false, m_rateTop = false;
    IBVVTop* m_owner = nullptr; // lives as long as the screen or view that holds this list

private:
    std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>> m_tops;
};

// Shared by the tops list and the views that hold their own list of tops.
std::shared_ptr<BVVTopCellHolder> makeTopCell(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder,
                                              const Platform::BVTemplatePtr& cell, const Models::BVMRoomPtr& room,
                                              std::function<void(BVVTopCell*)> press);
void highlightTop(const std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>>& tops,
                  const std::string& name, bool select, const Platform::BVNodePtr& scroll);
void snapTo(const Platform::BVNodePtr& scroll, const Platform::BVNodePtr& target);

} // namespace BV::Social
