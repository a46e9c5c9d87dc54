#pragma once
// BVPackOwner: what a pack needs from the session that owns it: the pack sequence, the
// request counters of both channels and the session identity; and the one taker of the packs
// its socket reads. BVSession implements it.

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Modules {

class BVSessionPack;

class BVPackOwner {
public:
    virtual ~BVPackOwner() = default;
    virtual int32_t seq(bool next) = 0;
    virtual int32_t cmdServer(bool next) = 0;
    virtual int32_t cmdProxy(bool next) = 0;
    virtual const std::string& sid() const = 0;
    virtual const std::string& key() const = 0;
    virtual const std::string& hsh() const = 0;
    // A pack the socket has just read, main thread. False leaves it queued on the socket for
    // an owner that reads packs itself (BVSocketPack::receive).
    virtual bool packReceive(const std::shared_ptr<BVSessionPack>& pack) { return false; }
};

} // namespace BV::Modules
