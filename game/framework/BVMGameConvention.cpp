/*
 * Keeps a game's table settings and turns them into a "convention" element and back. Defaults come
 * from the first entries of the allowed lists, and loading an element replaces them only after its
 * numbers have been read successfully. Settings are stored in files named by app version and game,
 * with the table password split off into the credential store and joined again on restore. The
 * current search filter is held in a slot of the runtime, outside the convention objects, so they
 * share it.
 */
#include "game/framework/BVMGameConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "game/framework/IBVGameHost.h"
#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include <algorithm>
#include <charconv>

namespace BV::Game {

using Common::BVCommon;
using Common::BVData;

namespace {

struct FilterSlot {
    BVDataPtr conditions;
};

std::shared_ptr<FilterSlot> filterSlot()
{
    return Common::BVRuntime::current().slotOr<FilterSlot>([] { return std::make_shared<FilterSlot>(); });
}

// Names built from handles, versions and quick keys stay within a plain set of characters.
bool isPlainName(const std::string& s)
{
    return !s.empty() && s.size() <= 120 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// The reverse of split, provided that no value contains a comma itself.
std::string join(const std::vector<std::string>& values)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ',';
        out += values[i];
    }
    return out;
}

// Keeps empty pieces: "a,,b" gives three entries, and an empty text gives one empty entry, not an
// empty list.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// A whole decimal integer (optional sign), nothing else.
bool readInt(const std::optional<std::string>& text, int32_t& out)
{
    if (!text || text->empty())
        return false;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars reads a minus but rejects a plus, so the plus is stepped over: "+25" gives 25.
    if (*first == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The error code catches text without digits and values beyond 32 bits; the end check catches
    // trailing characters, as in "25x".
    return ec == std::errc() && ptr == last;
}

std::shared_ptr<Platform::BVCredentialStore> credentials()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->credentials() : nullptr;
}

std::shared_ptr<Platform::BVDataFolder> dataFolder()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->dataFolder() : nullptr;
}

} // namespace

BVMGameConvention::BVMGameConvention(std::string name, const char* className)
    : BVMGameObject(className), m_name(std::move(name))
{
    m_placeCount = m_placesList.front();
    m_bet = m_betsList.front();
    m_betMax = m_betsList.front();
    m_chipPrice = m_bet;
    m_timeTurn = m_timeTurnList.front();
    m_timeGame = m_timeGameList.front();
}

BVDataPtr BVMGameConvention::currentFilter()
{
    return filterSlot()->conditions;
}

void BVMGameConvention::setCurrentFilter(BVDataPtr conditions)
{
    filterSlot()->conditions = std::move(conditions);
}

// Returns false with the settings untouched when the element is missing or a number is bad. On
// success, numeric attributes that are absent keep their current values, except betMax.
bool BVMGameConvention::loadConvention(const BVDataPtr& data)
{
    if (!data) {
        logErr("loadConvention: no convention element");
        return false;
    }
    struct Num {
        const char* attr;
        int32_t* field;
    };
    const Num nums[] = {{"places", &m_placeCount}, {"chcn", &m_chipCount}, {"chpr", &m_chipPrice},
                        {"bet", &m_bet},           {"turntime", &m_timeTurn}, {"roundtime", &m_timeGame},
                        {"betMax", &m_betMax}};
    // Read everything first, so a bad value leaves the settings as they were.
    int32_t values[std::size(nums)];
    bool present[std::size(nums)];
    for (size_t i = 0; i < std::size(nums); ++i) {
        present[i] = data->isAttr(nums[i].attr);
        values[i] = *nums[i].field;
        if (present[i] && !readInt(data->attrStr(nums[i].attr), values[i])) {
            logErr(std::string("loadConvention: \"") + nums[i].attr + "\" is not a number");
            return false;
        }
    }
    for (size_t i = 0; i < std::size(nums); ++i)
        if (present[i])
            *nums[i].field = values[i];
    // Index 6 is the betMax row of nums, so this must follow if rows are moved. Without betMax the
    // range shrinks to the bet just loaded: a bet of 200 gives a maximum of 200.
    if (!present[6])
        m_betMax = m_bet;
    if (data->isAttr("observe"))
        m_watch = data->attrBool("observe");
    // Unlike "observe", an absent key is meaningful: it makes the table public and drops the old
    // password.
    if (auto key = data->attrStr("key")) {
        m_private = true;
        m_password = BVCommon::urlDecode(*key);
    } else {
        m_private = false;
        m_password.clear();
    }
    // A filters node replaces the whole list; without one the present filters stay.
    if (auto filters = data->node("filters")) {
        m_filters.clear();
        for (int32_t i = 0; i < filters->attrCount(); ++i)
            m_filters.emplace_back(filters->attrName(i), split(filters->attrValue(i).value_or("")));
    }
    return true;
}

void BVMGameConvention::useDefault()
{
    m_placeCount = m_placesList.empty() ? 0 : m_placesList.front();
    m_bet = m_betsList.empty() ? 0 : m_betsList.front();
    m_betMax = m_bet;
    // Integer division: a bet of 1000 with 50 chips gives 20. The chip count is not reset here,
    // and the check keeps a count of zero from dividing.
    m_chipPrice = m_chipCount >= 1 ? m_bet / m_chipCount : 0;
    m_timeTurn = m_timeTurnList.empty() ? 0 : m_timeTurnList.front();
    m_timeGame = m_timeGameList.empty() ? 0 : m_timeGameList.front();
    m_teamplay = false;
    m_fee = 11;
    m_watch = true;
    m_private = false;
    m_password.clear();
}

// Without the filter flag betMax is left out, so loading the result sets the maximum to the bet.
// The password is written into the element itself, and storeFile takes it out before anything
// reaches the file.
BVDataPtr BVMGameConvention::saveConvention(bool filter)
{
    auto data = BVData::bvData("convention");
    data->attrAdd("places", m_placeCount);
    data->attrAdd("chcn", m_chipCount);
    data->attrAdd("chpr", m_chipPrice);
    data->attrAdd("bet", m_bet);
    data->attrAdd("turntime", m_timeTurn);
    data->attrAdd("roundtime", m_timeGame);
    data->attrAdd("observe", m_watch ? "1" : "0");
    if (m_private)
        data->attrAdd("key", BVCommon::urlEncode(m_password));
    if (filter) {
        data->attrAdd("betMax", m_betMax);
        auto filters = data->nodeAdd("filters");
        bool bets = false;
        for (const auto& [key, values] : m_filters) {
            // The bets are worked out from bet and betMax, not taken from the stored list. The
            // entry keeps its place among the filters, or is appended below when there is none.
            if (key == "bets") {
                filters->attrAdd("bets", betRange());
                bets = true;
            } else if (!values.empty()) {
                filters->attrAdd(key, join(values));
            }
        }
        if (!bets)
            filters->attrAdd("bets", betRange());
    }
    return data;
}

std::string BVMGameConvention::betToString()
{
    // With 50 chips, a chip price of 1000 passes 20 and 10 to the formatter. Otherwise the bet is
    // divided by 100 and the remainder dropped, so 250 passes 2.
    if (m_chipCount == 50)
        return " " + BVCommon::moneyFormatted(m_chipPrice / 50) + "/" + BVCommon::moneyFormatted(m_chipPrice / 100);
    return "(L) " + BVCommon::moneyFormatted(m_bet / 100);
}

// Hands out the shared filter object itself, so a caller's changes reach it. The empty element
// made when none is set is not put into the slot.
BVDataPtr BVMGameConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    return BVData::bvData("conditions");
}

bool BVMGameConvention::checkBalance() const
{
    return IBVGameHost::current()->balance() >= m_bet;
}

// Lists the bet and the allowed bets after it up to betMax. With bets 100, 200, 500 and 1000, a
// bet of 200 and a maximum of 500, i starts at 2, end is 3 and the result is "200,500". A betMax
// that is not in the list makes end 0, which leaves the bet alone.
std::string BVMGameConvention::betRange() const
{
    auto position = [this](int32_t value) -> int64_t {
        auto it = std::find(m_betsList.begin(), m_betsList.end(), value);
        return it == m_betsList.end() ? -1 : it - m_betsList.begin();
    };
    std::string out = std::to_string(m_bet);
    int64_t i = position(m_bet) + 1;
    int64_t end = position(m_betMax) + 1;
    for (; i < end && i < static_cast<int64_t>(m_betsList.size()); ++i)
        out += "," + std::to_string(m_betsList[i]);
    return out;
}

// ---- Files

std::string BVMGameConvention::fileName(const std::string& suffix) const
{
    std::string version = IBVGameHost::current()->appVersion();
    // Path separators fail this check, so a quick key cannot lead out of the folder. The empty
    // name returned on refusal makes storeFile fail and restoreFile return null.
    if (!isPlainName(version) || !isPlainName(m_name) || !isPlainName(suffix)) {
        logErr("settings file name refused for game \"" + m_name + "\"");
        return {};
    }
    return "app." + version + ".game." + m_name + "." + suffix;
}

std::string BVMGameConvention::conventionFileName() const
{
    return fileName("convention");
}

std::string BVMGameConvention::quickFileName(const std::string& key) const
{
    return fileName("quick" + key);
}

bool BVMGameConvention::storeFile(const std::string& name, const BVDataPtr& data)
{
    auto folder = dataFolder();
    if (name.empty() || !data || !folder)
        return false;
    // Works on a copy because the key is deleted next, and the caller's element must keep its
    // password.
    auto copy = data->clone();
    auto key = copy->attrStr("key");
    copy->attrDel("key");
    auto store = credentials();
    if (key) {
        // A password that cannot be kept is only logged; the file is still written, and the result
        // tells of that write alone.
        if (!store || !store->set(name, BVCommon::urlDecode(*key)))
            logErr("no protected storage: the table password is not kept");
    } else if (store) {
        // A password left from an earlier save under this name would otherwise be attached by
        // restoreFile and turn a public table private.
        store->remove(name);
    }
    return folder->write(name, copy->toString());
}

BVDataPtr BVMGameConvention::restoreFile(const std::string& name)
{
    auto folder = dataFolder();
    if (name.empty() || !folder || !folder->fileExists(name))
        return nullptr;
    auto bytes = folder->read(name);
    if (!bytes || bytes->empty())
        return nullptr;
    auto data = BVData::bvData();
    if (!data->fromString(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) ||
        !data->isName("convention")) {
        logErr("settings file \"" + name + "\" does not read as a convention");
        return nullptr;
    }
    // A key already in the file wins over the credential store. The stored password is plain, so
    // it is encoded again for loadConvention, which decodes it.
    if (!data->isAttr("key"))
        if (auto store = credentials())
            if (auto password = store->get(name))
                data->attrAdd("key", BVCommon::urlEncode(*password));
    return data;
}

bool BVMGameConvention::storeConvention(const BVDataPtr& data)
{
    return storeFile(conventionFileName(), data);
}

BVDataPtr BVMGameConvention::restoreConvention()
{
    return restoreFile(conventionFileName());
}

// Returns true even when the file is missing or unreadable, as the defaults then stand in. useLast
// reports that failure and leaves the settings alone.
bool BVMGameConvention::loadDefault()
{
    auto data = restoreConvention();
    if (!data || !loadConvention(data))
        useDefault();
    return true;
}

bool BVMGameConvention::useLast()
{
    auto data = restoreConvention();
    return data && loadConvention(data);
}

bool BVMGameConvention::storeQuick(const BVDataPtr& data, const std::string& key)
{
    bool stored = storeFile(quickFileName(key), data);
    // The shared filter is built from this object's own filters and bets, not from data, and is
    // replaced even when the file could not be stored.
    auto conditions = BVData::bvData("conditions");
    for (const auto& [name, values] : m_filters)
        if (!values.empty() && name != "bets")
            conditions->attrAdd(name, join(values));
    conditions->attrAdd("bets", betRange());
    setCurrentFilter(conditions);
    return stored;
}

BVDataPtr BVMGameConvention::restoreQuick(const std::string& key)
{
    return restoreFile(quickFileName(key));
}

bool BVMGameConvention::loadQuick(const std::string& key)
{
    // Runs before the file is read, so attributes the file lacks keep what this call set.
    useDefault(key);
    auto data = restoreQuick(key);
    if (!data || !loadConvention(data)) {
        // The bet override has to come after the defaults, which set the bet themselves.
        useDefault();
        overrideBet(key);
    }
    return true;
}

bool BVMGameConvention::useQuick(const std::string& key)
{
    auto data = restoreQuick(key);
    return data && loadConvention(data);
}

// The pointer leads into m_filters, so it must not be held across a load, which may clear that
// list. Null means no such filter.
std::vector<std::string>* BVMGameConvention::filter(const std::string& key)
{
    for (auto& [name, values] : m_filters)
        if (name == key)
            return &values;
    return nullptr;
}

void BVMGameConvention::setFilter(const std::string& key, std::vector<std::string> values)
{
    if (auto* existing = filter(key))
        *existing = std::move(values);
    else
        m_filters.emplace_back(key, std::move(values));
}

} // namespace BV::Game
