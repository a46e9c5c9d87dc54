#include "core/BVData.h"
#include "core/BVDataInternal.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVResources.h"
#include "core/BVRuntime.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <random>

namespace BV::Common {

using DataDetail::newNode;

// ---- Reading

// Builds the tree straight from the reader's callbacks. The root is built aside and taken
// over by the target only when it ends, so a document that fails early changes nothing.
namespace {
// What a read needs besides the tree, kept from document to document by the thread's reader.
struct ReaderScratch {
    std::vector<BVData*> open;                    // open elements, innermost last
    std::vector<std::vector<BVDataPtr>> children; // per open level, the children read so far
    std::string text;                             // the current run of characters

    void clear()
    {
        open.clear();
        for (auto& level : children)
            level.clear();
        constexpr size_t kKeepText = size_t(64) << 10;
        if (text.capacity() > kKeepText)
            std::string().swap(text);
        text.clear();
    }
};
} // namespace

struct BVDataReader {
    explicit BVDataReader(ReaderScratch& scratch)
        : open(scratch.open), children(scratch.children), text(scratch.text)
    {
    }

    XML_Parser parser = nullptr;
    BVData* target = nullptr;
    BVDataPtr root;
    std::vector<BVData*>& open;
    // An element's children wait here until it ends and then go to it at their final count.
    std::vector<std::vector<BVDataPtr>>& children;
    std::string& text;
    bool inCdata = false;
    std::string failure;       // our own reason for stopping, when not the reader's

    void stop(std::string why)
    {
        if (failure.empty())
            failure = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }

    // A run of characters ends at any markup: the element keeps the last run that is not
    // whitespace only.
    void flushText()
    {
        if (text.empty())
            return;
        bool blank = std::all_of(text.begin(), text.end(),
                                 [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        if (!blank && !open.empty())
            open.back()->m_data = text;
        text.clear();
    }

    void start(const XML_Char* name, const XML_Char** atts)
    {
        flushText();
        if (open.size() >= static_cast<size_t>(BVData::kMaxDepth))
            return stop("element nesting deeper than " + std::to_string(BVData::kMaxDepth) + " levels");
        BVData* node;
        if (open.empty()) {
            root = newNode();
            node = root.get();
        } else {
            const size_t level = open.size() - 1;
            if (children.size() <= level)
                children.resize(level + 1);
            node = children[level].emplace_back(newNode()).get();
        }
        node->m_name.assign(name);
        node->m_data.emplace();
        size_t count = 0;
        while (atts[count])
            count += 2;
        node->m_attrs.reserve(count / 2);
        for (size_t i = 0; i < count; i += 2) {
            std::string_view attrName(atts[i]);
            if (attrName.find('.') == std::string_view::npos) {
                // The reader refuses repeated names, so a plain name is always new here.
                node->attrAppend(attrName, std::string_view(atts[i + 1]));
                continue;
            }
            size_t levels = open.size() + 1 + std::count(attrName.begin(), attrName.end(), '.');
            if (levels > static_cast<size_t>(BVData::kMaxDepth))
                return stop("attribute path deeper than " + std::to_string(BVData::kMaxDepth) + " levels");
            node->attrAddStr(attrName, std::string(atts[i + 1]));
        }
        open.push_back(node);
    }

    void end()
    {
        flushText();
        const size_t level = open.size() - 1;
        if (level < children.size() && !children[level].empty()) {
            auto& kids = children[level];
            auto& nodes = open.back()->m_nodes;
            nodes.reserve(nodes.size() + kids.size());
            for (auto& kid : kids)
                nodes.push_back(std::move(kid));
            kids.clear();
        }
        open.pop_back();
        if (!open.empty())
            return;
        target->m_name = std::move(root->m_name);
        target->m_data = std::move(root->m_data);
        target->m_attrs = std::move(root->m_attrs);
        target->m_attrIndex = std::move(root->m_attrIndex);
        target->m_nodes = std::move(root->m_nodes);
        root.reset();
    }

    // Callbacks run inside the C reader: nothing may be thrown through it.
    template <class F>
    static void guarded(void* user, F&& f)
    {
        auto* r = static_cast<BVDataReader*>(user);
        // A stopped reader may still report the end of the element whose start stopped it.
        if (!r->failure.empty())
            return;
        try {
            f(*r);
        } catch (const std::bad_alloc&) {
            r->stop("out of memory");
        } catch (const std::exception& e) {
            r->stop(e.what());
        } catch (...) {
            r->stop("unknown failure");
        }
    }

    static void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts)
    {
        guarded(user, [&](BVDataReader& r) { r.start(name, atts); });
    }
    static void XMLCALL onEnd(void* user, const XML_Char*)
    {
        guarded(user, [&](BVDataReader& r) { r.end(); });
    }
    static void XMLCALL onCharacters(void* user, const XML_Char* s, int len)
    {
        guarded(user, [&](BVDataReader& r) {
            if (!r.inCdata)
                r.text.append(s, static_cast<size_t>(len));
        });
    }
    static void XMLCALL onCdataStart(void* user)
    {
        guarded(user, [&](BVDataReader& r) {
            r.flushText();
            r.inCdata = true;
        });
    }
    static void XMLCALL onCdataEnd(void* user)
    {
        static_cast<BVDataReader*>(user)->inCdata = false;
    }
    // Comments, processing instructions, declarations and entity references: they add
    // nothing but end the current run of characters. Being set, this handler also keeps the
    // reader from expanding internal entities in content.
    static void XMLCALL onOther(void* user, const XML_Char*, int)
    {
        guarded(user, [&](BVDataReader& r) { r.flushText(); });
    }
};

namespace {

void logReadFailure(const std::string& message)
{
    BVCommon::log(std::string("BVData"),
                  "EXCEPTION '" + message + "' , Check if file has UTF8 WITHOUT BOM encoding",
                  std::string("red"));
}

struct ParserFree {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};
using ParserPtr = std::unique_ptr<XML_ParserStruct, ParserFree>;

// Making a reader costs as much as reading a small message (allocations and a random salt from
// the kernel), and the server's messages come by the thousand. A document below kArenaBelow is
// read by a reader whose own memory comes from the thread's arena, given back at once when the
// document is done; the salt is drawn once per thread. Larger documents, and one read while
// another is being read, get a reader on the heap.
constexpr size_t kArenaBelow = size_t(1) << 20;

// Bump allocation with a size before each block (for realloc); free does nothing, reset()
// takes everything back and keeps the first chunk.
class ReaderArena {
public:
    void* allocate(size_t n)
    {
        const size_t need = (n + kHeader + kAlign - 1) / kAlign * kAlign;
        if (m_chunks.empty() || m_used + need > m_chunks.back().size) {
            const size_t size = std::max(m_chunk, need);
            m_chunks.push_back(Chunk{std::make_unique<unsigned char[]>(size), size});
            m_used = 0;
        }
        unsigned char* at = m_chunks.back().data.get() + m_used;
        m_used += need;
        std::memcpy(at, &n, sizeof n);
        return at + kHeader;
    }
    void* reallocate(void* p, size_t n)
    {
        if (!p)
            return allocate(n);
        size_t old = 0;
        std::memcpy(&old, static_cast<unsigned char*>(p) - kHeader, sizeof old);
        if (n <= old)
            return p;
        void* q = allocate(n);
        std::memcpy(q, p, old);
        return q;
    }
    // A document that needed several chunks gets one chunk of their size next time (bounded).
    void reset()
    {
        if (m_chunks.size() > 1) {
            size_t total = 0;
            for (const auto& c : m_chunks)
                total += c.size;
            m_chunks.clear();
            m_chunk = std::min(total, kChunkMax);
        }
        m_used = 0;
    }

private:
    static constexpr size_t kAlign = 16;
    static constexpr size_t kHeader = 16;
    static constexpr size_t kChunkMax = size_t(1) << 20;
    size_t m_chunk = size_t(64) << 10;
    struct Chunk {
        std::unique_ptr<unsigned char[]> data;
        size_t size;
    };
    std::vector<Chunk> m_chunks;
    size_t m_used = 0;
};

struct ReaderSlot {
    ReaderArena arena;
    unsigned long salt = 0;
    bool busy = false;
    ReaderScratch scratch;
};
thread_local ReaderSlot t_reader;

// The reader's memory functions: they run only inside a lease of the thread's slot.
void* arenaMalloc(size_t n)
{
    try {
        return t_reader.arena.allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* arenaRealloc(void* p, size_t n)
{
    try {
        return t_reader.arena.reallocate(p, n);
    } catch (...) {
        return nullptr;
    }
}
void arenaFree(void*) {}
const XML_Memory_Handling_Suite s_arenaSuite{&arenaMalloc, &arenaRealloc, &arenaFree};

unsigned long drawSalt()
{
    std::random_device device;
    unsigned long salt = device();
    if constexpr (sizeof(unsigned long) > sizeof(unsigned int))
        salt = (salt << (8 * sizeof(unsigned int))) ^ device();
    return salt ? salt : 1; // 0 would have the reader draw one per document again
}

// A reader for one document: on the thread's arena when it is free and the document small,
// else on the heap.
class ReaderLease {
public:
    explicit ReaderLease(size_t documentSize)
    {
        ReaderSlot& slot = t_reader;
        if (!slot.salt)
            slot.salt = drawSalt();
        if (!slot.busy && documentSize < kArenaBelow) {
            slot.busy = true;
            m_slot = &slot;
            m_scratch = &slot.scratch;
            m_parser.reset(XML_ParserCreate_MM("UTF-8", &s_arenaSuite, nullptr));
        } else {
            m_scratch = &m_ownScratch;
            m_parser.reset(XML_ParserCreate("UTF-8"));
        }
        if (m_parser)
            XML_SetHashSalt(m_parser.get(), slot.salt);
    }
    ~ReaderLease()
    {
        m_scratch->clear();
        m_parser.reset();
        if (!m_slot)
            return;
        m_slot->arena.reset();
        m_slot->busy = false;
    }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;

    XML_Parser get() const { return m_parser.get(); }
    ReaderScratch& scratch() { return *m_scratch; }

private:
    ParserPtr m_parser;
    ReaderSlot* m_slot = nullptr;
    ReaderScratch* m_scratch = nullptr;
    ReaderScratch m_ownScratch;
};

} // namespace

bool BVData::fromString(std::string_view data)
{
    if (data.empty())
        return false;
    try {
        // The text is UTF-8 whatever its declaration says.
        ReaderLease parser(data.size());
        if (!parser.get()) {
            logReadFailure("out of memory");
            return false;
        }
        BVDataReader reader(parser.scratch());
        reader.parser = parser.get();
        reader.target = this;
        XML_SetUserData(parser.get(), &reader);
        XML_SetElementHandler(parser.get(), &BVDataReader::onStart, &BVDataReader::onEnd);
        XML_SetCharacterDataHandler(parser.get(), &BVDataReader::onCharacters);
        XML_SetCdataSectionHandler(parser.get(), &BVDataReader::onCdataStart, &BVDataReader::onCdataEnd);
        XML_SetDefaultHandler(parser.get(), &BVDataReader::onOther);
        // No external DTD or entity is ever loaded: no external entity handler is set and
        // parameter entity parsing stays off. The reader's amplification guard stays on.

        constexpr size_t kChunk = size_t(1) << 30;
        XML_Status status = XML_STATUS_OK;
        while (status == XML_STATUS_OK) {
            size_t n = std::min(data.size(), kChunk);
            bool last = n == data.size();
            status = XML_Parse(parser.get(), data.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
            data.remove_prefix(n);
            if (last)
                break;
        }
        if (status == XML_STATUS_OK)
            return true;
        std::string message = !reader.failure.empty()
                                  ? reader.failure
                                  : std::string(XML_ErrorString(XML_GetErrorCode(parser.get())));
        message += " (code " + std::to_string(static_cast<int>(XML_GetErrorCode(parser.get()))) + ") at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                   std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1);
        logReadFailure(message);
        return false;
    } catch (const std::exception& e) {
        logReadFailure(e.what());
        return false;
    }
}

bool BVData::fromResource(const std::string& path)
{
    const auto& folder = BVRuntime::current().resources();
    if (!folder)
        return false;
    std::optional<std::string> text;
    try {
        text = folder->loadText(path);
    } catch (const std::exception& e) {
        logErr("resource '" + path + "' failed: " + e.what());
        return false;
    }
    return text && fromString(std::string_view(*text));
}

void BVData::loadDone(bool ok)
{
    BVCallbackPtr cb = std::move(m_cb);
    m_cb.reset();
    if (!cb)
        return;
    auto me = self();
    cb->deliver(BVEvent::bvEvent(eventFromHttp, ok ? 0 : 1, me, me, me));
}

bool BVData::fromWebResource(const std::optional<std::string>& pth)
{
    bool ok = false;
    if (pth) {
        size_t dot = pth->find('.');
        if (dot == std::string::npos)
            logErr("fromWebResource '" + *pth + "' refused: the path has no extension");
        else
            ok = fromResource(pth->substr(0, dot));
    }
    loadDone(ok);
    return ok;
}

bool BVData::fromWebResource(const std::optional<std::string>& path, const BVCallbackPtr& cb)
{
    m_cb = cb;
    return fromWebResource(path);
}

// ---- HTTP load

namespace {
thread_local BVData::HttpGet t_httpGet;

// Addresses reach the log without their query, where keys and session values travel.
std::string withoutQuery(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}
} // namespace

void BVData::httpGetSet(HttpGet get)
{
    t_httpGet = std::move(get);
}

void BVData::WaitForRequest(const std::string& path)
{
    auto me = std::dynamic_pointer_cast<BVData>(self());
    if (!t_httpGet || !me) {
        requestDone(path, false, {});
        return;
    }
    t_httpGet(path, [me, path](bool ok, std::string body) { me->requestDone(path, ok, body); });
}

void BVData::requestDone(const std::string& url, bool ok, const std::string& body)
{
    std::string shown = withoutQuery(url);
    if (!ok) {
        logErr("load from url '" + shown + "' failed");
    } else if (fromString(std::string_view(body))) {
        logMsg("load from url '" + shown + "' ok");
    } else {
        logErr("load from url '" + shown + "' failed");
        ok = false;
    }
    loadDone(ok);
}

} // namespace BV::Common
