/*
 * Brings push messaging up as a chain of asynchronous steps: start() asks the service whether it
 * is usable, and only a positive answer leads on to initializeMessaging(), which installs the
 * message and token handlers, then subscribes and asks for permission. The service's answers pass
 * through the function made by handOver(), so an answer changes a field only when the mailbox runs
 * the posted work.
 */
#include "app/BVPush.h"

#include "core/BVCommon.h"
#include "core/BVMailbox.h"
#include "platform/device/BVPlatform.h"

namespace BV::Modules {

using Common::BVCommon;
using Common::BVMailbox;
using Platform::BVPushMessage;
using Platform::BVPushTask;

BVPush::BVPush(std::shared_ptr<Platform::BVPushSdk> sdk) : BVObject("BVPush"), m_sdk(std::move(sdk))
{
    if (!m_sdk) {
        if (auto platform = Platform::BVPlatform::current())
            m_sdk = platform->push();
    }
}

// create() and start() come after make_shared because start() takes a weak reference to the
// adapter through self().
std::shared_ptr<BVPush> BVPush::signPush(std::shared_ptr<Platform::BVPushSdk> sdk)
{
    auto push = std::make_shared<BVPush>(std::move(sdk));
    push->create();
    push->start();
    return push;
}

void BVPush::onDestroy()
{
    if (m_mailbox)
        m_mailbox->close();
}

std::function<void(BVPush::Work)> BVPush::handOver()
{
    if (!m_mailbox)
        m_mailbox = BVMailbox::make();
    // Weak, because the adapter owns the SDK and the SDK keeps these handlers: a strong reference
    // would tie the two into a cycle.
    std::weak_ptr<BVPush> weak = std::static_pointer_cast<BVPush>(self());
    return [box = m_mailbox, weak](Work work) {
        box->post([weak, work = std::move(work)] {
            // Checked when the work runs, not when it is posted. The lock fails if the adapter was
            // freed in between; isDestroy() catches one that is destroyed but still owned
            // elsewhere.
            auto me = weak.lock();
            if (me && !me->isDestroy())
                work(*me);
        });
    };
}

void BVPush::start()
{
    m_token.clear();
    m_mailbox = BVMailbox::make(); // the calling client's bus
    if (!m_sdk) {
        logErr("push service is missing, no push token");
        return;
    }
    m_sdk->start([handOver = handOver()](bool available, const std::string& state) {
        handOver([available, state](BVPush& push) {
            // Stored before the branch, so dependencyStatus() also tells the reason for a refusal.
            push.m_dependencyStatus = state;
            push.m_dependencyAvailable = available;
            if (available)
                push.initializeMessaging();
            else
                push.logErr("push service dependencies are not available: " + state);
        });
    });
}

void BVPush::initializeMessaging()
{
    // This method is public and can be called without start(), so it checks the SDK itself.
    if (!m_sdk)
        return;
    auto handOver = this->handOver();
    m_sdk->setOnMessage([handOver](const BVPushMessage& message) {
        handOver([message](BVPush& push) { push.OnMessageReceived(message); });
    });
    m_sdk->setOnToken([handOver](const std::string& token) {
        handOver([token](BVPush& push) { push.OnTokenReceived(token); });
    });
    m_sdk->subscribe(topic, [handOver](const BVPushTask& task) {
        handOver([task](BVPush& push) { push.LogTaskCompletion(task, labelSubscribe); });
    });
    logMsg("push messaging initialized");
    m_sdk->requestPermission([handOver](const BVPushTask& task) {
        handOver([task](BVPush& push) { push.LogTaskCompletion(task, labelPermission); });
    });
    // Tells that the requests were made; the subscription and permission answers may still be
    // pending or fail.
    m_isMessagingInitialized = true;
}

void BVPush::OnTokenReceived(const std::string& token)
{
    BVCommon::logSecret(token);
    m_token = token;
    logMsg("received registration token");
}

void BVPush::OnMessageReceived(const BVPushMessage& message)
{
    logMsg("Received a new message");
    if (message.notification) {
        logMsg("title: " + message.notification->title);
        logMsg("body: " + message.notification->body);
    }
    if (!message.from.empty())
        logMsg("from: " + message.from);
    if (!message.link.empty())
        logMsg("link: " + message.link);
    if (!message.data.empty()) {
        logMsg("data:");
        for (const auto& [key, value] : message.data)
            logMsg("  " + key + ": " + value);
    }
}

bool BVPush::LogTaskCompletion(const BVPushTask& task, const std::string& label)
{
    switch (task.state) {
    case BVPushTask::State::Canceled:
        logMsg(label + " canceled.");
        return false;
    case BVPushTask::State::Failed:
        logMsg(label + " encounted an error.");
        for (const auto& failure : task.failures) {
            // A failure with code 7 is logged as "Error.7: " and its text, one without a code as
            // the text alone.
            std::string prefix = failure.code ? "Error." + std::to_string(*failure.code) + ": " : std::string();
            logMsg(prefix + failure.text);
        }
        return false;
    case BVPushTask::State::Completed:
        logMsg(label + " completed");
        return true;
    default:
        return false;
    }
}

} // namespace BV::Modules
