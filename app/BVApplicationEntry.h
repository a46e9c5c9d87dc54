#pragma once
// BVApplicationEntry: the entry road's view of the application (Views::BVEntryHost) over the
// client's BVApplication, found again on each call (it holds none of it), and the call that
// installs it with the entry screens' templates when the navigator is made. Main thread.

#include "ui/screens/BVEntryHost.h"

namespace BV::Modules {

class BVApplicationEntry : public Views::BVEntryHost {
public:
    // Installs the host for the calling client and puts the entry templates in the client's
    // template storage (made when it has none), before the navigator's start asks for the splash.
    static void install();

    std::shared_ptr<BVSession> session() const override;
    bool isOpen() const override;
    std::string platform() const override;
    bool isWeb() const override;
    std::string targetName() const override;
    std::string versionText() const override;
    bool rotationAllowed() const override;
    void detectSafeArea() override;
    void rotate(int32_t layout) override;
    std::string defaultScene() const override;
    void setSocial() override;
    std::string deviceCode() const override;
    std::string gcId() const override;
    bool gameServicesInit() const override;
    void gameServicesSkipNext() override;
    std::optional<std::string> currentGame() const override;
    std::string helpSuffix(const std::string& handle) const override;
    bool isLast() const override;
    LastAccount last() const override;
    void authVK() override;
    void authFB() override;
    std::string tokenVK() const override;
    std::string idVK() const override;
    std::string tokenFB() const override;
    std::string idFB() const override;
    void sendLogToSupport(const std::string& lines, Sent done) override;
    void sendComplaintToSupport(const std::string& email, const std::string& guid, const std::string& message,
                                int64_t uid, Sent done) override;
    void sendProblemToSupport(const std::string& email, const std::string& guid, const std::string& message,
                              Sent done) override;
    std::optional<std::string> projectUpdateUrl() const override;
    bool openUrl(const std::string& url) override;
};

} // namespace BV::Modules
