#pragma once
// BVPush: push messaging. Registers the device with the platform's push service, subscribes
// it to the product's topic, asks for the permission to show notifications and keeps the
// registration token the session sends to the game service; incoming messages are only
// logged. One adapter per session creation (signPush), owned by whoever asked for it.
//
// The service answers on threads of its own. Its handlers only post the result to the
// client's mailbox; the adapter's state, its virtual handlers and its log lines all run on
// the main thread at the bus's next update. The handlers hold the adapter weakly: an answer
// after destruction is dropped.

#include "core/BVObject.h"
#include "platform/sdk/BVPushSdk.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Common {
class BVMailbox;
}

namespace BV::Modules {

class BVPush : public Common::BVObject {
public:
    static constexpr const char* topic = "brisvane";
    static constexpr const char* labelSubscribe = "subscribe to topic";
    static constexpr const char* labelPermission = "notification permission request";

    // The platform's push service of the calling client by default.
    explicit BVPush(std::shared_ptr<Platform::BVPushSdk> sdk = nullptr);

    // A fresh adapter with an empty token, created and started.
    static std::shared_ptr<BVPush> signPush(std::shared_ptr<Platform::BVPushSdk> sdk = nullptr);

    void start();
    void initializeMessaging();
    virtual void OnMessageReceived(const Platform::BVPushMessage& message);
    virtual void OnTokenReceived(const std::string& token);
    bool LogTaskCompletion(const Platform::BVPushTask& task, const std::string& label);

    // The registration token; empty until the service delivers one.
    const std::string& token() const { return m_token; }
    // The referral address sent with the token; nothing sets it.
    const std::string& refUrl() const { return m_refUrl; }
    // "" until the dependency check answers, then the service's state text.
    const std::string& dependencyStatus() const { return m_dependencyStatus; }
    bool isMessagingInitialized() const { return m_isMessagingInitialized; }

    void onDestroy() override;

private:
    using Work = std::function<void(BVPush&)>;
    // For the service's handlers: callable from any thread, runs the work on the main thread
    // at the bus's next update unless the adapter is gone or destroyed by then.
    std::function<void(Work)> handOver();

    std::shared_ptr<Platform::BVPushSdk> m_sdk;
    std::shared_ptr<Common::BVMailbox> m_mailbox; // made by start() on the main thread
    std::string m_token;
    std::string m_refUrl;
    std::string m_dependencyStatus;
    bool m_dependencyAvailable = false;
    bool m_isMessagingInitialized = false;
};

} // namespace BV::Modules
