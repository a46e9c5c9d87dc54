#pragma once
// BVApplicationLobbyRoad: walks a client's screens as a user would: on the layout choice a
// tablet held upright opens with it takes the upright phone layout, on the entry screen it
// presses the quick (or game service) logon button, on a logon screen it consents and presses
// the logon button, and in the lobby it presses the cell that leads to the lobby tree's first
// room until the room screen is on top; with the table goal it then presses the play button of
// the room's first free table and arrives once the game screen's table handshake is done. Each step looks at the top screen and presses at most
// one control, through the scene probe as a touch does, and only once no transition runs and
// the screen shows no wait. It holds nothing of the client; main thread of the client walked.

#include "platform/scene/BVSceneProbe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Models {
class BVMCategory;
}

namespace BV::Modules {

class BVApplicationLobbyRoad {
public:
    enum class Goal {
        signIn, // stops once signed in (the lobby is on top)
        room,   // walks on to the first room of the lobby tree
        table,  // and on to a seat at that room's first free table
    };

    // `pressing` hears the scene path of each press just before it is made (for a log).
    using Pressing = std::function<void(const std::string&)>;
    BVApplicationLobbyRoad(Platform::BVScene& scene, Goal goal, Pressing pressing = {})
        : m_probe(scene), m_goal(goal), m_pressing(std::move(pressing))
    {
    }

    // Returns the scene path of what this step pressed, or an empty text.
    std::string step();
    // The goal's screen is on top.
    bool arrived() const;

    // The game screen's report once the table goal is reached: the game view's class name, or
    // what the controller is when the game has no view in this build.
    std::string gameReport() const;

    // The key of the lobby cell that leads to the first room of the shown category (a room of
    // its own, or the subcategory holding one), or an empty text.
    static std::string cellToFirstRoom(const Models::BVMCategory& category);

    // The walks over a room's screen for a play button so far (each costs the size of the room).
    int32_t searches() const { return m_searches; }

private:
    bool pressOnce(const Platform::BVNodePtr& node);

    Platform::BVSceneProbe m_probe;
    Goal m_goal;
    Pressing m_pressing;
    int32_t m_screen = 0; // unique id of the top screen the presses below were made on
    std::weak_ptr<Platform::BVNode> m_pressed; // pressed at most once on the screen
    int32_t m_settled = 0; // steps the top screen has been on top, idle
    // The scene's tree generation when the room was last looked at and nothing could be pressed.
    std::optional<uint64_t> m_lookedAt;
    int32_t m_searches = 0;
};

} // namespace BV::Modules
