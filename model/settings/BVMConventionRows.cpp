// The table information rows: the status row, then the lines of the table's game.
#include "core/BVCommon.h"
#include "core/BVGameRows.h"
#include "core/BVNumberFormat.h"
#include "core/BVNumberText.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"

#include <string_view>

namespace BV::Models {

using Common::BVCommon;

namespace {

using Text = std::optional<std::string>;

struct Ctx {
    const BVMConvention& c;
    const BVMTable& t;
    std::string key(const std::string& k) const { return c.localizable(k, ""); }
};

using Common::BVInfoLine;
using Common::BVInfoShow;
using Common::BVInfoValue;

// The entry of "value=key|value=key|*=key" whose value `equals`; "" when none does. A mapped
// text with a dot is a key, any other is shown as it is.
template <class Equals>
std::string mapped(const Ctx& x, const char* map, Equals equals)
{
    std::optional<std::string> fallback;
    for (const auto& entry : TableText::split(map, '|')) {
        auto pair = TableText::split(entry, '=');
        if (pair.size() != 2)
            continue;
        if (pair[0] == "*") {
            fallback = pair[1];
            continue;
        }
        if (equals(pair[0]))
            return pair[1].find('.') == std::string::npos ? pair[1] : x.key(pair[1]);
    }
    if (!fallback)
        return std::string();
    return fallback->find('.') == std::string::npos ? *fallback : x.key(*fallback);
}

Text valueOf(const Ctx& x, const BVInfoLine& r)
{
    int32_t n = 0;
    switch (r.value) {
    case BVInfoValue::bet:
        return BVCommon::moneyFormatted(x.t.m_bet / 100);
    case BVInfoValue::seats:
        return std::to_string(x.t.placeCount());
    case BVInfoValue::turnTime:
        return BVCommon::timeFormatted(x.t.m_turnTime, false);
    case BVInfoValue::gameTime:
        return BVCommon::timeFormatted(x.t.m_gameTime, false);
    case BVInfoValue::fixedKey:
        return x.key(r.k1);
    case BVInfoValue::boolKey: {
        bool v = false;
        if (!x.c.dataBool(r.setting, v))
            return std::nullopt;
        return x.key(v ? r.k1 : r.k2);
    }
    case BVInfoValue::textKey: {
        auto v = x.c.dataStr(r.setting);
        if (!v)
            return std::nullopt;
        return x.key(*v == r.match ? r.k1 : r.k2);
    }
    case BVInfoValue::intKey:
        if (!x.c.dataInt(r.setting, n))
            return std::nullopt;
        return x.key(n == BVCommon::stringToInt(r.match) ? r.k1 : r.k2);
    case BVInfoValue::negativeKey:
        if (!x.c.dataInt(r.setting, n))
            return std::nullopt;
        return x.key(n < 0 ? r.k1 : r.k2);
    case BVInfoValue::prefixKey: {
        auto v = x.c.dataStr(r.setting);
        if (!v)
            return std::nullopt;
        return x.key(r.k1 + *v);
    }
    case BVInfoValue::intSuffixKey:
        if (!x.c.dataInt(r.setting, n))
            return std::nullopt;
        return x.key(n < 1 ? std::string(r.k2) : r.k1 + std::to_string(n));
    case BVInfoValue::intMap:
        if (!x.c.dataInt(r.setting, n))
            return std::nullopt;
        return mapped(x, r.match, [n](const std::string& v) { return BVCommon::stringToInt(v) == n; });
    case BVInfoValue::textMap: {
        auto v = x.c.dataStr(r.setting);
        if (!v)
            return std::nullopt;
        return mapped(x, r.match, [&v](const std::string& w) { return w == *v; });
    }
    case BVInfoValue::speed: {
        auto v = x.c.dataStr(r.setting);
        if (!v)
            return std::nullopt;
        const char* speeds[] = {"30", "60", "90", "120"};
        for (int i = 0; i < 4; ++i)
            if (*v == speeds[i])
                return x.key(std::string(r.k1) + std::to_string(i + 1));
        return std::string("30");
    }
    case BVInfoValue::positive:
        if (!x.c.dataInt(r.setting, n))
            return std::nullopt;
        return n >= 1 ? std::to_string(n) : std::string();
    case BVInfoValue::plain:
        return x.c.dataStr(r.setting).value_or("");
    case BVInfoValue::firstOfList: {
        auto v = x.c.dataStr(r.setting);
        if (!v)
            return std::nullopt;
        return Common::firstOfList(*v);
    }
    case BVInfoValue::chipPrice: {
        // Hundredths shown with two decimals below one unit, else as a short amount.
        const int32_t price = x.t.m_chipPrice;
        if (price <= 99)
            return Common::BVNumberText::formatFixed(price / 100.0, 15, 2, Common::BVNumberFormat{});
        return BVCommon::moneyFormatted(price / 100);
    }
    }
    return std::nullopt;
}

std::string statusValue(const Ctx& x)
{
    const std::string& status = x.t.m_status;
    const std::string number = x.t.statusCode();
    const char* key = number == "3"    ? "user.status.vip"
                      : number == "5"  ? "user.status.club"
                      : number == "9"  ? "user.status.gold"
                      : number == "10" ? "user.status.platinum"
                                       : "user.status.ordinary";
    std::string value = x.key(key);
    auto me = BVMUser::bvMe();
    const bool special = number == "3" || number == "5" || number == "9" || number == "10";
    const bool ownSpecial = me && !me->isStatusOrdinary();
    auto parts = TableText::split(status, ';');
    if ((special || ownSpecial) && parts.size() >= 2) {
        value += ", ";
        const std::string own = std::to_string(me ? me->status() : 0);
        for (const auto& entry : TableText::list(parts[1], ',')) {
            auto pair = TableText::split(entry, ':');
            if (pair.size() >= 2 && pair[0] == own)
                value += "+" + pair[1] + "%";
        }
    }
    return value;
}

} // namespace

std::optional<BVConventionRows> BVMConvention::toDictionary(const std::string&) const
{
    if (!m_table)
        return std::nullopt;
    const Ctx x{*this, *m_table};
    BVConventionRows rows;
    rows.set(x.key("user.status.status"), statusValue(x));
    const Common::BVGameRow* game = Common::gameRow(m_table->handle());
    if (!game)
        return rows;
    for (const auto& row : game->info) {
        if (row.stopOnZero) {
            int32_t v = 0;
            if (dataInt(row.setting, v) && v == 0)
                break;
        }
        const Text value = valueOf(x, row);
        const std::string label = x.key(row.label);
        if (row.show == BVInfoShow::fixed)
            rows.set(label, value.value_or(""));
        else if (row.show == BVInfoShow::always)
            rows.set(label, value.value_or(row.initial));
        else if (value)
            rows.set(label, *value);
    }
    if (game->strengthLines) {
        // The strength range travels in the table-list text: "min,max,...".
        const std::string& custom = m_table->m_expandCustom;
        const size_t comma = custom.size() > 1 ? custom.find(',', 1) : std::string::npos;
        if (comma != std::string::npos) {
            auto parts = TableText::split(custom, ',');
            const std::string strength = x.key("billiards.convention.strength") + ", ";
            rows.set(strength + x.key("billiards.convention.min"), parts[0]);
            rows.set(strength + x.key("billiards.convention.max"), parts[1]);
        }
    }
    return rows;
}

} // namespace BV::Models
