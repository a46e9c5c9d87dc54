#pragma once
// BVPackReader: cuts the server channel's byte stream into packs. Messages are appended as
// they come; every complete "<pack len=...>" document is parsed once and handed out, the zero
// byte after a pack is skipped, and a pack split over messages waits for the rest. A bad
// prefix, a declared length above the limit or a document that does not parse is a broken
// stream: the reader stops and the connection counts as lost. Reading is incremental: bytes
// already seen are not looked at again.

#include "core/BVData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Modules {

class BVPackReader {
public:
    enum class Result { ok, invalid };

    explicit BVPackReader(size_t maxPackBytes = 4 * 1024 * 1024) : m_max(maxPackBytes) {}

    // Appends bytes and moves every complete pack element to out, in order.
    Result feed(std::string_view bytes, std::vector<Common::BVDataPtr>& out);
    void clear();
    bool isBroken() const { return m_broken; }
    // Why the stream broke: "pack is invalid" or "pack is not xml " + a clipped text.
    const std::string& why() const { return m_why; }
    size_t buffered() const { return m_buffer.size() - m_pos; }

private:
    Result broken(std::string why);

    std::string m_buffer;
    size_t m_pos = 0; // start of the unread part
    size_t m_max;
    bool m_broken = false;
    std::string m_why;
};

} // namespace BV::Modules
