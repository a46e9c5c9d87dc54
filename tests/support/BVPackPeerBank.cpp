/*
 * Plays a payment script through one handler on the given peer: the constructor registers it, and
 * it answers from a shared Impl whose texts the setters replace. An accepted order can pass
 * through the onOrder callback, which may edit the list in place; take() is a text edit suited to
 * that job. Requests and refusals are noted in the same Impl, where the query and wait methods
 * read them. One mutex guards this state, since the handler runs on the peer's thread and the
 * other calls may not.
 */
#include "tests/support/BVPackPeerBank.h"

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPeerNet.h"

#include "core/BVData.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace BV::Test {

struct BVPackPeerBank::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    std::string key;
    std::string list = BVPackPeerBank::everyList();
    std::string order = "<ok/>";
    bool hold = false;
    // Filled once a body has parsed but before the key and cm checks, so requests refused with 3,
    // 4 or 5 are kept here, while those refused with 405 or 400 are only counted in refused.
    std::vector<Attrs> requests;
    size_t refused = 0;
    // Runs with the mutex held and gets the list by reference, so it must edit that argument:
    // calling list(), requests() or another locking method of the bank from inside it would
    // deadlock.
    std::function<bool(const std::string&, std::string&)> ordered;
};

namespace {
constexpr const char* kPath = "/v3_payment.php";

// Refusals travel as an error element under HTTP status 200, so a client has to read the body to
// notice one.
BVPeer::Answer refusal(int32_t code)
{
    return BVPeer::Answer::of(200, "<error code=\"" + std::to_string(code) + "\"/>");
}
} // namespace

BVPackPeerBank::BVPackPeerBank(BVPeer& peer, std::string key) : m_peer(peer), m_impl(std::make_shared<Impl>())
{
    m_impl->key = std::move(key);
    // The handler stays registered after the bank is gone. Holding Impl weakly lets it die with
    // the bank, and later requests then get a 404.
    std::weak_ptr<Impl> weak = m_impl;
    m_peer.handle(kPath, [weak](const BVPeer::Request& r) {
        auto impl = weak.lock();
        if (!impl)
            return BVPeer::Answer::of(404, "not found");
        std::lock_guard<std::mutex> lock(impl->mutex);
        auto refuse = [&](int32_t code) {
            ++impl->refused;
            impl->cv.notify_all();
            return refusal(code);
        };
        if (r.method != "POST")
            return refuse(405);
        Common::BVData data;
        auto user = data.fromString(r.body) && data.isName("data") ? data.node("user") : nullptr;
        if (!user)
            return refuse(400);
        Attrs attrs;
        for (int32_t i = 0; i < user->attrCount(); ++i)
            attrs.emplace_back(user->attrName(i), user->attrValue(i).value_or(""));
        impl->requests.push_back(attrs);
        impl->cv.notify_all();
        const std::string cm = value(attrs, "cm");
        if (value(attrs, "key") != impl->key)
            return refuse(3);
        if (cm == "list")
            return BVPeer::Answer::of(200, impl->list);
        if (cm != "create")
            return refuse(4);
        // An order names a product of the list the service handed out.
        const std::string product = value(attrs, "product_id");
        // The closing quote is part of the search, so "points" does not match "points_small".
        if (product.empty() || impl->list.find("product_id=\"" + product + "\"") == std::string::npos)
            return refuse(5);
        // The callback may change impl->list, so the next list query already shows the effect of
        // this order. False gives the same code 5 as an unknown product.
        if (impl->ordered && !impl->ordered(product, impl->list))
            return refuse(5);
        auto answer = BVPeer::Answer::of(200, impl->order);
        // Only accepted orders reach this point, so lists and refusals are never held. The flag is
        // copied as it stands now; a later holdOrders(false) does not alter an answer already
        // made.
        answer.hold = impl->hold;
        return answer;
    });
}

BVPackPeerBank::~BVPackPeerBank() = default;

void BVPackPeerBank::list(std::string body)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->list = std::move(body);
}

void BVPackPeerBank::order(std::string body)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->order = std::move(body);
}

void BVPackPeerBank::holdOrders(bool hold)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->hold = hold;
}

// Does not clear the hold flag: orders that come later are held again until holdOrders(false). The
// peer must still exist, as the bank keeps only a reference to it.
void BVPackPeerBank::releaseOrders() { m_peer.release(kPath); }

void BVPackPeerBank::onOrder(std::function<bool(const std::string& product, std::string& list)> ordered)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->ordered = std::move(ordered);
}

std::vector<BVPackPeerBank::Attrs> BVPackPeerBank::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests;
}

std::vector<BVPackPeerBank::Attrs> BVPackPeerBank::requests(const std::string& cm) const
{
    std::vector<Attrs> out;
    for (auto& r : requests())
        if (value(r, "cm") == cm)
            out.push_back(r);
    return out;
}

bool BVPackPeerBank::waitRequests(const std::string& cm, size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    // Counts matching requests since construction, not since this call, including those refused
    // after being recorded. If two have already come, a count of 2 returns at once and waiting for
    // one more takes 3. False means the time ran out first.
    return m_impl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (const auto& r : m_impl->requests)
            n += value(r, "cm") == cm ? 1 : 0;
        return n >= count;
    });
}

size_t BVPackPeerBank::refused() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->refused;
}

std::string BVPackPeerBank::value(const Attrs& attrs, const std::string& name)
{
    for (const auto& [k, v] : attrs)
        if (k == name)
            return v;
    return {};
}

// Finds the text of the first item naming the product, reads its group, next_buy and amount, then
// removes it, makes it wait or leaves it, depending on the group. With everyList(),
// free_registration is removed and gives 100000, points_small stays and gives 1000000, and
// status_gold stays and gives 0. When the result is none, the list is unchanged.
std::optional<int64_t> BVPackPeerBank::take(std::string& list, const std::string& product)
{
    const std::string mark = "product_id=\"" + product + "\"";
    const size_t at = product.empty() ? std::string::npos : list.find(mark);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t begin = list.rfind("<item ", at);
    const size_t open = list.find('>', at);
    if (begin == std::string::npos || open == std::string::npos)
        return std::nullopt;
    // A self-closed item ends at this bracket; one with children ends after its closing tag, which
    // is 7 characters long.
    const bool empty = list[open - 1] == '/';
    const size_t close = empty ? open + 1 : list.find("</item>", open);
    if (close == std::string::npos)
        return std::nullopt;
    const size_t end = empty ? close : close + 7;
    const std::string item = list.substr(begin, end - begin);
    // Searches the whole item, children included, which is how next_buy is found on the info
    // child. The first hit wins, and the leading space keeps a name from matching the tail of a
    // longer one.
    auto attr = [&item](const std::string& name) {
        const std::string key = " " + name + "=\"";
        const size_t p = item.find(key);
        if (p == std::string::npos)
            return std::string();
        const size_t v = p + key.size();
        return item.substr(v, item.find('"', v) - v);
    };
    const std::string group = attr("group");
    // A timed offer waits until its next_buy has run out.
    const std::string next = attr("next_buy");
    // In everyList(), free_daily carries 3725 and cannot be taken yet, while free_day carries 0
    // and can.
    if (!next.empty() && next != "0")
        return std::nullopt;
    int64_t amount = 0;
    try {
        // stoll throws on empty text, as for status_gold, which has no amount attribute; the item
        // then counts as 0.
        amount = std::stoll(attr("amount"));
    } catch (...) {
        amount = 0;
    }
    if (group == "free.registration" || group == "free.personal" || group == "social.rate" ||
        group == "social.wall") {
        list.erase(begin, end - begin);
    } else if ((group == "free.timer" || group == "free.progress") && !next.empty()) {
        std::string waiting = item;
        // The 11 skips the space, the name, the equals sign and the opening quote to land on the
        // value. For free_day "0" becomes "86400", a day in seconds, so a second take() gives
        // none.
        waiting.replace(waiting.find(" next_buy=\"") + 11, next.size(), "86400");
        list.replace(begin, end - begin, waiting);
    } else if (group != "free.video" && group != "points") {
        // Reached by groups such as status and exchange, which credit nothing whatever their text
        // says. free.video and points skip this branch, keep their amount and stay in the list, so
        // they can be taken again.
        amount = 0;
    }
    return amount;
}

std::unique_ptr<BVPackPeerBank> BVPackPeerBank::serveOn(BVPackPeer& service, const std::filesystem::path& caFile)
{
    // The caller has to keep the returned bank, because the path answers 404 once it is destroyed.
    auto bank = std::make_unique<BVPackPeerBank>(service.authPeer(), BVPackPeer::key());
    if (!caFile.empty()) {
        std::ofstream out(caFile, std::ios::binary | std::ios::trunc);
        out << BVPeerNet::tls().ca.certPem;
    }
    return bank;
}

std::string BVPackPeerBank::everyList()
{
    // Product ids must stay unique here, since take() acts on the first match. The bonus_id 57
    // appears both on the progress and on points_big, so change the two together.
    return "<list>"
           "<progress bonus_id=\"57\" total=\"5\" current=\"2\" lifetime_left=\"129600\">"
           "<info title=\"Week%20series\" desc=\"Buy%20on%20five%20days%20in%20a%20row\"/>"
           "<steps><step id=\"default\" label=\"0\"/><step id=\"1\" label=\"+5%\"/><step id=\"2\" label=\"+10%\"/>"
           "<step id=\"3\" label=\"+15%\"/><step id=\"4\" label=\"+20%\"/><step id=\"5\" label=\"+25%\"/></steps>"
           "</progress>"
           "<activity activity_id=\"3\" active=\"1\" progress_total=\"7\" progress_current=\"2\" progress_mask=\"1,2\""
           " action_type=\"minigame\" url=\"BVSWordGame\" lifetime_left=\"7200\" title=\"Word%20game\""
           " desc=\"Guess%20the%20word\" amount=\"500000\"/>"
           "<item group=\"free.timer\" id=\"1\" order=\"1\" product_id=\"free_day\" title=\"Free%20bonus\" amount=\"50000\">"
           "<info next_buy=\"0\" min_balance=\"50000000\"/></item>"
           "<item group=\"free.registration\" id=\"2\" order=\"2\" product_id=\"free_registration\""
           " title=\"Welcome%20bonus\" amount=\"100000\"/>"
           "<item group=\"free.personal\" id=\"3\" order=\"3\" product_id=\"free_personal\" title=\"Your%20bonus\""
           " amount=\"20000\"/>"
           "<item group=\"free.progress\" id=\"4\" product_id=\"free_daily\" title=\"Daily%20bonus\" amount=\"20000\">"
           "<info next_buy=\"3725\"/><progress order=\"1\" total=\"5\" current=\"2\"><steps>"
           "<step id=\"1\" label=\"100\"/><step id=\"2\" label=\"200\"/><step id=\"3\" label=\"300\"/>"
           "<step id=\"4\" label=\"400\"/><step id=\"5\" label=\"500\"/></steps></progress></item>"
           "<item group=\"free.video\" id=\"5\" product_id=\"free_video\" title=\"Watch%20a%20video\" amount=\"10000\"/>"
           "<item group=\"social.rate\" id=\"6\" order=\"1\" product_id=\"social_rate\" title=\"Rate%20us\" amount=\"30000\">"
           "<info url=\"https%3A%2F%2Freview.example.invalid%2Fapp%3Fid%3D1\"/></item>"
           "<item group=\"social.wall\" id=\"7\" order=\"2\" product_id=\"social_wall\" title=\"Tell%20friends\""
           " amount=\"20000\"/>"
           "<item group=\"points\" id=\"8\" order=\"1\" product_id=\"points_small\" title=\"Pocket%20money\""
           " price=\"1999\" currency=\"USD\" amount=\"1000000\"><systems><system id=\"create\" bonus=\"0\"/></systems>"
           "</item>"
           "<item group=\"points\" id=\"9\" order=\"2\" product_id=\"points_big\" title=\"Treasure\" price=\"9999\""
           " currency=\"USD\" amount=\"170000000\" profit=\"20000000\"><info progress=\"1\" bonus_id=\"57\""
           " bonus=\"1000\" bonus_label=\"+10%\"/><systems><system id=\"card\" bonus=\"0\"/>"
           "<system id=\"create\" bonus=\"0\"/></systems></item>"
           "<item group=\"points\" id=\"10\" order=\"3\" product_id=\"points_store\" title=\"Store%20coins\""
           " price=\"499\" currency=\"USD\" amount=\"500000\"><systems><system id=\"google_play\" bonus=\"0\"/></systems>"
           "</item>"
           "<item group=\"points\" id=\"10007\" order=\"4\" product_id=\"points_hidden\" title=\"Hidden\" price=\"99\""
           " currency=\"USD\" amount=\"100\"/>"
           "<item group=\"status\" id=\"11\" order=\"1\" product_id=\"status_gold\" title=\"Gold%20status\""
           " price=\"499\" currency=\"USD\" status=\"gold\" period=\"30\" period_points=\"1234\"/>"
           "<item group=\"exchange\" id=\"12\" order=\"1\" product_id=\"exchange_gold\" title=\"Gold%20for%20coins\""
           " price=\"100000\" currency=\"points\" status=\"gold\" period=\"7\" period_points=\"999\"/>"
           "</list>";
}

} // namespace BV::Test
