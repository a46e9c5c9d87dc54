#pragma once
// BVVGrid: the table's settings as rows of two captions while the user waits for a game, with
// the find-a-better-table button: it shows 15 s after startButton, and a press searches three
// times in 30 s (at 0, 10 and 20 s) with a visible countdown. The game view that owns it fills
// it and arms or disarms the button; the grid holds its owner weakly. Main thread only: its
// timers are bus schedules, dropped by stopButton and when the grid goes.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
}

namespace BV::Game {

class BVVGrid : public Views::BVVObject {
public:
    static constexpr const char* ClassName = "BVVGrid";
    static constexpr const char* eventFindNewTable = "event/game/find_new_table";
    static constexpr int64_t appearDelay = 15000;
    static constexpr int64_t searchTick = 1000;
    static constexpr int32_t searchSeconds = 30;

    BVVGrid() : BVVObject(ClassName) {}
    ~BVVGrid() override;

    void addField(const std::string& caption1, const std::string& caption2);
    void clear();
    void stopButton();
    void startButton();
    void findNewTable();

    // The search itself: the owner's controller asks the window (set by the owning view).
    std::function<void()> m_goToBetterTable;

    std::vector<std::string> m_data;
    Platform::BVNodePtr m_infoPlace;
    std::vector<Platform::BVTemplatePtr> m_rowTemplates;
    std::shared_ptr<Platform::BVButton> m_findTableButton;
    std::shared_ptr<Platform::BVLabel> m_findTableText;
    int32_t m_time = 0;

protected:
    void onStart() override;

private:
    void onAppear(const Common::BVEventPtr& e);
    void onCountdown(const Common::BVEventPtr& e);
    void showButton(bool shown, bool pressable, const std::string& text);
    void searchText(int32_t seconds);
    void search();
};

} // namespace BV::Game
