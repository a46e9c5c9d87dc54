#pragma once
// BVPushSdk: the push messaging service. Its answers may come on threads of its own; the
// handlers must only hand results over (a locked field, the bus's queueing operations).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Platform {

// How an asynchronous operation of the service ended.
struct BVPushTask {
    enum class State { Completed, Canceled, Failed, Pending };
    struct Failure {
        std::string text;
        std::optional<int32_t> code; // the service's own error code, when it gave one
    };
    State state = State::Completed;
    std::vector<Failure> failures; // flattened inner failures of a failed operation
};

struct BVPushMessage {
    struct Notification {
        std::string title;
        std::string body;
    };
    std::optional<Notification> notification;
    std::string from;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data;
};

class BVPushSdk {
public:
    using TaskDone = std::function<void(const BVPushTask& task)>;

    virtual ~BVPushSdk() = default;
    // Checks (and repairs) the service's dependencies; `done(available, state)` reports the outcome.
    virtual void start(std::function<void(bool available, const std::string& state)> done) = 0;
    virtual void setOnToken(std::function<void(const std::string& token)> handler) = 0;
    virtual void setOnMessage(std::function<void(const BVPushMessage& message)> handler) = 0;
    virtual void subscribe(const std::string& topic, TaskDone done) = 0;
    virtual void requestPermission(TaskDone done) = 0;
};

} // namespace BV::Platform
