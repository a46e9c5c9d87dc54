#pragma once
// BVPackOwner: what a pack needs from the session that owns it: the pack sequence, the
// request counters of both channels and the session identity. BVSession implements it.

#include <cstdint>
#include <string>

namespace BV::Modules {

class BVPackOwner {
public:
    virtual ~BVPackOwner() = default;
    virtual int32_t seq(bool next) = 0;
    virtual int32_t cmdServer(bool next) = 0;
    virtual int32_t cmdProxy(bool next) = 0;
    virtual const std::string& sid() const = 0;
    virtual const std::string& key() const = 0;
    virtual const std::string& hsh() const = 0;
};

} // namespace BV::Modules
