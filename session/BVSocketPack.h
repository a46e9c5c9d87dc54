#pragma once
// BVSocketPack: the session's server-channel socket. Sends BVSessionPacks in their socket
// form (the pack text and one zero byte as one binary message) and reads the byte stream back
// into packs, each handed to its owner as soon as it is read (an owner that does not take it
// finds it in receive()); a broken stream counts as a lost connection. Main thread only.

#include "session/BVPackOwner.h"
#include "session/BVPackReader.h"
#include "session/BVSessionPack.h"
#include "session/BVSocketBasePack.h"

#include <deque>
#include <memory>

namespace BV::Modules {

class BVSocketPack : public BVSocketBasePack {
public:
    // The owner numbers received commands that carry no id; it is held weakly.
    explicit BVSocketPack(std::weak_ptr<BVPackOwner> owner = {});

    void owner(std::weak_ptr<BVPackOwner> owner) { m_owner = std::move(owner); }

    bool send(const BVSessionPackPtr& pack);
    // The next received pack its owner left, or null.
    BVSessionPackPtr receive();
    bool hasMessages() const { return !m_packs.empty(); }
    bool bind();
    void onBind();

    void onConnect(const Common::BVEventPtr& event) override;
    void onReceive(const std::string& bytes) override;

private:
    std::weak_ptr<BVPackOwner> m_owner;
    BVPackReader m_reader;
    std::deque<BVSessionPackPtr> m_packs;
};

} // namespace BV::Modules
