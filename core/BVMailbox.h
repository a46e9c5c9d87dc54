#pragma once
// BVMailbox: the one hand-over of work from another thread (the client's io thread, an SDK's
// callback thread) to the client's main thread. Made on the main thread, it keeps that client's
// bus weakly, by its own type; post() may be called from any thread and runs the work on the
// main thread at the bus's next update, in the order posted. Once closed, or once the bus is
// gone, posts are dropped and nothing queued runs.
//
// Held by std::shared_ptr: the poster keeps a copy, so the owner may end first. Work that
// touches its owner captures it weakly.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace BV::Common {

class BVCallback;
class BVEventManager;

class BVMailbox : public std::enable_shared_from_this<BVMailbox> {
    struct Tag {};

public:
    using Work = std::function<void()>;

    explicit BVMailbox(Tag) {}

    // The calling (main) thread's client's bus; a mailbox made without one drops every post.
    static std::shared_ptr<BVMailbox> make();

    // Any thread. False when the work was dropped (closed, or no bus).
    bool post(Work work);
    // Main thread. Drops what is queued and refuses later posts.
    void close();
    bool isOpen() const;

private:
    void drain();

    mutable std::mutex m_lock;
    std::weak_ptr<BVEventManager> m_bus;
    std::shared_ptr<BVCallback> m_drain; // made on the main thread, queued by post()
    std::vector<Work> m_work;
    bool m_queued = false; // one drain call waits on the bus
    bool m_closed = false;
};

using BVMailboxPtr = std::shared_ptr<BVMailbox>;

} // namespace BV::Common
