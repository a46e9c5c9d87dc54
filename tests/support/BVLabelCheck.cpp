#include "tests/support/BVLabelCheck.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace BV::Test {

using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVRect;
using Kind = BVLabelViolation::Kind;

namespace {

constexpr float kSlackPx = 0.5f;

// Texts no screen means: the stand-ins of a template or of a missing text.
const std::set<std::string> kPlaceholders = {"qq", "Nick", "titleTop", "Title", "Desc", "Logon via ..."};
// Words that are right once on a screen and a stand-in when several labels read them.
const std::set<std::string> kRepeatedPlaceholders = {"Error", "Profile"};

std::string lower(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const BVRect& outer, const BVRect& inner)
{
    return inner.x >= outer.x - kSlackPx && inner.y >= outer.y - kSlackPx &&
           inner.x + inner.width <= outer.x + outer.width + kSlackPx &&
           inner.y + inner.height <= outer.y + outer.height + kSlackPx;
}

bool overlaps(const BVRect& a, const BVRect& b)
{
    return std::fmin(a.x + a.width, b.x + b.width) > std::fmax(a.x, b.x) &&
           std::fmin(a.y + a.height, b.y + b.height) > std::fmax(a.y, b.y);
}

bool digitsOnly(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The press target a label captions: the nearest active one above it (or on its node).
std::shared_ptr<Platform::BVSelectable> targetOf(const BVNode& n)
{
    for (auto p = std::const_pointer_cast<BVNode>(n.shared_from_this()); p; p = p->parent())
        if (auto t = p->component<Platform::BVSelectable>(); t && t->isActiveAndEnabled())
            return t;
    return nullptr;
}

bool named(const BVNode& n, std::initializer_list<const char*> words)
{
    const std::string name = lower(n.name());
    for (const char* w : words)
        if (name.find(w) != std::string::npos)
            return true;
    return false;
}

// A screen's, a panel's or a column's title by its node's name ("Title", "m_title",
// "HeaderLabel", "caption"); an optional second caption ("CaptionAdd") is not one.
bool isTitle(const BVNode& n)
{
    std::string name = lower(n.name());
    if (name.starts_with("m_"))
        name = name.substr(2);
    if (name.ends_with("label"))
        name.resize(name.size() - 5);
    return name == "title" || name == "caption" || name == "header";
}

// A tab: the target's node or one of its parents up to three levels says so.
bool isTab(const BVNode& target)
{
    int depth = 0;
    for (auto p = std::const_pointer_cast<BVNode>(target.shared_from_this()); p && depth < 3; p = p->parent(), ++depth)
        if (named(*p, {"tab"}))
            return true;
    return false;
}

// The words next to a label (its parent's other labels), to tell which row or panel it is.
std::string besideOf(const BVNode& n)
{
    auto parent = n.parent();
    if (!parent)
        return {};
    std::string out;
    for (const auto& l : parent->componentsInChildren<BVLabel>(false))
        if (!l->text().empty() && out.size() < 80)
            out += (out.empty() ? " (beside \"" : "\", \"") + l->text().substr(0, 30);
    return out.empty() ? out : out + "\")";
}

struct Shown {
    const BVNode* node = nullptr;
    std::shared_ptr<BVLabel> label;
    std::shared_ptr<Platform::BVSelectable> target;
    BVRect rect;   // device pixels
    bool masked = false;
};

} // namespace

bool BVLabelCheck::looksLikeKey(const std::string& text)
{
    // A group and a name, each a word of the key alphabet; a version ("v.1.2") or a number is not one.
    static const std::regex re(R"([a-z][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)+)");
    return std::regex_match(text, re);
}

std::vector<BVLabelViolation> BVLabelCheck::check(const Platform::BVNodePtr& top) const
{
    std::vector<BVLabelViolation> out;
    if (!top)
        return out;
    const float s = m_device.scale;
    auto toDevice = [s](const BVRect& r) { return BVRect{r.x * s, r.y * s, r.width * s, r.height * s}; };

    std::vector<Shown> shown;
    top->visit(false, [&](const BVNode& n) {
        auto label = n.component<BVLabel>();
        if (!label || !label->isActiveAndEnabled() || label->culled() || label->effectiveAlpha() <= 0.0f)
            return true;
        Shown v{&n, label, targetOf(n), toDevice(n.worldRect()), false};
        for (auto p = n.parent(); p; p = p->parent())
            if (auto m = p->component<Platform::BVRectMask>()) {
                if (!overlaps(v.rect, toDevice(m->clipRect())))
                    return true; // scrolled out of sight
                v.masked = true;
                break;
            }
        shown.push_back(std::move(v));
        return true;
    });

    auto add = [&out](Kind k, const BVNode& n, std::string detail) { out.push_back({k, n.path(), std::move(detail)}); };
    std::map<std::string, int32_t> repeats;
    for (const auto& v : shown)
        if (kRepeatedPlaceholders.count(v.label->text()))
            ++repeats[v.label->text()];
    // Targets with a caption that says something: an empty second label on them is not a blank,
    // and a number beside other words is a value (a table's bet), not a caption.
    std::map<const Platform::BVSelectable*, int32_t> captioned;
    for (const auto& v : shown)
        if (v.target && !v.label->text().empty())
            ++captioned[v.target.get()];

    for (const auto& v : shown) {
        const std::string& text = v.label->text();
        if (text.empty()) {
            if (v.target && !captioned.count(v.target.get()))
                add(Kind::Empty, *v.node, "a press target with no caption");
            else if (!v.target && isTitle(*v.node))
                add(Kind::Empty, *v.node, "a title with no words" + besideOf(*v.node));
            continue;
        }
        if (looksLikeKey(text))
            add(Kind::ShowsKey, *v.node, "\"" + text + "\"");
        else if (kPlaceholders.count(text) || (kRepeatedPlaceholders.count(text) && repeats[text] > 1))
            add(Kind::Placeholder, *v.node, "\"" + text + "\"");
        else if (v.target && digitsOnly(text) && captioned[v.target.get()] == 1 &&
                 (dynamic_cast<Platform::BVButton*>(v.target.get()) || isTab(*v.target->node())))
            add(Kind::Placeholder, *v.node, "\"" + text + "\" as a caption");
        // A mask cuts what it means to (a list scrolled part way); the safe area does not.
        if (!v.masked && !contains(m_device.safeArea, v.rect))
            add(Kind::Cut, *v.node, "runs past the safe area: \"" + text.substr(0, 40) + "\"");
    }

    // The fit and the contrast as the geometry checker measures them.
    BVGeometryCheck geometry(m_device);
    geometry.setBackdrop(m_backdrop);
    for (const auto& g : geometry.check(top)) {
        if (g.kind == BVGeometryViolation::Kind::TextDoesNotFit)
            out.push_back({Kind::Cut, g.path, g.detail});
        else if (g.kind == BVGeometryViolation::Kind::LowContrast)
            out.push_back({Kind::LowContrast, g.path, g.detail});
    }
    return out;
}

const char* BVLabelCheck::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Empty: return "empty";
    case Kind::ShowsKey: return "shows-key";
    case Kind::Placeholder: return "placeholder";
    case Kind::Cut: return "cut";
    case Kind::LowContrast: return "low-contrast";
    }
    return "?";
}

std::string BVLabelCheck::describe(const std::vector<BVLabelViolation>& violations)
{
    return describeViolations(violations, &kindName);
}

} // namespace BV::Test
