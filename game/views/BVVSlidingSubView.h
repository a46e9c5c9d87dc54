#pragma once
// BVVSlidingSubView: what the table view keeps for its chat panel: the table's chat room and the
// panel's template; it opens the panel (a modal of the client's manager) or closes it, and keeps
// an optional new-message highlight on a bound button alive for a few 500 ms ticks. stop() ends
// its subscriptions and schedules and closes the panel. Main thread only.

#include "core/BVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>

namespace BV::Game {

class BVVGameChatRoom;

class BVVSlidingSubView : public Common::BVObject {
public:
    static constexpr float TIME_MESSAGE = 4.5f;
    BVVSlidingSubView(std::shared_ptr<BVVGameChatRoom> chat, Platform::BVTemplatePtr panelTemplate);

    void showSubview2() { showSubview(); }
    void showSubview();
    void hideSubview() { hideSubview(false); }
    void hideSubview(bool show);
    void lightenPicker();
    void show() { lightenPicker(); }
    void startButton(const std::shared_ptr<Platform::BVButton>& button, int32_t direction, const std::string& unique);
    void stop();
    void onTick(const Common::BVEventPtr& e);

    // The table's game id and handle the panel shows (the window's table; set by the table view).
    int32_t m_gameId = 0;
    std::string m_handle;
    std::shared_ptr<BVVGameChatRoom> m_chat;
    Platform::BVTemplatePtr m_template;
    std::weak_ptr<Platform::BVButton> m_button;
    float m_time = 0.0f;
    bool m_highlight = false; // the button's "NewMessage" flag
};

} // namespace BV::Game
