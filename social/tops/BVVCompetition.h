#pragma once
// BVVCompetition: the panel of one game's two competitions: the "top" page shows "win", the
// "progress" page "rate". It asks the server for each competition's state, follows the
// server's pushes, counts the time left down on its own 500 ms tick, shows the last results
// for 30 s after an end and then asks again.
//
// The panel owns its tick (a schedule named after the game and this panel, so two panels of
// one game tick side by side) and its push subscriptions from doCreateCompetition() to
// unsignUpdate(); retiring drops them all. At most one info request per competition is in
// flight, and answers for a competition bound before the current one are dropped. Main thread.

#include "ui/screens/IBVRoomPanels.h"
#include "model/tables/BVTableTypes.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Models {
struct BVMCompetitionSide;
}

namespace BV::Social {

class BVVCompetitionUserCell;

class BVVCompetition : public Views::BVVObject, public Views::IBVRoomCompetition {
public:
    BVVCompetition() : BVVObject("BVVCompetition") {}
    ~BVVCompetition() override;

    // ---- Hosts
    void createCompetition(const std::shared_ptr<Models::BVMCompetition>& model, bool captions) override;
    bool hasCompetition() const override { return m_competition != nullptr; }
    void unsignUpdate() override;
    const std::shared_ptr<Models::BVMCompetition>& competition() const { return m_competition; }

    // ---- Page buttons
    void topTabPress();
    void progressTabPress();

    // ---- Steps
    void doCreateCompetition();
    void signUpdate();
    void sendCompetitionInfo(const std::string& name);
    void sendCompetitionResult(const std::string& name);
    void reload(const std::string& name);
    void reloadResults(const std::string& name);
    void reloadTop(size_t count, const std::vector<Models::BVMCompetitionUserPtr>& rows);
    void reloadProgress(size_t count, const std::vector<Models::BVMCompetitionUserPtr>& rows);

    // ---- Events
    void onTimer(const Common::BVEventPtr& e);
    void onCompetitionInfo(const Common::BVEventPtr& e);
    void onCompetitionResult(const Common::BVEventPtr& e);
    void onCompetitionUpdate(const Common::BVEventPtr& e);
    void onCompetitionRun(const Common::BVEventPtr& e);
    void onCompetitionEnd(const Common::BVEventPtr& e);

    void onStart() override;
    void onRetire() override;

    // The tick's event name of this panel.
    std::string timerEvent() const;
    bool inResults(const std::string& name) const { return name == "win" ? m_resultsShowTop : m_resultsShowProgress; }
    bool resultsAsked(const std::string& name) const
    {
        return name == "win" ? m_resultsShowTop1 : m_resultsShowProgress1;
    }

    // ---- Editor data
    Platform::BVNodePtr topTab, progressTab;
    std::shared_ptr<Platform::BVLabel> topTabCaption, progressTabCaption, topTabGame, progressTabGame, topTabLabel,
        progressTabLabel, topTabTimer, progressTabTimer, topTabTimerLabel, progressTabTimerLabel, topTabValue,
        progressTabValue, topTabButtonLabel, progressTabButtonLabel;
    std::vector<Platform::BVTemplatePtr> m_rowTemplates;
    Platform::BVNodePtr topUserPlace, progressUserPlace;
    std::shared_ptr<BVVCompetitionUserCell> topUserMe, progressUserMe;
    int32_t m_userCount = 10;

    // ---- State
    std::shared_ptr<Models::BVMCompetition> m_competition;
    int64_t m_resultTimeout = 30000;
    int64_t m_resultTimeout1 = 3000;
    bool m_resultsShowTop = false, m_resultsShowProgress = false;
    bool m_resultsShowTop1 = false, m_resultsShowProgress1 = false;
    int64_t now = 0;

private:
    struct Page {
        Models::BVMCompetitionSide* side;
        bool* results;
        bool* asked;
        std::shared_ptr<Platform::BVLabel> timer, timerLabel, value;
        Platform::BVNodePtr place;
        std::shared_ptr<BVVCompetitionUserCell> me;
        bool* infoAsked;
    };
    Page page(const std::string& name);
    void reloadRows(const Platform::BVNodePtr& place, size_t count, const std::vector<Models::BVMCompetitionUserPtr>& rows);
    void showOwn(const Page& p, int32_t place, double value, const std::string& progress, int32_t procent);
    bool send(const std::string& path, const std::string& name, bool withId,
              void (BVVCompetition::*answer)(const Common::BVEventPtr&));
    size_t rowCount(size_t rows, bool ownShown) const;

    bool m_armed = false;
    std::string m_armedEvent;
    bool m_infoWin = false, m_infoRate = false; // an info request of that competition is in flight
    Common::BVObjectPtr m_answers;
};

} // namespace BV::Social
