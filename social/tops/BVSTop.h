#pragma once
// BVSTop: the tops screen: the rating tops, the win tops and the two pages of one competition
// panel, each tab opened on its first press. The screen owns the competition tabs' games list
// and binds the pressed game's competitions to its panel. Main thread.

#include "social/tops/IBVVTop.h"
#include "ui/navigation/BVVSceneBase.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Social {

class BVVCompetition;
class BVVTopUsers;
class BVVTopsList;

class BVSTop : public Views::BVVSceneBase, public IBVVTop {
public:
    static constexpr const char* sceneName = "BVSTop";
    BVSTop() : BVVSceneBase("BVSTop") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void OnBVSceneDestroy() override;

    void topTabPress();
    void top2TabPress();
    void absoluteTabPress();
    void progressTabPress();
    void createCompetition(const std::string& handle);
    void destroyCompetition();
    void topOpen(const std::string& name) override { createCompetition(name); }

    // The first top a tab opens: the game of the room or game on screen, else the last one
    // viewed; "top_100" when that is empty or "top_rich".
    std::string initialTop() const;

    // ---- Editor data
    std::shared_ptr<BVVTopUsers> m_topView, m_top2View;
    std::shared_ptr<BVVCompetition> Competition;
    std::shared_ptr<BVVTopsList> CompetitionList;
    Platform::BVNodePtr topTab, top2Tab, competitionTab, topList, top2List, Competition2List;
    Platform::BVNodePtr topSelection, top2Selection, absoluteSelection, progressSelection;
    std::shared_ptr<Platform::BVLabel> topLabel, top2Label, absoluteLabel, progressLabel;
    std::shared_ptr<Platform::BVButton> topButton, top2Button, absoluteButton, progressButton;

private:
    void show(const Platform::BVNodePtr& page, const Platform::BVNodePtr& column, const Platform::BVNodePtr& mark);
    void openCompetitionList();
    void competitionButtons(bool on);
    bool m_opened = false;
};

} // namespace BV::Social
