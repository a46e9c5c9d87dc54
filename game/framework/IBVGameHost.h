#pragma once
// IBVGameHost: what the game framework reads from the application and the session it runs in:
// the balance, the application version that names the settings files, the quality query's
// HTTP post, the wait overlays, the navigator's back step, the analytics event and the sound
// player. One per client, kept in a slot of the client's runtime (install / current); every
// operation has a harmless default, so the framework runs headless in tests. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Views {
class ISounds;
}

namespace BV::Game {

class IBVGameHost {
public:
    virtual ~IBVGameHost() = default;

    // The signed-in user's id (default: the model cache's).
    virtual int32_t userId() const;
    // The session's balance in hundredths.
    virtual int64_t balance() const { return 0; }
    // The application's version text (default: the model host's).
    virtual std::string appVersion() const;
    // Posts a JSON text to a path of the game service; `done` runs once with the answer body
    // (empty on failure). False when nothing was sent.
    using HttpDone = std::function<void(const std::string& body)>;
    virtual bool httpSendJson(const std::string& path, const std::string& json, HttpDone done) { return false; }
    // Removes the wait overlays (all of them with `all`).
    virtual void modalWaitHide(bool all) {}
    // The navigator goes back one screen.
    virtual void sceneBack(bool animated) {}
    virtual void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                            int64_t error)
    {
    }

    // The application's sound player; none (silence) by default.
    virtual std::shared_ptr<Views::ISounds> sounds() const { return nullptr; }

    // ---- Per client
    // The calling client's host; a default one until the application installs its own.
    static std::shared_ptr<IBVGameHost> current();
    // Installs a host for the calling client (none goes back to the default).
    static void install(std::shared_ptr<IBVGameHost> host);
};

} // namespace BV::Game
