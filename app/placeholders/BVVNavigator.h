#pragma once
// Placeholder for the screen navigator until the views subsystem lands: it is made with the
// root's navigator place, and its start reads the navigator resource "xml/navigator" (so a
// missing or broken resource fails the application's start, as it will with the real one).
// It stacks no screens; a test may set the screen count the back-key routing sees.

#include "platform/scene/BVNode.h"

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <string>

namespace BV::Modules::Placeholder {

class BVVNavigator : public Common::BVObjectUpdate {
public:
    static constexpr const char* resourcePath = "xml/navigator";

    explicit BVVNavigator(Platform::BVNodePtr place) : BVObjectUpdate("BVVNavigator"), m_place(std::move(place)) {}

    bool onCreate() override;
    bool onStart() override;
    void onDestroy() override { logMsg("destroy (placeholder)"); }

    int32_t sceneCount() const { return m_sceneCount; }
    void onHardBackButtonPress() { ++m_backPresses; }
    void onDoubleHardBackButtonPress();

    const Platform::BVNodePtr& place() const { return m_place; }
    const Common::BVDataPtr& data() const { return m_data; }
    const std::string& defaultScene() const { return m_defaultScene; }

    int32_t m_sceneCount = 0;
    int32_t m_backPresses = 0;

private:
    Platform::BVNodePtr m_place;
    Common::BVDataPtr m_data;
    std::string m_defaultScene;
};

} // namespace BV::Modules::Placeholder
