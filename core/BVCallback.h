#pragma once
// BVCallback: a receiver with a handler and data: what the bus keeps per subscription,
// queues for a delayed call, and what requests carry as their completion. The receiver
// is held weakly: once it is gone or destroyed, execute() calls nothing.

#include "core/BVObject.h"

#include <memory>

namespace BV::Common {

class BVCallback : public BVObject {
    struct Tag {};

public:
    explicit BVCallback(Tag) : BVObject("BVCallback") {}

    static BVCallbackPtr bvCallback(const BVMethod& method, const BVObjectPtr& data);
    static BVCallbackPtr bvCallback(const BVAction& action, const BVObjectPtr& data);
    static BVCallbackPtr bvCallback(const BVObjectPtr& receiver, const BVMethod& method, const BVObjectPtr& data = nullptr);
    static BVCallbackPtr bvCallback(const BVObjectPtr& receiver, const BVAction& action, const BVObjectPtr& data = nullptr);
    static BVCallbackPtr bvCallback(const BVObjectPtr& sender, const BVObjectPtr& receiver, const BVMethod& method,
                                    const BVObjectPtr& data = nullptr);
    static BVCallbackPtr bvCallback(const BVObjectPtr& sender, const BVObjectPtr& receiver, const BVAction& action,
                                    const BVObjectPtr& data = nullptr);

    // Calls the handler with the stored data; false when no handler is set.
    bool call();
    // As call(), but false when there is no live, undestroyed receiver.
    bool execute();
    bool execute(const BVObjectPtr& data);
    bool execute(const std::string& name, const BVObjectPtr& data, bool store);
    // The bus's delivery of an event: an event handler takes it without a cast.
    bool executeEvent(const BVEventPtr& event);
    // Hands a completion event to the handler: through the receiver when one was named
    // (nothing once it is gone), else as the handler's data for this one call.
    void deliver(const BVObjectPtr& event);

    bool hasReceiver() const { return m_hasReceiver; }
    // The receiver if it is still alive (null otherwise, or when none was given).
    BVObjectPtr receiver() const { return m_receiver.lock(); }
    // Identity comparison that stays valid after the receiver is gone.
    bool sameReceiver(const std::weak_ptr<BVObject>& other) const;

    std::weak_ptr<BVObject> m_sender;
    std::weak_ptr<BVObject> m_receiver;
    BVMethod m_method;
    BVAction m_action;
    BVObjectPtr m_data;

private:
    bool invoke(const BVObjectPtr& data);
    bool receiverAlive(BVObjectPtr& receiver) const;
    bool m_hasReceiver = false;
};

} // namespace BV::Common
