#pragma once
// BVVGameChatRoom: what a table view needs of the table's chat room and of the contacts module's
// unread marks. The chat itself lives in an area above the game views; the application installs
// a maker for its client (setMaker), and without one a table has no chat. Main thread only.

#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Game {

class BVVGameChatRoom : public Common::BVObject {
public:
    BVVGameChatRoom() : BVObject("BVVGameChatRoom") {}

    // ---- The room
    virtual void open(int32_t table) = 0;
    virtual void enter() = 0;
    virtual void info() = 0;
    virtual void close() = 0;
    // The bus event its messages arrive on.
    virtual std::string eventName() const = 0;
    // A table message from someone other than me (what marks the chat unread).
    virtual bool isOthersRoomMessage(const Common::BVObjectPtr& message) const = 0;

    // ---- The contacts module's marks
    virtual bool gameMessages() const { return m_gameMessages; }
    virtual void setGameMessages(bool on) { m_gameMessages = on; }
    virtual bool hasMessages() const { return false; }
    virtual bool hasGifts() const { return false; }
    virtual bool hasAwards() const { return false; }

    using Maker = std::function<std::shared_ptr<BVVGameChatRoom>()>;
    // The calling client's maker (none: no chat).
    static void setMaker(Maker maker);
    static std::shared_ptr<BVVGameChatRoom> make();

private:
    bool m_gameMessages = false;
};

} // namespace BV::Game
