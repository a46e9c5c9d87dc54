#pragma once
// The slot kit's scene client: the kit client (manual clock, bus, headless scene, seeded random)
// with a view that sends the slot events and a listener that writes down what it hears.

#include "tests/game/casino/BVKitFixture.h"

#include "tests/support/BVShippedTexts.h"

#include "core/BVEvent.h"
#include "platform/files/BVResourceDir.h"
#include "ui/view/BVVObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotKit {

// Writes "name@frame" for every event it was told to hear.
class Listener : public Views::BVVObject {
public:
    Listener() : BVVObject("Listener") {}
    std::vector<std::string> heard;
    Platform::BVScene* scene = nullptr;
    std::vector<Common::BVObjectPtr> data;
    void hear(const std::string& name)
    {
        eventSign(name, Common::BVAction::fn([this, name](const Common::BVEventPtr& e) {
            heard.push_back(name + "@" + std::to_string(scene ? scene->frameCount() : 0));
            data.push_back(e ? e->m_data : nullptr);
        }));
    }
    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& h : heard)
            n += h.rfind(name + "@", 0) == 0;
        return n;
    }
};

struct SlotKitClient : BVKitClient {
    std::shared_ptr<Views::BVVObject> sender = node("Sender")->addComponent<Views::BVVObject>();
    std::shared_ptr<Listener> listener = makeListener();

    std::shared_ptr<Listener> makeListener()
    {
        auto l = node("Listener")->addComponent<Listener>();
        l->scene = &scene;
        return l;
    }
    void send(const std::string& name, Common::BVObjectPtr data = nullptr) { sender->eventSend(name, data); }
    // The repository's pictures; with the shipped English texts too, what a person's client reads.
    void useResources()
    {
        runtime.setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
    }
    void useShipped()
    {
        useResources();
        runtime.setLocalize(shippedEnglishLocalize());
    }
    // `n` frames of 20 ms: the clock, the bus's timed calls, then the scene's frame.
    void tick(int32_t n = 1)
    {
        for (int32_t i = 0; i < n; ++i) {
            probe.advance(20);
            bus->update();
            scene.frame();
        }
    }
};

struct SlotKitFixture : ::testing::Test, SlotKitClient {};

} // namespace BV::Test::SlotKit
