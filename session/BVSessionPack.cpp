#include "session/BVSessionPack.h"

#include "core/BVCommon.h"
#include "session/BVPackConfig.h"

#include <cctype>
#include <cstdio>

namespace BV::Modules {

using Common::BVData;
using Common::BVDataPtr;

namespace {

void fail(const char* what)
{
    Common::BVCommon::log(std::string("BVSessionPack"), std::string(what), std::string("red"));
}

// Used until the deployment installs its routine: mixes every input into each byte, two hex
// digits per character of the session id.
std::string placeholderSign(const std::string& len, const std::string& seq, const std::string& sid,
                            const std::string& key)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    uint32_t h = 2166136261u;
    for (const std::string* part : {&len, &seq, &key})
        for (unsigned char c : *part)
            h = (h ^ c) * 16777619u;
    for (size_t i = 0; i < sid.size(); ++i) {
        h = (h ^ static_cast<unsigned char>(sid[i])) * 16777619u;
        unsigned v = (h >> 8) & 0xff;
        out += hex[v >> 4];
        out += hex[v & 15];
    }
    return out;
}

} // namespace

BVSessionPack::BVSessionPack(std::shared_ptr<BVPackOwner> session, int32_t id)
    : BVMObject("BVSessionPack", id), m_session(std::move(session))
{
}

BVSessionPack::BVSessionPack(std::shared_ptr<BVPackOwner> session, const BVDataPtr& data)
    : BVMObject("BVSessionPack", data ? data->attrInt("seq") : 0), m_session(std::move(session))
{
}

BVSessionPackPtr BVSessionPack::bvPack(const std::shared_ptr<BVPackOwner>& session)
{
    if (!session) {
        fail("BVSessionPack has no session");
        return nullptr;
    }
    return std::make_shared<BVSessionPack>(session, session->seq(true));
}

BVSessionPackPtr BVSessionPack::bvPack(const std::shared_ptr<BVPackOwner>& session, const BVDataPtr& data)
{
    if (!session) {
        fail("BVSessionPack has no session");
        return nullptr;
    }
    if (!data) {
        fail("BVSessionPack has no data");
        return nullptr;
    }
    auto pack = std::make_shared<BVSessionPack>(session, data);
    for (int32_t i = 0; i < data->nodeCount(); ++i)
        if (auto r = BVSessionRequest::bvRequest(data->node(i)))
            pack->requestAdd(r);
    return pack;
}

void BVSessionPack::requestAdd(const BVSessionRequestPtr& request)
{
    if (!request)
        return;
    m_request.push_back(request);
    if (request->isCmd() && request->id() < 1 && m_session)
        request->setId(request->isServer() ? m_session->cmdServer(true) : m_session->cmdProxy(true));
}

BVSessionRequestPtr BVSessionPack::request(int32_t i) const
{
    if (i < 0 || i >= requestCount())
        return nullptr;
    return m_request[static_cast<size_t>(i)];
}

std::string BVSessionPack::pad8(int64_t n)
{
    // Every pack stamps two of these: digits by hand, not through the formatter.
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    uint64_t v = n < 0 ? 0 : static_cast<uint64_t>(n);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (end - p < 8)
        *--p = '0';
    return std::string(p, end);
}

std::string BVSessionPack::hshStamp() const
{
    std::string h = m_session ? m_session->hsh() : std::string();
    bool plain = h.size() == 8;
    for (char c : h)
        plain = plain && std::isalnum(static_cast<unsigned char>(c));
    return plain ? h : std::string("00000000");
}

std::string BVSessionPack::signMake(const std::string& len, const std::string& seq, const std::string& sid,
                                    const std::string& key)
{
    auto config = BVPackConfig::get();
    bool seqOk = !seq.empty() && seq[0] != '-';
    if (sid.size() != 8 || key.size() != 128 || !seqOk)
        return config.signFiller;
    std::string s = config.sign ? config.sign(len, seq, sid, key) : placeholderSign(len, seq, sid, key);
    if (s.size() != 16) {
        fail("pack signature routine gave no 16 characters, filler sent");
        return config.signFiller;
    }
    return s;
}

std::string BVSessionPack::signMake(int64_t len, int64_t seq, const std::string& sid, const std::string& key)
{
    if (seq < 0)
        return BVPackConfig::get().signFiller;
    return signMake(pad8(len), pad8(seq), sid, key);
}

bool BVSessionPack::signCheck(int64_t len, int64_t seq, const std::string& sid, const std::string& key,
                              const std::string& sign)
{
    return sign == signMake(len, seq, sid, key);
}

bool BVSessionPack::toSocket(std::map<std::string, std::string>& fields, std::string& bytes) const
{
    fields.clear();
    bytes.clear();
    if (m_request.empty())
        return false;
    // The pack element is written as text: its head is fixed and its stamps go in below.
    std::string text = "<pack len=\"00000000\" seq=\"00000000\" hsh=\"00000000\" sgn=\"0000000000000000\"";
    bool empty = true;
    for (const auto& r : m_request) {
        if (!r->cmd())
            continue;
        if (empty)
            text += '>';
        empty = false;
        text += r->cmd()->toString();
    }
    text += empty ? "/>" : "</pack>";
    // Both sides count bytes: the reader takes `len` bytes.
    int64_t n = static_cast<int64_t>(text.size());
    std::string len = pad8(n);
    std::string seq = pad8(id());
    std::string hsh = hshStamp();
    std::string sgn = signMake(n, id(), m_session ? m_session->sid() : std::string(),
                               m_session ? m_session->key() : std::string());
    if (len.size() != 8 || seq.size() != 8 || sgn.size() != 16) {
        fail("pack stamp does not fit its placeholder");
        return false;
    }
    // The stamps sit at fixed places of the text: <pack len="........" seq="........" hsh="........" sgn="...
    text.replace(11, 8, len);
    text.replace(26, 8, seq);
    text.replace(41, 8, hsh);
    text.replace(56, 16, sgn);
    fields = {{"len", len}, {"seq", seq}, {"hsh", hsh}, {"sgn", sgn}};
    bytes = std::move(text);
    return true;
}

bool BVSessionPack::toHttp(Headers& headers, std::string& bytes) const
{
    headers.clear();
    bytes.clear();
    if (m_request.size() != 1 || !m_request.front()->cmd())
        return false;
    const auto& r = m_request.front();
    bytes = r->cmd()->toString();
    auto config = BVPackConfig::get();
    int64_t n = static_cast<int64_t>(bytes.size());
    headers = {
        {"Content-Length", std::to_string(n)},
        {"Content-Type", "text/xml"},
        {"X-Tovk", config.clientId},
        {"x-tovkpacklen", pad8(n)},
        {"x-tovkpackseq", pad8(id())},
        {"x-tovkpackhsh", hshStamp()},
        {"x-tovkpacksgn", signMake(n, id(), m_session ? m_session->sid() : std::string(),
                                   m_session ? m_session->key() : std::string())},
        {"x-tovkcmd", r->name()},
        {"x-tovkcmdid", std::to_string(r->id())},
        {"x-tovkcmdpath", r->path()},
    };
    return true;
}

} // namespace BV::Modules
