#pragma once
// BVData: the XML data tree that carries every server message, configuration document and
// XML resource: an element name, an optional text, attributes in insertion order and an
// ordered list of children, with typed accessors over dotted paths ("user.place.bet").
//
// Readers never fail: whatever is missing reads as none, 0 or false. The text form is compact
// XML; values and texts are escaped on writing, so outside text cannot change a message.
// Reading is strict (a malformed document is refused and logged) and bounded in depth.
// Nodes are held by std::shared_ptr; a child may be shared by two parents (use clone() for an
// independent copy). Main thread of one client; a tree is not safe to share across threads.

#include "core/BVObject.h"

#include <boost/container/small_vector.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Common {

class BVData;
using BVDataPtr = std::shared_ptr<BVData>;

class BVData : public BVObject {
public:
    static constexpr const char* eventFromHttp = "/event/bvdata/load/http";
    // Deepest element nesting a document may have (dotted attribute names count as levels).
    static constexpr int32_t kMaxDepth = 256;

    BVData();
    explicit BVData(std::string name);
    ~BVData() override;

    // ---- Construction and factories
    static BVDataPtr bvData();
    static BVDataPtr bvData(std::string name);
    static BVDataPtr bvDataFromString(std::string_view data);
    static BVDataPtr bvDataFromString(const std::optional<std::string>& data);
    static BVDataPtr bvDataFromString(const std::string& data) { return bvDataFromString(std::string_view(data)); }
    static BVDataPtr bvDataFromString(const char* data) { return bvDataFromString(std::string_view(data ? data : "")); }
    static BVDataPtr bvDataFromResource(const std::string& path);
    static BVDataPtr bvDataFromWebResource(const std::optional<std::string>& path);

    // ---- Name and text
    const std::string& name() const { return m_name; }
    void nameSet(std::string name) { m_name = std::move(name); }
    const std::optional<std::string>& data() const { return m_data; }
    void dataSet(std::optional<std::string> data) { m_data = std::move(data); }
    bool isName(std::string_view name) const { return m_name == name; }

    // ---- Error elements: "error" nodes carry the code in "id", else in "code"
    int32_t error() const;
    bool isError() const { return error() != 0; }

    // ---- Attribute readers (dotted paths; absent reads as none, 0 or false)
    bool isAttr(std::string_view path) const;
    std::optional<std::string> attrStr(std::string_view path) const;
    std::optional<std::string> attr(std::string_view path) const { return attrStr(path); }
    int32_t attrInt(std::string_view path) const;
    int64_t attrLong(std::string_view path) const;
    double attrDouble(std::string_view path) const;
    bool attrBool(std::string_view path) const;

    // ---- Attributes by position (insertion order); an index out of range reads as empty
    int32_t attrCount() const { return static_cast<int32_t>(m_attrs.size()); }
    const std::string& attrName(int32_t i) const;
    const std::string& attr(int32_t i) const { return attrName(i); }
    std::optional<std::string> attrValue(int32_t i) const;

    // ---- Attribute writers (missing nodes on the path are created as new last children)
    void attrAddStr(std::string_view path, const std::optional<std::string>& data);
    void attrAddInt(std::string_view path, int32_t data);
    void attrAddLong(std::string_view path, int64_t data);
    void attrAddBool(std::string_view path, bool data, bool useTruFalse);
    void attrAdd(std::string_view path, const std::optional<std::string>& data) { attrAddStr(path, data); }
    void attrAdd(std::string_view path, const char* data)
    {
        attrAddStr(path, data ? std::optional<std::string>(data) : std::nullopt);
    }
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    void attrAdd(std::string_view path, T data) { attrAddStr(path, std::to_string(data)); }
    // Booleans go through attrAddBool; floating-point values are formatted by the caller.
    void attrAdd(std::string_view path, bool data) = delete;
    void attrAdd(std::string_view path, double data) = delete;
    bool attrSet(std::string_view path, const std::optional<std::string>& data);
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    bool attrSet(std::string_view path, T data) { return attrSet(path, std::optional<std::string>(std::to_string(data))); }
    bool attrDel(std::string_view path);

    // ---- Nodes
    BVDataPtr node(int32_t i) const;
    BVDataPtr node(std::string_view path) const;
    bool isNode(std::string_view path) const { return node(path) != nullptr; }
    int32_t nodeIndex(std::string_view name) const;
    int32_t nodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
    BVDataPtr nodeAdd(const BVDataPtr& node);
    BVDataPtr nodeAdd(std::string_view path);
    BVDataPtr nodeAdd(const BVDataPtr& node, std::string_view path);
    void nodeDel(std::string_view name);

    // ---- Copies (children and attributes, not the text)
    BVDataPtr clone(const std::string& name) const;
    BVDataPtr clone() const { return clone(m_name); }

    // ---- Text form
    std::string toString() const;
    std::string toPrettyString() const;
    std::vector<uint8_t> toBytes() const;

    // ---- Reading
    bool fromString(std::string_view data);
    bool fromString(const std::optional<std::string>& data) { return data && fromString(std::string_view(*data)); }
    bool fromString(const std::string& data) { return fromString(std::string_view(data)); }
    bool fromString(const char* data) { return data && fromString(std::string_view(data)); }
    bool fromResource(const std::string& path);
    bool fromWebResource(const std::optional<std::string>& pth);
    bool fromWebResource(const std::optional<std::string>& path, const BVCallbackPtr& cb);

    // Fetches `path` by HTTP GET and reads the body; reports through m_cb when done.
    void WaitForRequest(const std::string& path);
    // The HTTP GET behind WaitForRequest, installed per engine thread by the layer that owns
    // HTTP; it calls `done` once, on that thread. Without one every fetch fails as a transport
    // error.
    using HttpGet = std::function<void(const std::string& url, std::function<void(bool ok, std::string body)> done)>;
    static void httpGetSet(HttpGet get);

    // The completion handler of a web-resource load: called once, then cleared.
    BVCallbackPtr m_cb;

private:
    friend struct BVDataReader;
    struct Attr {
        std::string name;
        std::optional<std::string> value; // none: the name is kept in the order but reads as absent
    };
    struct AttrIndex;

    const Attr* attrFind(std::string_view name) const;
    Attr* attrFind(std::string_view name) { return const_cast<Attr*>(std::as_const(*this).attrFind(name)); }
    void attrAppend(std::string_view name, const std::optional<std::string>& value);
    void attrAppend(std::string_view name, std::string_view value);
    void attrIndexAdd(); // after an append: the index follows once a node holds many
    void attrIndexRebuild();
    const BVData* childFind(std::string_view name) const;
    BVData* childGetOrAdd(std::string_view name);
    // The node holding the last part of `path` (leaf gets that part), or null when missing.
    const BVData* walk(std::string_view path, std::string_view& leaf) const;
    BVData* walkCreate(std::string_view path, std::string_view& leaf);
    const Attr* attrAt(std::string_view path) const;
    void write(std::string& out, bool pretty) const;
    void loadDone(bool ok);
    void requestDone(const std::string& url, bool ok, const std::string& body);

    std::string m_name;
    std::optional<std::string> m_data;
    // Most elements of a message have one child and a couple of attributes: those live in the
    // node itself rather than in blocks of their own.
    boost::container::small_vector<BVDataPtr, 1> m_nodes;
    boost::container::small_vector<Attr, 2> m_attrs; // the attribute order and values in one
    std::unique_ptr<AttrIndex> m_attrIndex;  // hash of names, built once a node holds many
};

} // namespace BV::Common
