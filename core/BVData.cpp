/*
 * Builds, searches, edits, copies and writes the XML tree. Dotted paths go through two walkers:
 * path readers use walk, which gives up at the first missing node, while writers use walkCreate,
 * which adds what is missing. Both hand back the node that holds the last part, and the caller
 * then searches that node's attributes or children. Attributes sit in one ordered list with a hash
 * index beside it on large nodes, so code that adds or removes entries must keep both in step.
 */
#include "core/BVData.h"
#include "core/BVDataInternal.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace BV::Common {

// ---- Number text

namespace {

// Protocol integers: plain decimal with "-", whatever the device's format.
template <class Int>
std::string decimal(Int v)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), end);
}

const std::string s_empty;

} // namespace

using DataDetail::kIndexFrom;
using DataDetail::newNode;

// ---- Construction and factories

BVData::BVData() : BVObject("BVData") {}

BVData::BVData(std::string name) : BVObject("BVData"), m_name(std::move(name)) {}

// Defined here because the header only declares AttrIndex, and destroying the unique_ptr that
// holds it needs the complete type.
BVData::~BVData() = default;

BVDataPtr BVData::bvData()
{
    return newNode();
}

BVDataPtr BVData::bvData(std::string name)
{
    return newNode(std::move(name));
}

BVDataPtr BVData::bvDataFromString(std::string_view data)
{
    auto d = newNode();
    return d->fromString(data) ? d : nullptr;
}

BVDataPtr BVData::bvDataFromString(const std::optional<std::string>& data)
{
    return data ? bvDataFromString(std::string_view(*data)) : nullptr;
}

BVDataPtr BVData::bvDataFromResource(const std::string& path)
{
    auto d = newNode();
    return d->fromResource(path) ? d : nullptr;
}

BVDataPtr BVData::bvDataFromWebResource(const std::optional<std::string>& path)
{
    auto d = newNode();
    return d->fromWebResource(path) ? d : nullptr;
}

// ---- Error elements

int32_t BVData::error() const
{
    if (m_name != "error")
        return 0;
    // An "id" that has a value wins even when it is 0: id="0" code="5" reads as no error.
    return isAttr("id") ? attrInt("id") : attrInt("code");
}

// ---- Paths

const BVData* BVData::childFind(std::string_view name) const
{
    // With several children of one name the first in order wins; later ones are reached by
    // position.
    for (const auto& n : m_nodes)
        if (n->m_name == name)
            return n.get();
    return nullptr;
}

BVData* BVData::childGetOrAdd(std::string_view name)
{
    if (auto* found = childFind(name))
        return const_cast<BVData*>(found);
    // The raw pointer stays good when m_nodes grows, since the vector moves shared pointers and
    // not the nodes.
    return m_nodes.emplace_back(newNode(std::string(name))).get();
}

const BVData* BVData::walk(std::string_view path, std::string_view& leaf) const
{
    // For "user.place.bet" the loop steps to child "user", then to its child "place", and stops
    // with leaf "bet". A path without a dot stays on this node. When a step fails leaf is not set,
    // so callers test the result first.
    const BVData* at = this;
    size_t dot;
    while ((dot = path.find('.')) != std::string_view::npos) {
        at = at->childFind(path.substr(0, dot));
        if (!at)
            return nullptr;
        path.remove_prefix(dot + 1);
    }
    leaf = path;
    return at;
}

// Never returns null, but nodes made on the way stay in the tree even if the caller then changes
// nothing.
BVData* BVData::walkCreate(std::string_view path, std::string_view& leaf)
{
    BVData* at = this;
    size_t dot;
    while ((dot = path.find('.')) != std::string_view::npos) {
        at = at->childGetOrAdd(path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    leaf = path;
    return at;
}

// ---- Attributes

const BVData::Attr* BVData::attrFind(std::string_view name) const
{
    // Small nodes have no index and are searched in order. Once there is one it must cover each
    // attribute, because a miss in it is final.
    if (m_attrIndex) {
        auto it = m_attrIndex->map.find(name);
        return it == m_attrIndex->map.end() ? nullptr : &m_attrs[it->second];
    }
    for (const auto& a : m_attrs)
        if (a.name == name)
            return &a;
    return nullptr;
}

void BVData::attrAppend(std::string_view name, const std::optional<std::string>& value)
{
    // Built in place: the strings are written once, not moved through temporaries.
    Attr& a = m_attrs.emplace_back();
    // If copying a string throws, the half-made attribute is taken out again, so the list and the
    // index still agree.
    try {
        a.name.assign(name);
        a.value = value;
    } catch (...) {
        m_attrs.pop_back();
        throw;
    }
    attrIndexAdd();
}

void BVData::attrAppend(std::string_view name, std::string_view value)
{
    Attr& a = m_attrs.emplace_back();
    try {
        a.name.assign(name);
        a.value.emplace(value);
    } catch (...) {
        m_attrs.pop_back();
        throw;
    }
    attrIndexAdd();
}

void BVData::attrIndexAdd()
{
    if (m_attrIndex)
        m_attrIndex->map.emplace(m_attrs.back().name, static_cast<uint32_t>(m_attrs.size() - 1));
    else if (m_attrs.size() > kIndexFrom)
        attrIndexRebuild();
}

void BVData::attrIndexRebuild()
{
    // Drops the index when the count is down to kIndexFrom or less, so attrFind goes back to the
    // linear search.
    if (m_attrs.size() <= kIndexFrom) {
        m_attrIndex.reset();
        return;
    }
    if (!m_attrIndex)
        m_attrIndex = std::make_unique<AttrIndex>();
    m_attrIndex->map.clear();
    m_attrIndex->map.reserve(m_attrs.size());
    for (uint32_t i = 0; i < m_attrs.size(); ++i)
        m_attrIndex->map.emplace(m_attrs[i].name, i);
}

const BVData::Attr* BVData::attrAt(std::string_view path) const
{
    std::string_view leaf;
    const BVData* at = walk(path, leaf);
    return at ? at->attrFind(leaf) : nullptr;
}

bool BVData::isAttr(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a && a->value;
}

std::optional<std::string> BVData::attrStr(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a ? a->value : std::nullopt;
}

int32_t BVData::attrInt(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a && a->value ? BVCommon::stringToInt(*a->value) : 0;
}

int64_t BVData::attrLong(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a && a->value ? BVCommon::stringToLong(*a->value) : 0;
}

double BVData::attrDouble(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a && a->value ? BVCommon::stringToDouble(*a->value) : 0;
}

bool BVData::attrBool(std::string_view path) const
{
    const Attr* a = attrAt(path);
    return a && a->value && BVCommon::stringToBool(*a->value);
}

const std::string& BVData::attrName(int32_t i) const
{
    return i >= 0 && i < attrCount() ? m_attrs[i].name : s_empty;
}

std::optional<std::string> BVData::attrValue(int32_t i) const
{
    return i >= 0 && i < attrCount() ? m_attrs[i].value : std::nullopt;
}

void BVData::attrAddStr(std::string_view path, const std::optional<std::string>& data)
{
    std::string_view leaf;
    BVData* at = walkCreate(path, leaf);
    // Replacing keeps the attribute's place in the order; a new name goes last. A null value is
    // stored too: the name then reads as absent but still counts in attrCount.
    if (Attr* a = at->attrFind(leaf))
        a->value = data;
    else
        at->attrAppend(leaf, data);
}

void BVData::attrAddInt(std::string_view path, int32_t data)
{
    attrAddStr(path, decimal(data));
}

void BVData::attrAddLong(std::string_view path, int64_t data)
{
    attrAddStr(path, decimal(data));
}

void BVData::attrAddBool(std::string_view path, bool data, bool useTruFalse)
{
    attrAddStr(path, std::string(useTruFalse ? (data ? "true" : "false") : (data ? "1" : "0")));
}

bool BVData::attrSet(std::string_view path, const std::optional<std::string>& data)
{
    if (!data) {
        logErr("attrSet '" + std::string(path) + "' refused: null value");
        return false;
    }
    std::string_view leaf;
    BVData* at = walkCreate(path, leaf);
    // Only an attribute already in the list is changed, even one whose value is none. When the
    // name is not found, nodes created for the path remain.
    Attr* a = at->attrFind(leaf);
    if (!a)
        return false;
    a->value = data;
    return true;
}

bool BVData::attrDel(std::string_view path)
{
    std::string_view leaf;
    BVData* at = walkCreate(path, leaf);
    const Attr* a = at->attrFind(leaf);
    if (!a)
        return false;
    at->m_attrs.erase(at->m_attrs.begin() + (a - at->m_attrs.data()));
    // Erasing shifts each later attribute down by one, so the stored positions are stale and the
    // whole index is rebuilt.
    if (at->m_attrIndex)
        at->attrIndexRebuild();
    return true;
}

// ---- Nodes

BVDataPtr BVData::node(int32_t i) const
{
    return i >= 0 && i < nodeCount() ? m_nodes[i] : nullptr;
}

BVDataPtr BVData::node(std::string_view path) const
{
    std::string_view leaf;
    const BVData* at = walk(path, leaf);
    if (!at)
        return nullptr;
    for (const auto& n : at->m_nodes)
        if (n->m_name == leaf)
            return n;
    return nullptr;
}

int32_t BVData::nodeIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->m_name == name)
            return static_cast<int32_t>(i);
    return -1;
}

BVDataPtr BVData::nodeAdd(const BVDataPtr& node)
{
    // A null child or a node inside itself would break every later walk and write.
    if (!node || node.get() == this) {
        logErr(node ? "nodeAdd refused: a node cannot hold itself" : "nodeAdd refused: null node");
        return nullptr;
    }
    m_nodes.push_back(node);
    return node;
}

BVDataPtr BVData::nodeAdd(std::string_view path)
{
    // A plain name that already exists gives null, while a dotted path to an existing node gives
    // that node back. Callers that need the node in both cases must handle the null.
    if (path.find('.') == std::string_view::npos) {
        if (childFind(path))
            return nullptr;
        return m_nodes.emplace_back(newNode(std::string(path)));
    }
    std::string_view leaf;
    BVData* at = walkCreate(path, leaf);
    for (const auto& n : at->m_nodes)
        if (n->m_name == leaf)
            return n;
    return at->m_nodes.emplace_back(newNode(std::string(leaf)));
}

BVDataPtr BVData::nodeAdd(const BVDataPtr& node, std::string_view path)
{
    std::string_view leaf;
    // The path names the parent: with "user.place" the node goes under "place", which is created
    // if missing. leaf is filled by walkCreate before childGetOrAdd receives it, an order the
    // language guarantees since C++17.
    BVData* at = walkCreate(path, leaf)->childGetOrAdd(leaf);
    return at->nodeAdd(node);
}

void BVData::nodeDel(std::string_view name)
{
    // Only a direct child is removed, and just the first of that name; a dot in the name is not
    // taken as a path.
    int32_t i = nodeIndex(name);
    if (i >= 0)
        m_nodes.erase(m_nodes.begin() + i);
}

// ---- Copies

BVDataPtr BVData::clone(const std::string& name) const
{
    auto copy = newNode(name);
    copy->m_nodes.reserve(m_nodes.size());
    // Each child is cloned in turn, so the copy shares no node with the original; a child held
    // twice becomes two separate nodes.
    for (const auto& n : m_nodes)
        copy->m_nodes.push_back(n->clone());
    // Stored names hold no "." (adding walks the path), so copying them as they are is what
    // adding them again one by one would give.
    copy->m_attrs = m_attrs;
    copy->attrIndexRebuild();
    return copy;
}

// ---- Text form

namespace {

// Characters that must not appear raw: in attribute values also the blanks that a reader
// would normalise to spaces, in texts the carriage return a reader would turn into a newline.
constexpr std::array<const char*, 256> escapeTable(bool attribute)
{
    std::array<const char*, 256> t{};
    t['&'] = "&amp;";
    t['<'] = "&lt;";
    t['>'] = "&gt;";
    t['"'] = "&quot;";
    t['\''] = "&apos;";
    t['\r'] = "&#13;";
    if (attribute) {
        t['\n'] = "&#10;";
        t['\t'] = "&#9;";
    }
    return t;
}
constexpr auto s_escapeAttr = escapeTable(true);
constexpr auto s_escapeText = escapeTable(false);

void appendEscaped(std::string& out, std::string_view s, const std::array<const char*, 256>& table)
{
    // run marks the start of text not yet written. For "a<b" the hit at 1 writes "a" and "&lt;"
    // and sets run to 2; the final append writes "b".
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char* esc = table[static_cast<unsigned char>(s[i])];
        if (!esc)
            continue;
        out.append(s.data() + run, i - run);
        out.append(esc);
        run = i + 1;
    }
    out.append(s.data() + run, s.size() - run);
}

} // namespace

void BVData::write(std::string& out, bool pretty) const
{
    out += '<';
    out += m_name;
    for (const auto& a : m_attrs) {
        out += ' ';
        out += a.name;
        out += "=\"";
        // A missing value is written as an empty one, so the text form does not tell the two
        // apart.
        if (a.value)
            appendEscaped(out, *a.value, s_escapeAttr);
        out += '"';
    }
    bool hasText = m_data && !m_data->empty();
    if (m_nodes.empty() && !hasText) {
        out += "/>";
        return;
    }
    out += '>';
    if (hasText)
        appendEscaped(out, *m_data, s_escapeText);
    for (const auto& n : m_nodes) {
        if (pretty)
            out += "\n  ";
        // Only the first level gets line breaks: each child is written compact, and the closing
        // tag follows the last child directly.
        n->write(out, false);
    }
    out += "</";
    out += m_name;
    out += '>';
}

std::string BVData::toString() const
{
    std::string out;
    out.reserve(128);
    write(out, false);
    return out;
}

std::string BVData::toPrettyString() const
{
    std::string out;
    out.reserve(128);
    write(out, true);
    return out;
}

std::vector<uint8_t> BVData::toBytes() const
{
    std::string s = toString();
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace BV::Common
