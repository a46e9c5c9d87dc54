#pragma once
// BVVGameChat: the small chat modal of the game screen; it closes on its close button and on
// the back key. Its table chat and contacts are views of the chat area, which this layer does
// not know: the area installs a connector for its client, and chatConnect (run when the modal
// starts) hands the modal to it, which fills m_chatGame and m_contactGame. Without one the
// modal stays empty. Main thread only.

#include "platform/scene/BVNode.h"
#include "ui/modals/BVVModal.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Game {

class BVVGameChat : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVGameChat";
    BVVGameChat() : BVVModal(ClassName) {}

    void onStart() override;
    void onCloseTouch();
    void onHardBackButtonPress() override { onCloseTouch(); }
    // Hands the modal to the client's connector (once); false without one.
    bool chatConnect();

    using Connector = std::function<void(BVVGameChat&)>;
    static void setConnector(Connector connector);
    // Another area's connector (the tops), run after the chat's; one per area, null removes it.
    static void setConnector(const std::string& area, Connector connector);

    Platform::BVNodePtr m_chatGame;
    Platform::BVNodePtr m_contactGame;
    bool m_contactGameIsShow = false;
    // The table's chat room (its id), set by whoever shows the modal; 0: none.
    int32_t m_roomId = 0;

private:
    bool m_connected = false;
};

} // namespace BV::Game
