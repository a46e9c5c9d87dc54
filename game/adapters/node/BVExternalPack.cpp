/*
 * Builds packs from requests or from a received element, and turns a pack into the text of one
 * frame. toSocket writes the frame with placeholder stamps first and fills in length and sequence
 * number afterwards, which works only while the stamps keep their width and place.
 */
#include "game/adapters/node/BVExternalPack.h"

#include "game/adapters/node/BVExternalConnection.h"

#include <algorithm>
#include <charconv>

namespace BV::Game {

using Common::BVData;
using Common::BVDataPtr;

namespace {

constexpr const char* kPlaceholder = "00000000";

// Pads with zeros on the left: 345 becomes 00000345. std::min keeps the unsigned subtraction from
// wrapping when the number is longer than the stamp.
void writeStamp(std::string& text, size_t at, int64_t value)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string stamp(digits, end);
    stamp.insert(0, BVExternalPack::kStampDigits - std::min(stamp.size(), BVExternalPack::kStampDigits), '0');
    text.replace(at, BVExternalPack::kStampDigits, stamp);
}

} // namespace

BVExternalPack::BVExternalPack(const std::shared_ptr<BVExternalConnection>& connection)
    : BVMObject("BVExternalPack"), m_connection(connection)
{
}

BVExternalPackPtr BVExternalPack::bvPack(const std::shared_ptr<BVExternalConnection>& connection, int32_t seq)
{
    if (!connection)
        return nullptr;
    auto pack = std::make_shared<BVExternalPack>(connection);
    pack->setId(seq);
    return pack;
}

BVExternalPackPtr BVExternalPack::bvPack(const std::shared_ptr<BVExternalConnection>& connection, const BVDataPtr& data)
{
    if (!connection || !data)
        return nullptr;
    auto pack = bvPack(connection, data->attrInt("seq"));
    pack->m_request.reserve(static_cast<size_t>(data->nodeCount()));
    for (int32_t i = 0; i < data->nodeCount(); ++i)
        pack->requestAdd(BVExternalRequest::bvRequest(data->node(i)));
    return pack;
}

BVExternalRequestPtr BVExternalPack::request(int32_t i) const
{
    return i >= 0 && i < requestCount() ? m_request[static_cast<size_t>(i)] : nullptr;
}

void BVExternalPack::requestAdd(const BVExternalRequestPtr& request)
{
    if (!request)
        return;
    // sendServer has numbered its requests already, so this serves commands added without an id,
    // received ones included. If the connection is gone the id stays unset.
    if (request->isCmd() && request->id() < 1)
        if (auto c = m_connection.lock())
            request->setId(c->cmdServer(true));
    m_request.push_back(request);
}

bool BVExternalPack::toSocket(std::string& out, const std::optional<std::string>& key) const
{
    out.clear();
    if (m_request.empty())
        return false;
    auto pack = BVData::bvData("pack");
    // Must be the first attribute: the text before its value, <pack len=", is the 11 bytes of
    // kLenAt.
    pack->attrAddStr("len", kPlaceholder);
    pack->attrAddStr("seq", kPlaceholder);
    if (key)
        pack->attrAddStr("key", key);
    // Requests with only a free text have no command tree and are left out.
    for (const auto& r : m_request)
        if (r->cmd())
            pack->nodeAdd(r->cmd());
    out = pack->toString();
    if (out.size() > kMaxFrame) {
        out.clear();
        return false;
    }
    // The stamps have the placeholder's width, so the length holds once they are filled;
    // it counts bytes, which is what the reader on the other side cuts by.
    writeStamp(out, kLenAt, static_cast<int64_t>(out.size()));
    // The search finds the pack's own stamp because "seq" is written ahead of the key and the
    // children; 5 is the length of seq=" before the value.
    const size_t seqAt = out.find("seq=\"") + 5;
    writeStamp(out, seqAt, id());
    return true;
}

} // namespace BV::Game
