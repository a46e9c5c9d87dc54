#pragma once
// BVSocketData: the bytes of one WebSocket message (none while empty). Also used by the
// external game node's sockets.

#include "core/BVObject.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Modules {

class BVSocketData {
public:
    BVSocketData() = default;
    virtual ~BVSocketData() = default;

    // The first `length` bytes of data, plus one zero byte when `end`. False for no data,
    // length below 1 or beyond the data.
    virtual bool load(const std::optional<std::string>& data, int32_t length, bool end);
    // All of data plus one zero byte. False for no data.
    virtual bool loadBytes(const std::optional<std::string>& data);
    virtual bool complete() const { return m_data.has_value(); }

    std::optional<std::string> m_data;
    Common::BVObjectPtr m_object;
};

} // namespace BV::Modules
