/*
 * Turns the bank's list answer into offers and picks those to show. read fills each offer with the
 * common attributes, then lets the element's name or group decide its type, availability and the
 * group that stores it. Addresses are kept only if they lead to a known service host. assemble
 * then flattens the groups into display order, taking just the best offer of some. The offers are
 * shared between the groups and the list, not copied.
 */
#include "bank/BVBankList.h"

#include "platform/net/BVUrl.h"
#include "session/BVServiceHosts.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <cctype>

namespace BV::Modules::Bank {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

// The log is optional: an empty function is accepted.
void say(const BVBankList::Log& log, const std::string& line)
{
    if (log)
        log(line);
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters, since tolower is undefined for negative values and
    // bytes above 127 may be negative as char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string decoded(const BVData& e, std::string_view name)
{
    return BVCommon::urlDecode(e.attrStr(name));
}

std::string text(const BVData& e, std::string_view name) { return e.attrStr(name).value_or(""); }

// An integer attribute; a present value that is no number reads as 0, and is said.
int32_t number(const BVData& e, std::string_view name, const BVBankList::Log& log)
{
    auto v = e.attrStr(name);
    // A missing or empty attribute gives 0 without a log line. So does "0.00", because it consists
    // only of characters a written zero may have; "abc" is logged.
    if (v && !v->empty()) {
        int32_t n = BVCommon::stringToInt(*v);
        if (n == 0 && v->find_first_not_of("0.-+ ") != std::string::npos)
            say(log, "offer attribute " + std::string(name) + " is no number");
        return n;
    }
    return 0;
}

std::map<int32_t, std::string> steps(const BVDataPtr& element)
{
    std::map<int32_t, std::string> out;
    if (!element)
        return out;
    for (int32_t i = 0; i < element->nodeCount(); ++i) {
        auto step = element->node(i);
        auto id = step->attrStr("id");
        if (id && *id == "default")
            continue;
        // emplace keeps the first label when an id repeats, and the map orders the steps by id.
        out.emplace(BVCommon::stringToInt(id), text(*step, "label"));
    }
    return out;
}

// Runs first for each element, so the readers after it may overwrite the id, group, title or order
// set here.
void common(BVMBuy& o, const BVData& e, const BVBankList::Log& log)
{
    o.m_group = text(e, "group");
    o.setId(number(e, "id", log));
    o.m_order = number(e, "order", log);
    o.m_icon = text(e, "icon");
    o.m_productId = text(e, "product_id");
    o.m_title = decoded(e, "title");
    // The answer gives hundredths: 1999 becomes 19.99.
    o.m_price = e.attrDouble("price") / 100.0;
    o.m_currency = text(e, "currency");
    o.m_profit = number(e, "profit", log);
    o.m_amount = number(e, "amount", log);
    // The answer's amount includes the profit: amount 1200 with profit 200 leaves 1000 here. best
    // compares these reduced amounts.
    if (o.m_profit > 0)
        o.m_amount -= o.m_profit;
    o.m_amountStatus = text(e, "status");
    o.m_amountStatusPeriod = number(e, "period", log);
    o.m_amountStatusPoints = number(e, "period_points", log);
    o.m_availableCount = number(e, "available", log);
    o.m_begin = number(e, "date_begin", log);
    o.m_end = number(e, "date_end", log);
    if (auto info = e.node("info")) {
        o.m_info = info;
        // Copied only when present, so that a missing attribute leaves the offer's own default in
        // place.
        if (info->isAttr("progress"))
            o.m_progress = info->attrInt("progress");
        if (info->isAttr("bonus_id"))
            o.m_bonusId = info->attrInt("bonus_id");
        if (info->isAttr("bonus"))
            o.m_amountBonus = info->attrInt("bonus");
        if (info->isAttr("bonus_label"))
            o.m_progressLabel = text(*info, "bonus_label");
    }
}

} // namespace

// The pointer leads into this object's groups, so it must not be kept after they are replaced.
const BVBankGroups::Group* BVBankGroups::group(const std::string& name) const
{
    for (const auto& [n, g] : groups)
        if (n == name)
            return &g;
    return nullptr;
}

// Null when either the group or the key is unknown. The key is the one read stored the offer
// under, usually its product id.
BVMBuyPtr BVBankGroups::find(const std::string& groupName, const std::string& key) const
{
    if (auto g = group(groupName))
        for (const auto& [k, offer] : *g)
            if (k == key)
                return offer;
    return nullptr;
}

size_t BVBankGroups::count() const
{
    size_t n = 0;
    for (const auto& [name, g] : groups)
        n += g.size();
    return n;
}

// Fixes which groups can exist: read's store finds no place for a name outside this list. The
// order shown to the player comes from assemble instead.
const std::vector<std::string>& BVBankList::groupNames()
{
    static const std::vector<std::string> names{"progress", "activity", "free",   "video",
                                                "social",   "points",   "status", "exchange"};
    return names;
}

std::optional<std::string> BVBankList::domainPrefix(const std::string& domain, const BVBankListContext& context)
{
    return serviceHostBase(domain, context.hosts);
}

// Gives unique key and address pairs from one element. With icons the addresses come from child
// elements, otherwise from attributes whose name contains "path". Without a domain each value must
// be a full address by itself.
std::vector<std::pair<std::string, std::string>> BVBankList::addresses(const BVData& element,
                                                                       const BVBankListContext& context, bool icons,
                                                                       const Log& log)
{
    std::vector<std::pair<std::string, std::string>> out;
    // A domain that is no host word may still be a full https address on one of the hosts.
    std::string prefix;
    if (auto domain = element.attrStr("domain")) {
        if (auto p = domainPrefix(*domain, context))
            prefix = *p;
        else
            prefix = *domain;
    }
    auto add = [&](std::string key, const std::string& value) {
        std::string address = prefix + value;
        // The check is made on the joined address, because the prefix may be text straight from
        // the answer and the value can also change where the whole leads.
        if (!isServiceUrl(address, context.hosts)) {
            say(log, "offer address dropped: " + key + " " + Platform::BVUrl::forLog(address));
            return;
        }
        // The first address under a key is kept, and a repeat is only logged.
        for (const auto& [k, v] : out)
            if (k == key) {
                say(log, "offer address repeated: " + key);
                return;
            }
        out.emplace_back(std::move(key), std::move(address));
    };
    if (icons) {
        for (int32_t i = 0; i < element.nodeCount(); ++i) {
            auto child = element.node(i);
            // A progress child holds two levels of pictures: id 3 gives the key "mask3", and an
            // entry 2 inside it gives "mask3_2". Other children use their own name as key.
            if (child->isName("progress")) {
                for (int32_t j = 0; j < child->nodeCount(); ++j) {
                    auto o = child->node(j);
                    const std::string id = text(*o, "id");
                    add("mask" + id, text(*o, "url"));
                    for (int32_t k = 0; k < o->nodeCount(); ++k) {
                        auto r = o->node(k);
                        add("mask" + id + "_" + text(*r, "id"), text(*r, "url"));
                    }
                }
            } else {
                add(child->name(), text(*child, "url"));
            }
        }
    } else {
        for (int32_t i = 0; i < element.attrCount(); ++i) {
            const std::string& name = element.attrName(i);
            if (name.find("path") != std::string::npos)
                add(name, element.attrValue(i).value_or(""));
        }
    }
    return out;
}

namespace {

// The progress element: the bonus it counts towards, its steps and texts.
void readProgress(BVMBuy& o, const BVData& e, const BVBankList::Log& log)
{
    // Replaces the id that common took from "id", so that the offer is known by its bonus.
    o.setId(number(e, "bonus_id", log));
    o.m_bonusId = o.id();
    // assemble recognises the progress offer by this type and attaches it to the points offers.
    o.m_type = 8;
    o.m_group = "progress";
    if (o.id() == 57)
        o.m_theme = "pill";
    // Being unavailable does not hide it: assemble lists the progress group without looking at
    // this flag.
    o.m_available = false;
    o.m_total = number(e, "total", log);
    o.m_current = number(e, "current", log);
    o.m_lifetime = number(e, "lifetime_left", log);
    if (auto info = e.node("info")) {
        o.m_title = decoded(*info, "title");
        o.m_description = decoded(*info, "desc");
    } else {
        // common may have set a title from the element itself; only the one inside info counts
        // here.
        o.m_title.clear();
    }
    o.m_steps = steps(e.node("steps"));
}

// An activity element: its progress and mask, its texts, its icons' and calls' addresses.
void readActivity(BVMBuy& o, const BVData& e, const BVBankListContext& context, const BVBankList::Log& log)
{
    o.setId(number(e, "activity_id", log));
    o.m_bonusId = o.id();
    o.m_type = 12;
    o.m_group = "activity";
    o.m_available = e.attrInt("active") == 1;
    o.m_total = number(e, "progress_total", log);
    o.m_current = number(e, "progress_current", log);
    if (auto mask = e.attrStr("progress_mask")) {
        size_t from = 0;
        // Splits at commas, so "1,0,1" gives the three entries 1, 0 and 1. For the last part comma
        // is npos, and the length is still large enough for substr to take the rest. A present but
        // empty mask gives one entry.
        while (true) {
            size_t comma = mask->find(',', from);
            o.m_mask.push_back(BVCommon::stringToInt(mask->substr(from, comma - from)));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
    }
    o.m_actionType = text(e, "action_type");
    o.m_url = text(e, "url");
    o.m_lifetime = number(e, "lifetime_left", log);
    o.m_title = decoded(e, "title");
    o.m_description = decoded(e, "desc");
    // Without a comment the label that common read from info stays.
    if (e.isAttr("comment"))
        o.m_progressLabel = decoded(e, "comment");
    if (auto icons = e.node("icons"))
        for (auto& [k, v] : BVBankList::addresses(*icons, context, true, log))
            o.m_icons.emplace(k, v);
    if (auto api = e.node("api"))
        for (auto& [k, v] : BVBankList::addresses(*api, context, false, log))
            o.m_api.emplace(k, v);
}

} // namespace

// Goes through the elements once and keeps their order within each group. A progress or activity
// element is finished early; the others are sorted by their group text, and an unknown one is
// logged and skipped. An empty root gives all the groups, each empty.
BVBankGroups BVBankList::read(const BVData& root, const BVBankListContext& context, const Log& log)
{
    BVBankGroups out;
    for (const auto& name : groupNames())
        out.groups.emplace_back(name, BVBankGroups::Group{});
    auto store = [&](const std::string& groupName, const std::string& key, const BVMBuyPtr& offer) {
        for (auto& [n, g] : out.groups)
            if (n == groupName) {
                for (const auto& [k, kept] : g)
                    if (k == key) {
                        // The first keeps its place; orders find offers by group and key.
                        say(log, "offer repeated in " + groupName + ": " + key);
                        return;
                    }
                g.emplace_back(key, offer);
            }
    };
    for (int32_t i = 0; i < root.nodeCount(); ++i) {
        auto e = root.node(i);
        auto o = std::make_shared<BVMBuy>();
        common(*o, *e, log);
        if (e->isName("progress")) {
            readProgress(*o, *e, log);
            if (out.group("progress") && !out.group("progress")->empty())
                say(log, "second progress element ignored");
            // The fixed key lets the group hold a single offer: the first progress element stays
            // and later ones are dropped by store.
            store("progress", "progress", o);
            continue;
        }
        if (e->isName("activity")) {
            readActivity(*o, *e, context, log);
            // Activities are keyed by their id, not by a product id.
            store("activity", std::to_string(o->id()), o);
            continue;
        }
        if (auto systems = e->node("systems"))
            for (int32_t s = 0; s < systems->nodeCount(); ++s) {
                auto sys = systems->node(s);
                o->m_systems.emplace_back(text(*sys, "id"), text(*sys, "bonus"));
            }
        // Stays "create" unless a system id contains one of the three store names in any letter
        // case; of several matches the last wins. Such a match makes points and status offers
        // unavailable below.
        o->m_defaultSystem = "create";
        for (const auto& [id, bonus] : o->m_systems) {
            const std::string l = lower(id);
            if (l.find("itunes") != std::string::npos || l.find("huawei") != std::string::npos ||
                l.find("google") != std::string::npos)
                o->m_defaultSystem = id;
        }
        // A copy, because the branches below overwrite m_group with the name of the group that
        // stores the offer.
        const std::string g = o->m_group;
        auto info = e->node("info");
        auto needInfo = [&] {
            if (!info)
                say(log, "offer " + o->m_productId + " of " + g + " has no info");
        };
        const bool payable = o->m_defaultSystem == "create" || o->m_defaultSystem == "multiple";
        if (o->m_productId.empty() && g != "free.video")
            say(log, "offer of " + g + " without product id");
        if (g == "free.timer") {
            needInfo();
            o->m_type = 1;
            o->m_group = "free";
            // Needs info, no waiting time and a balance under the limit: with next_buy 0 and
            // min_balance 100, a balance of 50 qualifies and 100 does not.
            o->m_available = info && info->attrInt("next_buy") == 0 && context.balance < info->attrLong("min_balance");
            store("free", o->m_productId, o);
        } else if (g == "free.registration") {
            o->m_type = 2;
            o->m_group = "free";
            o->m_available = true;
            store("free", o->m_productId, o);
        } else if (g == "free.personal") {
            o->m_type = 3;
            o->m_group = "free";
            o->m_available = false;
            store("free", o->m_productId, o);
        } else if (g == "free.video") {
            o->m_type = 11;
            o->m_group = "video";
            // Only marks the offer; assemble lists it even while no video is loaded.
            o->m_available = context.videoLoaded;
            store("video", o->m_productId, o);
        } else if (g == "free.progress") {
            needInfo();
            o->m_type = 10;
            o->m_group = "free";
            // Unlike the timer offer, this one counts as available when info is missing.
            o->m_available = !info || info->attrInt("next_buy") == 0;
            if (auto p = e->node("progress")) {
                o->m_order = p->attrInt("order");
                o->m_total = p->attrInt("total");
                o->m_current = p->attrInt("current");
                o->m_steps = steps(p->node("steps"));
            }
            store("free", o->m_productId, o);
        } else if (g == "social.rate") {
            o->m_type = 4;
            o->m_group = "social";
            o->m_available = true;
            // Set even when the offer itself is not stored. Without info it holds an empty text,
            // which still replaces the bank's earlier address.
            out.urlReview = info ? decoded(*info, "url") : std::string();
            // The offer appears from a launch count of 8 on, and only while no review mark is
            // saved.
            if (context.launchCount > 7 && !context.reviewSet)
                store("social", o->m_productId, o);
        } else if (g == "social.wall") {
            o->m_type = 5;
            o->m_group = "social";
            o->m_available = true;
            store("social", o->m_productId, o);
        } else if (g == "points") {
            o->m_type = 6;
            o->m_available = payable;
            store("points", o->m_productId, o);
        } else if (g == "status") {
            o->m_type = 7;
            o->m_available = payable;
            store("status", o->m_productId, o);
        } else if (g == "exchange") {
            o->m_type = 9;
            o->m_available = true;
            store("exchange", o->m_productId, o);
        } else {
            say(log, "offer of unknown group skipped: " + g);
        }
    }
    return out;
}

// Availability outranks amount: of an unavailable 500, an available 100 and an available 300, the
// last wins. On a tie the earlier offer stays, and an empty group gives null.
BVMBuyPtr BVBankList::best(const BVBankGroups::Group& group)
{
    BVMBuyPtr candidate;
    for (const auto& [key, offer] : group) {
        if (!candidate) {
            candidate = offer;
            continue;
        }
        if ((!candidate->m_available && offer->m_available) ||
            (candidate->m_available == offer->m_available && offer->m_amount > candidate->m_amount))
            candidate = offer;
    }
    return candidate;
}

std::vector<BVMBuyPtr> BVBankList::assemble(const BVBankGroups& groups)
{
    std::vector<BVMBuyPtr> list;
    // Stands in for a missing group, so the loops below need no null check.
    static const BVBankGroups::Group none;
    auto g = [&](const char* name) -> const BVBankGroups::Group& {
        auto found = groups.group(name);
        return found ? *found : none;
    };
    // Must be found before the points loop, which hands it to each available points offer; it
    // stays null when the answer had no progress element.
    BVMBuyPtr progress;
    for (const auto& [k, o] : g("progress")) {
        list.push_back(o);
        if (o->m_type == 8)
            progress = o;
    }
    for (const auto& [k, o] : g("activity"))
        list.push_back(o);
    // These groups show one offer each, and an empty group adds nothing.
    for (const char* name : {"free", "social"})
        if (auto b = best(g(name)))
            list.push_back(b);
    for (const auto& [k, o] : g("points"))
        if (o->m_available) {
            // Set on the shared offer, so the one found through the groups carries it too.
            o->m_progressModel = progress;
            list.push_back(o);
        }
    for (const auto& [k, o] : g("status"))
        if (o->m_available)
            list.push_back(o);
    // Listed whatever their availability, unlike the points and status offers above.
    for (const char* name : {"exchange", "video"})
        for (const auto& [k, o] : g(name))
            list.push_back(o);
    return list;
}

} // namespace BV::Modules::Bank
