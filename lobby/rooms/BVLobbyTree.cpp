/*
 * Turns a document of "space" elements into the lobby's tree of categories and rooms, then hangs
 * the other applications under it. The document is first narrowed by device and by edition, each
 * step with a fallback, and the result is walked once in document order. A node is attached by
 * looking up its parent in the tree built so far, so a parent has to precede its children and the
 * root has to precede them all. The walk also leaves notes in members (slot content, the "other"
 * point, the instant tunnel) that the later steps depend on.
 */
#include "lobby/rooms/BVLobbyTree.h"

#include "core/BVText.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVTableText.h"

#include <map>
#include <vector>

namespace BV::Lobby {

using Common::BVData;
using Common::BVDataPtr;
using Models::BVMCategory;
using Models::BVMCategoryPtr;
using Models::BVMRoom;

namespace {

// Exact, case-sensitive match: "True" counts as false, and so does a missing attribute, which the
// caller reads as "".
bool flag(const std::string& v)
{
    return v == "1" || v == "true" || v == "yes";
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The search resumes after the inserted name, so a name that itself contains the key cannot make
// the loop endless.
std::string replaceName(std::string pattern, const std::string& name)
{
    static const std::string key = "${name}";
    for (size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + name.size()))
        pattern.replace(at, key.size(), name);
    return pattern;
}

// For a "space" element the name is its absl and the key the last component of its virt; for an
// application they are its url and its group.
BVMCategoryPtr category(const std::string& name, const std::string& type, std::optional<std::string> icon, bool mask,
                        const std::string& title, const std::string& key)
{
    auto c = std::make_shared<BVMCategory>(name);
    c->m_type = type;
    c->m_icon = std::move(icon);
    c->m_mask = mask;
    c->m_title = title;
    c->m_path = key;
    return c;
}

} // namespace

BVLobbyTree::BVLobbyTree(BVLobbyTreeSettings settings) : BVObject("BVLobbyTree"), m_settings(std::move(settings)) {}

// A document without a branch for the device is used whole, as if it were that branch.
BVDataPtr BVLobbyTree::deviceNode(const BVDataPtr& doc, bool phone)
{
    if (!doc)
        return nullptr;
    auto device = doc->node(phone ? "phone" : "pad");
    return device ? device : doc;
}

// An edition without a node of its own shares "universal"; the result is null when that is absent
// too.
BVDataPtr BVLobbyTree::editionNode(const BVDataPtr& device, const std::string& targetName)
{
    if (!device)
        return nullptr;
    auto own = targetName.empty() ? nullptr : device->node(targetName);
    return own ? own : device->node("universal");
}

// A full file name passes unchanged; otherwise the orientation picks the ending, so "a/b" becomes
// "a/bv.png" in landscape and "a/bh.png" in portrait.
std::string BVLobbyTree::icon(const std::string& attr) const
{
    if (contains(attr, ".png"))
        return attr;
    return attr + (m_settings.landscape ? "v.png" : "h.png");
}

// State from an earlier build is cleared first, so the tree can be rebuilt. Without a root the
// applications are skipped, as they attach to it.
void BVLobbyTree::build(const BVDataPtr& edition, const BVDataPtr& apps)
{
    m_root = nullptr;
    m_cat = nullptr;
    m_otherPoint = nullptr;
    m_balanceDetour = false;
    m_slot = contains(m_settings.targetName, "slot");
    if (edition)
        for (int32_t i = 0; i < edition->nodeCount(); ++i)
            if (auto e = edition->node(i); e && e->isName("space"))
                space(e);
    if (m_root)
        otherApplications(apps);
}

// For "root.a.b" only "a" is looked up, giving the parent of "b"; for "root.a" the loop does not
// run and the root is returned. An unknown step ends the walk with null, and the caller then drops
// the node.
BVMCategoryPtr BVLobbyTree::parentOf(const std::vector<std::string>& parts) const
{
    BVMCategoryPtr at = m_root;
    // The first component names the root, the last the node itself.
    for (size_t i = 1; i + 1 < parts.size() && at; ++i)
        at = at->subcategoryFind(parts[i]);
    return at;
}

void BVLobbyTree::space(const BVDataPtr& e)
{
    auto read = [&](const char* name) { return e->attrStr(name).value_or(""); };
    const std::string virt = read("virt"), absl = read("absl"), type = read("type"), title = read("title");
    const std::string iconPath = icon(read("icon")), quick = read("quick");
    const bool mask = flag(read("mask"));
    if (flag(read("test")))
        return;
    // Noted before the checks on root and parent, so even an element that gets no place in the
    // tree marks the lobby as having slots.
    if (contains(absl, "slot"))
        m_slot = true;

    // Only the first house becomes the root; elements ahead of it are dropped below.
    if (type == "house" && !m_root) {
        auto parts = Models::TableText::split(virt, '.');
        m_root = category(absl, type, iconPath, false, title, parts.back());
        return;
    }
    if (!m_root || type == "table")
        return;

    auto parts = Models::TableText::split(virt, '.');
    const std::string key = parts.back();
    auto parent = parentOf(parts);
    if (!parent)
        return;

    auto makeRoom = [&] {
        auto room = std::make_shared<BVMRoom>(absl);
        room->m_type = type;
        room->m_icon = iconPath;
        room->m_mask = mask;
        room->m_mask2 = title == "-";
        return room;
    };

    // The "other" point is remembered only if the parent accepted it, so that the applications
    // reuse it instead of adding a second one.
    if (type == "point") {
        auto c = category(absl, type, iconPath, mask, title, key);
        if (parent->subcategoryAdd(c) && absl == "other")
            m_otherPoint = c;
    } else if (type == "instant_tunnel") {
        // The tunnel never enters the tree: it is either kept aside in m_cat or, with the balance
        // under the limit, replaced by the detour flag.
        if (m_settings.balance < kInstantTunnelBalance)
            m_balanceDetour = true;
        else
            m_cat = category(absl, type, iconPath, mask, title, key);
    } else if (type == "quick") {
        // The last component carries the quick key after a plus: "root.a.b+c" gives "b+c" and then
        // "c". Without a plus the element is ignored.
        auto plus = Models::TableText::split(key, '+');
        if (plus.size() < 2)
            return;
        parent->quickAdd(makeRoom(), plus[1]);
    } else if (type == "room" || type == "tunnel_room" || type == "chat" || type == "contact") {
        auto room = makeRoom();
        // A value without a slash is not treated as a list, and m_quicks stays as the room was
        // created.
        if (contains(quick, "/"))
            room->m_quicks = Models::TableText::split(quick, '/');
        parent->roomAdd(room);
    } else if (contains(type, "script")) {
        if (m_settings.web)
            parent->subcategoryAdd(category(absl, type, iconPath, mask, title, key));
    } else {
        parent->subcategoryAdd(category(absl, type, iconPath, mask, title, key));
    }
}

std::string BVLobbyTree::otherIcon() const
{
    if (contains(m_settings.targetName, "slot"))
        return "icon/icons_with_frame_web/icon_more_games.png";
    if (m_settings.web)
        return "icon/game/icon_desktop.png";
    return m_settings.phone ? "icon/game/icon_phone.png" : "icon/game/icon_tablet.png";
}

// Needs the finished walk, since m_slot and m_otherPoint are settled only then.
void BVLobbyTree::otherApplications(const BVDataPtr& apps)
{
    if (contains(m_settings.targetName, "club") && m_slot)
        return;
    if (!apps)
        return;
    const std::string appIcon = apps->attrStr("app_icon").value_or("");
    const std::string categoryIcon = apps->attrStr("category_icon").value_or("");

    if (m_otherPoint)
        m_otherPoint->m_icon = otherIcon();
    else
        m_root->subcategoryAdd(category("other", "point", otherIcon(), false, "flash", "other"));
    auto other = m_root->subcategoryFind("other");

    struct App {
        std::string group, category, url;
        bool hasCategory;
    };
    std::vector<App> list;
    // The map sorts by name, so this list keeps the order in which the categories first appear.
    std::vector<std::string> categoryOrder;
    std::map<std::string, std::vector<std::string>> groups;
    for (int32_t i = 0; i < apps->nodeCount(); ++i) {
        auto a = apps->node(i);
        if (!a || !a->isName("app"))
            continue;
        App app{a->attrStr("group").value_or(""), a->attrStr("category").value_or(""), a->attrStr("url").value_or(""),
                a->isAttr("category")};
        // Skipped before the grouping, so the running application does not count: a category
        // holding it and one more has a size of 1.
        if (app.group == m_settings.targetName)
            continue;
        if (!app.category.empty()) {
            if (!groups.count(app.category))
                categoryOrder.push_back(app.category);
            groups[app.category].push_back(app.group);
        }
        list.push_back(std::move(app));
    }
    // The fallback is empty, so an application with no localized name, or a single character for
    // one, is not shown.
    auto named = [&](const App& app) {
        return Common::BVText::utf16Length(localizable("enter.project_" + app.group, "")) > 1;
    };
    auto appCategory = [&](const App& app) {
        return category(app.url, "other", replaceName(appIcon, app.group), false, app.group, app.group);
    };
    // The count check comes before the indexing, which would otherwise insert an empty group.
    auto groupCount = [&](const std::string& c) { return c.empty() || !groups.count(c) ? 0 : groups[c].size(); };

    // Applications without a category, or alone in theirs, go straight under "other", sparing the
    // user a level with one entry.
    for (const auto& app : list)
        if ((!app.hasCategory || Common::BVText::utf16Length(app.category) <= 1 || groupCount(app.category) == 1) &&
            named(app) && other)
            other->subcategoryAdd(appCategory(app));
    // These categories must exist before the next loop, which finds each application's holder
    // among them.
    for (const auto& c : categoryOrder)
        if (groupCount(c) > 1 && other)
            other->subcategoryAdd(category(c, "pointOther", replaceName(categoryIcon, c), false, c, c));
    for (const auto& app : list)
        if (groupCount(app.category) > 1 && named(app) && other)
            if (auto holder = other->subcategoryFind(app.category))
                holder->subcategoryAdd(appCategory(app));
}

// The order is the priority: a tunnel beats the greeting, and the greeting beats the update offer.
// A first launch with a balance exactly at the limit gets no greeting and falls through to the
// version check.
BVLobbyTree::FirstStart BVLobbyTree::firstStart(bool hasInstantTunnel, int32_t launchCount, int64_t balance,
                                                bool versionUpToDate)
{
    if (hasInstantTunnel)
        return FirstStart::game;
    if (launchCount <= 1 && balance < kHelloBalance)
        return FirstStart::hello;
    return versionUpToDate ? FirstStart::none : FirstStart::updateOffer;
}

} // namespace BV::Lobby
