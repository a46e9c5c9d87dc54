#pragma once
// The present catalogue and giving. BVVUserPresentList: the catalogue the signed-in user may
// give to a receiver, the choice of one present, the purchase form and "/user/gift/buy" with
// its answer. BVVUserGiftPresent adds present groups, the choice of period and the receiver's
// received gifts and gift statistics. BVVPresentCell in its lazy BVVPresentCellHolder is one
// catalogue row. Prices are counted in hundredths throughout, so the shown price is the one
// charged. The views hold the shared models and own only their rows. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVScrollCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVSceneBase;
class BVVSelectableGroup;
} // namespace BV::Views

namespace BV::Social {

class BVVGiftIcon;
class BVVUser;
class BVVPresentCell;

class BVVPresentCell : public Views::BVVScrollCell {
public:
    using OnGiftCellTouch = std::function<void(BVVPresentCell*)>;
    BVVPresentCell() : BVVScrollCell("BVVPresentCell") {}

    void onAwake() override;
    void onRetire() override;
    void setItem(Common::BVObjectPtr context) override;
    void setGift(const Models::BVMGiftPtr& gift);
    const Models::BVMGiftPtr& gift() const { return m_gift; }
    void getInfo();
    void prefillForm();
    void fillForm();
    void hideForm();
    void clear();
    void selectCell();
    void deselectCell();
    void onTouch();
    void onDataUpdate(const Common::BVEventPtr& e);
    // The details arrived: the price shows and the cell can be chosen.
    bool ready() const;

    Models::BVMGiftPtr m_gift;
    std::shared_ptr<BVVGiftIcon> m_GiftIcon;
    OnGiftCellTouch onGiftCellTouch;
    std::shared_ptr<Platform::BVLabel> nameLabel, giftPrice, giftPeriod;
    Platform::BVNodePtr giftPriceImage, giftPeriodImage, loader, GiftIconPlace, HighlightSelection;
    Platform::BVTemplatePtr m_iconTemplate;
};

class BVVPresentCellHolder : public Views::BVVScrollCellHolder {
public:
    BVVPresentCellHolder() : BVVScrollCellHolder("BVVPresentCellHolder") {}
    void onSetItem(Common::BVObjectPtr context) override;
    BVVPresentCell::OnGiftCellTouch onGiftCellTouch;
};

class BVVUserPresentList : public Views::BVVObject {
public:
    using OnGiftPresented = std::function<void(const Models::BVMUserGiftPtr&)>;
    BVVUserPresentList() : BVVObject("BVVUserPresentList") {}
    explicit BVVUserPresentList(const char* className) : BVVObject(className) {}

    // ---- Virtual operations
    virtual void align();
    virtual void setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene);
    virtual void doSetGiftToBuy();
    void onAwake() override;
    void onStart() override;
    void onRetire() override;

    void reloadData();
    void clearGiftList();
    std::shared_ptr<BVVPresentCellHolder> createGiftCell(const Models::BVMGiftPtr& gift);
    void onPresentList(const Common::BVEventPtr& e);
    void onGiftCellTouch(BVVPresentCell* cell);
    void setGiftToBuy(const Models::BVMGiftPtr& gift);
    void onDataUpdate(const Common::BVEventPtr& e);
    void onBuyTouch();
    void onCancelTouch();
    // Sends "/user/gift/buy" for the chosen present, period and text.
    void gift();
    virtual void onGift(const Common::BVEventPtr& e);
    void onPriceChange(int32_t index);
    void onScreen() { align(); }

    Models::BVMUserPtr m_sender, m_user;
    Views::BVVSceneBase* m_scene = nullptr; // the hosting screen outlives its view
    Models::BVMGiftPtr m_selectedGift;
    BVVPresentCell* m_cell = nullptr; // a row of m_giftsView, cleared with them
    int32_t m_presentPeriodSelected = 1;
    int32_t m_presentGroupSelected = 0;
    std::vector<std::shared_ptr<BVVPresentCellHolder>> m_giftsView;
    std::shared_ptr<BVVGiftIcon> m_GiftIcon;
    OnGiftPresented onGiftPresented;
    std::vector<int32_t> m_presentPeriod;

    std::shared_ptr<BVVUser> userView;
    Platform::BVNodePtr ListView, BuyView;
    std::shared_ptr<Platform::BVLabel> presentNameTitleLabel, presentNameLabel, presentPriceTitleLabel,
        presentPriceLabel, presentPeriodTitleLabel, presentTextPlaceHolder, buyButtonLabel, cancelButtonLabel;
    std::shared_ptr<Platform::BVInputField> presentText;
    std::shared_ptr<Platform::BVButton> buyButton, cancelButton;
    Platform::BVNodePtr GiftIconPlace, GiftCellPlace;
    Platform::BVTemplatePtr m_iconTemplate, m_cellTemplate, m_holderTemplate;

protected:
    // A purchase the server accepted, after it heads the receiver's list.
    virtual void delivered(const Models::BVMUserGiftPtr&) {}
    // The price of the chosen present for the chosen period, in hundredths.
    int64_t chosenPrice() const;
    void subscribePresents();
    bool m_watchingPresents = false;
};

class BVVUserGiftPresent : public BVVUserPresentList {
public:
    BVVUserGiftPresent() : BVVUserPresentList("BVVUserGiftPresent") {}
    explicit BVVUserGiftPresent(const char* className) : BVVUserPresentList(className) {}

    void onAwake() override;
    void onStart() override;
    void align() override;
    void setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene) override;
    void doSetGiftToBuy() override;

    void reloadGiftData();
    // reloadGiftData at the end of this frame.
    void reloadGiftLater();
    void clearGiftsPlace();
    std::shared_ptr<Views::BVVScrollCellHolder> createGiftCell(const Models::BVMUserGiftPtr& gift, int32_t k);
    void onGiftList(const Common::BVEventPtr& e);
    void onGiftStat(const Common::BVEventPtr& e);
    void onGroupChange(int32_t);
    void onPeriodChange(int32_t);
    void onBuyTouch2();
    void onCancelTouch2();
    void giftsTabPress();
    void gifts2TabPress();
    void presentsTabPress();

    std::shared_ptr<Views::BVVSelectableGroup> presentTimes, presentGroups;
    std::vector<std::shared_ptr<Platform::BVLabel>> presentPrices;
    Platform::BVNodePtr GiftsPlace, giftStatsPlace;
    Platform::BVTemplatePtr m_giftHolderTemplate;
    std::vector<Platform::BVTemplatePtr> m_giftCellTemplates, m_statRowTemplates;
    std::vector<Platform::BVNodePtr> m_giftStatsCell;
    std::shared_ptr<Platform::BVLabel> NoGifts, presentsTotalLabel, presentsTotalLabel2, giftsTotalLabel, noGifts,
        giftStatTitle, giftStatFrom, giftsLabel, gifts2Label, presentsLabel;
    Platform::BVNodePtr giftsTab, gifts2Tab, presentsTab, giftsSelection, gifts2Selection, presentsSelection;
    bool m_modal = false;

protected:
    virtual void periodChosen();

private:
    Models::BVMUserPtr m_watched;
    bool m_reloadPending = false;
};

// The contacts view's gift panel: the own catalogue for the chosen contact, a present group,
// a period and a greeting; a present bought shows in the conversation as an own gift line.
class BVVContactsGiftPanel : public BVVUserGiftPresent {
public:
    BVVContactsGiftPanel() : BVVUserGiftPresent("BVVContactsGiftPanel") {}

    void onStart() override;
    // The chosen contact changed.
    virtual void setGiftUser(const Models::BVMUserPtr& contact);
    void doSetGiftToBuy() override;
    void openPanelGifts();
    void closePanelGifts();
    void onBuyTouch();
    void onBuyTouch2() { gift(); }

    // The place the panel opens in; held weakly: in the contacts view it is the panel's own
    // ancestor, and a strong hold would keep the whole view alive.
    std::weak_ptr<Platform::BVNode> m_panelGifts;

protected:
    void delivered(const Models::BVMUserGiftPtr& gift) override;
    void periodChosen() override;
};

} // namespace BV::Social
