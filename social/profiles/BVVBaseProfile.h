#pragma once
// BVVBaseProfile: the profile content a host (screen or modal) makes under its place: the shown
// user, the host's layout, the three sub-pages (main, statistics, history) and the statistics
// and history tabs, which one implementation serves for both profiles. It owns the rows it made
// and destroys them at once when it rebuilds a list; its event subscriptions end with destroy().
// Main thread only; answers arrive as bus events.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "social/profiles/BVProfileRules.h"
#include "ui/view/BVVObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVLayout;
}

namespace BV::Social {
class BVVAchievesCell;
}

namespace BV::Social::Profiles {

class BVVStatCell;
class BVVGameStatCell;
class BVVHistoryCell;
class BVVHistoryAltCell;

class BVVBaseProfile : public Views::BVVObject {
public:
    explicit BVVBaseProfile(const char* className) : BVVObject(className) {}

    // ---- Host calls
    virtual void open() {}
    virtual void statTabPress();
    virtual void historyTabPress();
    void profileTabPress();
    void photoTabPress() {}
    void close();
    void destroyContent();
    // Tab switches of the host, set by the host (the gift and award counters call them).
    std::function<void()> giftTabPress, awardTabPress;

    // ---- Statistics and history
    void onUserStat(const Common::BVEventPtr& e);
    void onUserGameStat(const Common::BVEventPtr& e);
    void onUserHistory(const Common::BVEventPtr& e);
    void onStatChange(int32_t index);
    void onGameStatChange(int32_t index);
    void onHistoryChange(int32_t index);
    void onHistoryAltChange(int32_t index);
    void onStatGameTouch();
    void onGameStatTouch();
    void onHistoryGameTouch();
    void onHistoryAltTouch();
    // The shown user's gifts and awards, each on its own screen.
    void onGiftTouch();
    void onAwardTouch();

    // A filter list: options (text, icon, handle) and the one selected, shown on its label;
    // pressing its button steps to the next option.
    struct Option {
        std::string text, icon, handle;
    };
    struct Dropdown {
        std::vector<Option> options;
        int32_t selected = 0;
        std::shared_ptr<Platform::BVLabel> label;
        std::shared_ptr<Platform::BVImageGraphic> icon;
        std::shared_ptr<Platform::BVButton> button;
        bool present() const { return label || button; }
    };
    Dropdown statDropdown, gameStatDropdown, historyDropdown, historyAltDropdown;

    Models::BVMUserPtr m_user;
    std::weak_ptr<Views::BVVLayout> m_layout;
    bool m_modal = false;
    bool m_isStat = false, m_isHistory = false;
    BVProfileGames games;

    Platform::BVNodePtr profileTab, statTab, historyTab;
    Platform::BVNodePtr statPlace, gameStatPlace, historyPlace, historyAltPlace;
    std::vector<Platform::BVTemplatePtr> statTemplates, gameStatTemplates, historyTemplates, historyAltTemplates;
    Platform::BVNodePtr statGameTab, gameStatTab, historyGameTab, historyAltTab;
    std::shared_ptr<Platform::BVLabel> statGameLabel, gameStatGameLabel, historyGameLabel, historyDateLabel,
        historyTimeLabel, historyBetLabel, historyRateLabel, historyAltGameLabel, historyEmptyLabel,
        historyAltEmptyLabel, statGameStatButton, statGameGameButton, gameStatStatButton, gameStatGameButton,
        historyGameGameButton, historyGameAltButton, historyAltGameButton, historyAltAltButton;
    std::vector<std::shared_ptr<BVVStatCell>> m_statCell;
    std::vector<std::shared_ptr<BVVGameStatCell>> m_gameStatCell;
    std::vector<std::shared_ptr<BVVHistoryCell>> m_historyCell;
    std::vector<std::shared_ptr<BVVHistoryAltCell>> m_historyAltCell;

protected:
    // ---- Shared by both contents
    void subscribeStatistics();
    void captions();
    void waitShow();
    void waitHideAll();
    void showError(int64_t code = 0);
    void bindDropdowns();
    static void text(const std::shared_ptr<Platform::BVLabel>& l, const std::string& v);
    static void active(const Platform::BVNodePtr& n, bool on);
    // The shown user's status: its name on `label`, its table icon on `icon` (none: clear).
    void showStatus(const std::shared_ptr<Platform::BVLabel>& label,
                    const std::shared_ptr<Platform::BVImageGraphic>& icon) const;
    // The shown user's achievements (of the supported games and the general ones) as cells
    // under `place`, made again at once; `none` shows while there is none.
    void showAchieves(const Platform::BVNodePtr& place, const std::vector<Platform::BVTemplatePtr>& templates,
                      std::vector<std::shared_ptr<BVVAchievesCell>>& cells,
                      const std::shared_ptr<Platform::BVLabel>& none);
    // A row from template k (1-based) modulo the count under `place`; null without templates.
    template <class Cell>
    std::shared_ptr<Cell> makeRow(const std::vector<Platform::BVTemplatePtr>& templates,
                                  const Platform::BVNodePtr& place, int32_t k);
    template <class Cell>
    static void destroyRows(std::vector<std::shared_ptr<Cell>>& rows);

private:
    bool supported(int32_t gameId) const { return !games.supported || games.supported(gameId); }
    std::string handleOf(int32_t gameId) const { return games.handle ? games.handle(gameId) : std::string(); }
    int32_t idOf(const std::string& handle) const { return games.id ? games.id(handle) : 0; }
    bool passes(const std::string& filter, int32_t gameId) const;
    Option optionOf(const std::string& handle) const;
    void fill(Dropdown& d, std::vector<Option> options);
    void select(Dropdown& d, int32_t index);
    void buildStatRows(const std::string& filter);
    void buildGameStatRows(int32_t gameId);
    void buildHistoryRows(const std::string& filter);
    void buildHistoryAltRows(const std::string& filter);
    std::vector<std::string> m_statHandles, m_gameStatHandles, m_historyHandles;
};

} // namespace BV::Social::Profiles
