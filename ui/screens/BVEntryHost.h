#pragma once
// BVEntryHost: what the entry road's screens need of the application above them: the session,
// whether the application is open, the remembered last account, the device code, the
// platform, the edition, social sign-in, the support uploads and the system browser. The
// application installs one per client (a slot of the client's runtime); tests install their
// own. The defaults answer as a build without that service does. Main thread only; the
// upload callbacks run on the main thread and the screens hold themselves weakly in them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {
class BVSession;
}

namespace BV::Views {

class BVEntryHost {
public:
    virtual ~BVEntryHost() = default;

    // The calling client's host, or null.
    static std::shared_ptr<BVEntryHost> current();
    static void setCurrent(std::shared_ptr<BVEntryHost> host);

    // ---- Application
    virtual std::shared_ptr<Modules::BVSession> session() const { return nullptr; }
    virtual bool isOpen() const { return true; }
    // "and", "ios", "osx", "win", "web".
    virtual std::string platform() const { return "and"; }
    virtual bool isWeb() const { return false; }
    virtual std::string targetName() const { return {}; }
    // The navigator's version text, shown beside "profile.version".
    virtual std::string versionText() const { return {}; }
    // Whether the edition lets the user change the orientation (the root's rotation switch).
    virtual bool rotationAllowed() const { return false; }
    virtual void detectSafeArea() {}
    // The root rebuilds the screens in layout 1 (tablet), 2 (phone landscape) or 3 (portrait).
    virtual void rotate(int32_t layout) {}
    // The navigator data's default screen, else the edition's start screen.
    virtual std::string defaultScene() const { return "BVSEnter"; }
    virtual void setSocial() {}
    virtual std::string deviceCode() const { return {}; }
    // The game-service player id; empty while game services are not initialized.
    virtual std::string gcId() const { return {}; }
    virtual bool gameServicesInit() const { return false; }
    virtual void gameServicesSkipNext() {}

    // ---- Help
    // The game of the first room or game screen from the top of the stack that has one.
    virtual std::optional<std::string> currentGame() const { return std::nullopt; }
    // The key suffix of a game's help text; empty for games without one.
    virtual std::string helpSuffix(const std::string& handle) const { return {}; }

    // ---- Remembered last account (the password only ever goes to the session)
    struct LastAccount {
        int32_t id = 0;
        std::string login, password, nick, avatar, date;
    };
    virtual bool isLast() const { return false; }
    virtual LastAccount last() const { return {}; }

    // ---- Social sign-in: results come as "/event/social/auth/vk" and "/event/social/auth/fb"
    virtual void authVK() {}
    virtual void authFB() {}
    virtual std::string tokenVK() const { return {}; }
    virtual std::string idVK() const { return {}; }
    virtual std::string tokenFB() const { return {}; }
    virtual std::string idFB() const { return {}; }
    // A printable description of the social module for the log; never a token.
    virtual std::string socialText() const { return "social"; }

    // ---- Support uploads: `done(error, guid)`
    using Sent = std::function<void(int64_t error, const std::string& guid)>;
    virtual void sendLogToSupport(const std::string& lines, Sent done) { done(1, {}); }
    virtual void sendComplaintToSupport(const std::string& email, const std::string& guid, const std::string& message,
                                        int64_t uid, Sent done)
    {
        done(1, {});
    }
    virtual void sendProblemToSupport(const std::string& email, const std::string& guid, const std::string& message,
                                      Sent done)
    {
        done(1, {});
    }

    // ---- Store page and downloads
    virtual std::optional<std::string> projectUpdateUrl() const { return std::nullopt; }
    // Opens an address with the system; false when it is refused.
    virtual bool openUrl(const std::string& url) { return false; }
    // The running bundle download's percent as text; none when no download runs.
    virtual std::optional<std::string> downloadProgress() const { return std::nullopt; }
};

} // namespace BV::Views
