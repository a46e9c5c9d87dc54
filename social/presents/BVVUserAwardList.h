#pragma once
// The award lists: BVVUserAwardList (one lazy cell per received award of one user, ignored
// senders left out), its two-tab variant BVVUserAwardAchieves with the per-game award
// statistics, the award cell, the achievement row and kind cells, and the award question
// modal. The list follows one user's award-list event at a time. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "social/presents/BVPresentParts.h"
#include "ui/view/BVVScrollCell.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVSceneBase;
}

namespace BV::Social {

class BVVAwardIcon;

class BVVUserAwardList : public Views::BVVObject {
public:
    BVVUserAwardList() : BVVObject("BVVUserAwardList") {}
    explicit BVVUserAwardList(const char* className) : BVVObject(className) {}

    virtual void reloadData();
    virtual void setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene);
    void onStart() override;
    void onRetire() override;
    void onScreen();
    void awardDelete(const Models::BVMUserAwardPtr& award);
    void onAwardList(const Common::BVEventPtr& e);
    // reloadData at the end of this frame.
    void reloadLater();
    // The cells' width fit, at the end of the frame.
    void align();
    size_t cellCount() const;

    Platform::BVNodePtr AwardsPlace;
    std::shared_ptr<Platform::BVLabel> NoAwards;
    std::vector<Platform::BVTemplatePtr> m_cellTemplates;
    Platform::BVTemplatePtr m_holderTemplate;
    bool m_align = false;
    bool m_modal = false;
    Models::BVMUserPtr m_user;
    Views::BVVSceneBase* m_scene = nullptr; // the hosting screen outlives its list

protected:
    void removeCells();
    bool m_reloadPending = false;
};

class BVVUserAwardAchieves : public BVVUserAwardList {
public:
    BVVUserAwardAchieves() : BVVUserAwardList("BVVUserAwardAchieves") {}

    void onAwake() override;
    void reloadData() override;
    void setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene) override;
    void onAwardStat(const Common::BVEventPtr& e);
    void achievesTabPress();
    void awardsTabPress();

    std::vector<Platform::BVTemplatePtr> m_rowTemplates;
    Platform::BVNodePtr awardStatsPlace;
    std::vector<Platform::BVNodePtr> m_awardStatsCell;
    std::shared_ptr<Platform::BVLabel> awardStatTitle, awardStatFrom, achievesLabel, awardsLabel, achievesTotalLabel,
        awardsTotalLabel, noAchieves;
    Platform::BVNodePtr achievesTab, awardsTab, achievesSelection, awardsSelection;
    // Whether a game's statistic gets a row (the running edition supports it); every game by default.
    std::function<bool(int32_t gameId)> isGameSupported;
    std::function<std::string(int32_t gameId)> gameHandle;

private:
    Models::BVMUserPtr m_statUser;
};

class BVVUserAwardCell : public Views::BVVScrollCell {
public:
    BVVUserAwardCell() : BVVScrollCell("BVVUserAwardCell") {}

    void onAwake() override;
    void setItem(Common::BVObjectPtr context) override;
    void setUserAward(const Models::BVMUserAwardPtr& award);
    void awardDelete();
    void onInfo(const Common::BVEventPtr& e);
    const Models::BVMUserAwardPtr& award() const { return m_award; }

    std::shared_ptr<Platform::BVLabel> awardNameLabel, awardTextLabel, awardDateTitleLabel, awardDateLabel;
    Platform::BVNodePtr loader, AwardIconPlace;
    Platform::BVTemplatePtr m_iconTemplate;
    std::shared_ptr<BVVAwardIcon> m_AwardIcon;
    std::shared_ptr<Platform::BVButton> buttonDelete;

private:
    void clearForm();
    Models::BVMUserAwardPtr m_award;
};

class BVVUserAchievementCell : public Views::BVVScrollCell {
public:
    BVVUserAchievementCell() : BVVScrollCell("BVVUserAchievementCell") {}

    void setItem(Common::BVObjectPtr context) override;
    void setUserAward(const Models::BVMUserAwardStatElementPtr& element);

    int32_t m_capacity = 10;
    int32_t m_textSize = 2;
    std::shared_ptr<Platform::BVLabel> awardDateLabel;
    Platform::BVNodePtr AwardIconPlace;
    Platform::BVTemplatePtr m_iconTemplate;
    std::vector<std::shared_ptr<BVVAwardIcon>> m_AwardIcon;
    Models::BVMUserAwardStatElementPtr m_award;
};

class BVVAchievesCell : public Views::BVVObject {
public:
    BVVAchievesCell() : BVVObject("BVVAchievesCell") {}

    void setStat(const Models::BVMUserAwardStatPtr& stat, int32_t index);
    void onRetire() override;

    std::shared_ptr<Platform::BVLabel> m_pos, m_name;
    Models::BVMUserAwardStatPtr m_stat;
    std::shared_ptr<Platform::BVImageGraphic> m_game, m_back;
    Platform::BVNodePtr m_achievements, m_brisvane;
    Platform::BVTemplatePtr m_cellTemplate;
    int32_t m_capacity = 24;
    std::function<std::string(int32_t gameId)> gameHandle;
};

class BVVModalAward : public Presents::BVVCellQuestion<BVVUserAwardCell> {
public:
    static constexpr const char* ClassName = "BVVModalAward";
    BVVModalAward() : BVVCellQuestion(ClassName, &BVVUserAwardCell::awardDelete) {}
};

} // namespace BV::Social
