#pragma once
// The received-gift lists: BVVUserGiftList (the fixed first child of its grid stays, then one
// lazy cell per received gift, ignored senders left out, and the button to the present
// catalogue), the gift cell with the giver's badge, the giver row and gift kind cells of the
// gift statistics, and the gift question modal. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "social/presents/BVPresentParts.h"
#include "ui/view/BVVScrollCell.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVSceneBase;
}

namespace BV::Social {

class BVVGiftIcon;
class BVVUser;

class BVVUserGiftList : public Views::BVVObject {
public:
    BVVUserGiftList() : BVVObject("BVVUserGiftList") {}

    void setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene);
    void reloadData();
    void onStart() override;
    void onRetire() override;
    void giftDelete(const Models::BVMUserGiftPtr& gift);
    void onGiftBuyPress();
    void onGiftList(const Common::BVEventPtr& e);
    // reloadData at the end of this frame.
    void reloadLater();
    // The gift cells made (the fixed first child not counted).
    size_t cellCount() const;

    Platform::BVNodePtr GiftsPlace;
    std::shared_ptr<Platform::BVButton> GiftBuyButton;
    std::shared_ptr<Platform::BVLabel> GiftBuyButtonLabel;
    Platform::BVTemplatePtr m_cellTemplate, m_holderTemplate;
    Models::BVMUserPtr m_user;
    Views::BVVSceneBase* m_scene = nullptr; // the hosting screen outlives its list

private:
    void fitCells();
    bool m_reloadPending = false;
};

class BVVUserGiftCell : public Views::BVVScrollCell {
public:
    BVVUserGiftCell() : BVVScrollCell("BVVUserGiftCell") {}

    void onAwake() override;
    void setItem(Common::BVObjectPtr context) override;
    void onRetire() override { BVVScrollCell::onRetire(); }
    void setUserGift(const Models::BVMUserGiftPtr& gift);
    const Models::BVMUserGiftPtr& gift() const { return m_gift; }
    void giftDelete();
    void onInfo(const Common::BVEventPtr& e);

    std::shared_ptr<BVVUser> user;
    Platform::BVNodePtr userPlace, loader, GiftIconPlace;
    std::shared_ptr<Platform::BVLabel> nameLabel, textLabel, dateLabel, dateTitleLabel;
    Platform::BVTemplatePtr m_iconTemplate;
    std::shared_ptr<BVVGiftIcon> m_GiftIcon;
    std::shared_ptr<Platform::BVButton> buttonDelete;

private:
    void clearForm();
    Models::BVMUserGiftPtr m_gift;
};

class BVVUserGiftStatCell : public Views::BVVScrollCell {
public:
    BVVUserGiftStatCell() : BVVScrollCell("BVVUserGiftStatCell") {}

    void setItem(Common::BVObjectPtr context) override;
    void setUserGift(const Models::BVMUserGiftStatElementPtr& element);

    int32_t m_capacity = 5;
    int32_t m_textSize = 2;
    std::shared_ptr<Platform::BVLabel> giftLabel;
    Platform::BVNodePtr GiftIconPlace;
    Platform::BVTemplatePtr m_iconTemplate;
    std::vector<std::shared_ptr<BVVGiftIcon>> m_giftIcon;
    Models::BVMUserGiftStatElementPtr m_gift;
};

class BVVGiftStatsCell : public Views::BVVObject {
public:
    BVVGiftStatsCell() : BVVObject("BVVGiftStatsCell") {}

    void setStat(const Models::BVMUserGiftStatPtr& stat, int32_t index);
    void onRetire() override;

    std::shared_ptr<Platform::BVLabel> m_pos;
    Models::BVMUserGiftStatPtr m_stat;
    std::shared_ptr<BVVUser> m_user;
    std::shared_ptr<Platform::BVImageGraphic> m_back;
    Platform::BVNodePtr m_gifts;
    Platform::BVTemplatePtr m_cellTemplate;
    int32_t m_capacity = 24;
};

// Its "No" asks the cell's own confirmation before anything is dropped, as the award modal does.
class BVVModalGift : public Presents::BVVCellQuestion<BVVUserGiftCell> {
public:
    static constexpr const char* ClassName = "BVVModalGift";
    BVVModalGift() : BVVCellQuestion(ClassName, &BVVUserGiftCell::giftDelete) {}
};

} // namespace BV::Social
