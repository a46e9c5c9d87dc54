/*
 * Masks secrets in text bound for the log. The scanners walk the input, copy what lies before a
 * secret, put the mask in its place and move a copied position past it; registered values are
 * replaced in place instead. Names are brought to one spelling before the lookup, so a single
 * lower-case list serves them. Pack dumps take two passes, message texts first, then cards. The
 * card pass holds its finds back until a request has ended, since the sign that it belongs to a
 * poker table may come after its cards.
 */
#include "core/BVLogFilter.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <array>
#include <vector>

namespace BV::Common {

namespace {

// A dot is no name character, so in user.token=x the name read back from the separator is token.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Where an unquoted value ends.
bool endsValue(char c)
{
    // Signs such as =, + and / are not in this set, so token=ab+/c== is masked in one piece, while
    // the & of a query string ends it.
    switch (c) {
    case ' ': case '\t': case '\r': case '\n': case '&': case ';': case ',': case '"': case '\'':
    case '<': case '>': case ')': case ']': case '}': case '#':
        return true;
    default:
        return false;
    }
}

std::string normalize(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '_' || c == '-')
            continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Accepts -12 but not a lone minus: all_of is true for an empty text, hence the second empty test.
bool isPlainInteger(std::string_view v)
{
    if (!v.empty() && v.front() == '-')
        v.remove_prefix(1);
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

namespace {

// A name already without "_" and "-" and in lower case.
bool isSecretNormal(std::string_view n)
{
    static constexpr std::array<std::string_view, 24> kNames = {
        "password", "passwd",     "pass",      "psw",       "pwd",       "key",
        "sessionkey", "extkey",   "externalkey", "privatekey", "apikey", "sid",
        "sessionid", "hsh",       "sgn",       "sign",      "signature", "token",
        "secret",   "code",       "devicecode", "quick",    "quickcode", "quickkey"};
    if (n.empty())
        return false;
    // Every name of a pack trace is looked up: the first letter rules most of them out.
    for (std::string_view k : kNames)
        if (k.size() == n.size() && k[0] == n[0] && k == n)
            return true;
    if (n == "authorization" || n == "proxyauthorization")
        return true;
    // Catches compound names such as accesstoken. The shortest suffix has 5 letters, so shorter
    // names skip the comparisons.
    return n.size() >= 5 &&
           (endsWith(n, "password") || endsWith(n, "passwd") || endsWith(n, "token") || endsWith(n, "secret"));
}

// Whether normalize() would give the name back unchanged.
bool isNormal(std::string_view name)
{
    for (char c : name)
        if (c == '_' || c == '-' || (c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

} // namespace

bool BVLogFilter::isSecretName(std::string_view name)
{
    return isSecretNormal(normalize(name));
}

std::string BVLogFilter::redactNames(std::string_view text)
{
    std::string out;
    size_t copied = 0; // text before this position is in out already
    const size_t size = text.size();
    size_t p = 0;
    for (;;) {
        // A plain scan: find_first_of looks each character up in the set with a call.
        while (p < size && text[p] != '=' && text[p] != ':')
            ++p;
        if (p >= size)
            break;
        // p moves past the separator first, so every continue below resumes right behind it and
        // the value of a harmless name is scanned too: in next=/a?token=abc the token is still
        // found.
        const size_t sep = p++;
        // The name before the separator: name=, name :, "name": or 'name'=.
        size_t j = sep;
        // The walk back stops at copied, so a value that was just masked is not read as part of
        // the next name.
        while (j > copied && isSpace(text[j - 1]))
            --j;
        if (j > copied && (text[j - 1] == '"' || text[j - 1] == '\''))
            --j;
        const size_t nameEnd = j;
        while (j > copied && isNameChar(text[j - 1]))
            --j;
        const std::string_view name = text.substr(j, nameEnd - j);
        if (name.empty())
            continue;
        // Declared outside the conditional because n may be a view into it; it is filled only for
        // names that need rewriting.
        std::string normalized;
        const std::string_view n = isNormal(name) ? name : std::string_view(normalized = normalize(name));
        const bool login = n == "login";
        if (!login && !isSecretNormal(n))
            continue;
        if (text[sep] == ':' && text.substr(sep, 3) == "://")
            continue;

        size_t v = sep + 1;
        while (v < size && isSpace(text[v]))
            ++v;
        size_t start = v, end = v;
        if (v < size && (text[v] == '"' || text[v] == '\'')) {
            start = v + 1;
            // Without a closing quote the rest of the text is masked, so an entry cut off inside a
            // value shows none of it.
            end = text.find(text[v], start);
            if (end == std::string_view::npos)
                end = size;
        } else if (n == "authorization" || n == "proxyauthorization") {
            // Such a value holds a blank, as in Bearer abc, where the unquoted rule would stop
            // after the first word.
            end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = size;
        } else {
            while (end < size && !endsValue(text[end]))
                ++end;
        }
        if (end <= start)
            continue;
        if (n == "code" && isPlainInteger(text.substr(start, end - start)))
            continue;
        // Decoding serves the test only, so a%40b.com counts as an address; the mask covers the
        // raw text.
        if (login && !BVCommon::checkEmail(BVCommon::urlDecode(text.substr(start, end - start))))
            continue;
        // In a=1&token=abc&b=2 start is 10 and end 13: a=1&token= and the mask are written, and
        // &b=2 follows from copied 13.
        out.append(text.substr(copied, start - copied));
        out.append(kMask);
        copied = end;
        p = end;
    }
    if (copied == 0)
        return std::string(text);
    out.append(text.substr(copied));
    return out;
}

void BVLogFilter::redactValues(std::string& text, const std::vector<std::string>& secrets)
{
    for (const auto& secret : secrets) {
        // An empty secret is found at every position, and each replacement would lengthen the
        // text, so the loop below would not end.
        if (secret.empty())
            continue;
        // The search resumes behind the mask; otherwise a secret made of asterisks would be found
        // again in its own mask.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size()))
            text.replace(at, secret.size(), kMask);
    }
}

std::string BVLogFilter::redactMessageTexts(std::string_view pack)
{
    static constexpr std::array<std::string_view, 3> kTexts = {"text", "message", "context"};
    std::string out;
    out.reserve(pack.size());
    size_t copied = 0;
    for (size_t eq = pack.find('='); eq != std::string_view::npos; eq = pack.find('=', eq + 1)) {
        size_t v = eq + 1;
        while (v < pack.size() && isSpace(pack[v]))
            ++v;
        if (v >= pack.size() || (pack[v] != '"' && pack[v] != '\''))
            continue;
        size_t j = eq;
        while (j > copied && isSpace(pack[j - 1]))
            --j;
        const size_t nameEnd = j;
        while (j > copied && isNameChar(pack[j - 1]))
            --j;
        // An attribute name stands after a space (or a line break) inside a tag.
        if (j == nameEnd || j == 0 || !(isSpace(pack[j - 1]) || pack[j - 1] == '\n' || pack[j - 1] == '\r'))
            continue;
        const std::string_view raw = pack.substr(j, nameEnd - j);
        std::string normalized;
        const std::string_view name = isNormal(raw) ? raw : std::string_view(normalized = normalize(raw));
        if (std::find(kTexts.begin(), kTexts.end(), name) == kTexts.end())
            continue;
        const size_t start = v + 1;
        size_t end = pack.find(pack[v], start);
        if (end == std::string_view::npos)
            end = pack.size();
        // There is no test for an empty value here, so it gets the mask as well.
        out.append(pack.substr(copied, start - copied));
        out.append(kMask);
        copied = end;
        // Goes on behind the closing quote, so an = inside the masked text is not taken for an
        // attribute.
        eq = end == pack.size() ? end - 1 : end;
    }
    out.append(pack.substr(copied));
    return out;
}

std::string BVLogFilter::redactHoleCards(std::string_view pack)
{
    // Only a "cards" element is ever masked: a pack without one is left as it is.
    if (pack.find("<cards") == std::string_view::npos)
        return std::string(pack);
    struct Range {
        size_t from = 0, to = 0;
    };
    constexpr auto npos = std::string_view::npos;
    // pending holds the card values of the current request, masked those confirmed as poker. Both
    // are in rising order without overlap, which the copy loop at the end relies on.
    std::vector<Range> masked, pending;
    bool poker = false;
    int32_t depth = 0;
    // The depth of a pack's requests; a text that is no pack is one request or several.
    int32_t unitDepth = -1;
    auto endUnit = [&] {
        if (poker)
            masked.insert(masked.end(), pending.begin(), pending.end());
        pending.clear();
        poker = false;
    };
    const size_t size = pack.size();
    size_t p = pack.find('<');
    while (p != npos && p + 1 < size) {
        const char c = pack[p + 1];
        if (c == '/' || c == '?' || c == '!') {
            if (c == '/') {
                // Clamped at 0, so a fragment that starts with closing tags does not push the
                // depth below the root.
                depth = std::max(0, depth - 1);
                if (depth == unitDepth)
                    endUnit();
            }
            p = pack.find('<', p + 1);
            continue;
        }
        size_t q = p + 1;
        while (q < size && (isNameChar(pack[q]) || pack[q] == ':' || pack[q] == '.'))
            ++q;
        const std::string_view name = pack.substr(p + 1, q - p - 1);
        if (name.empty()) {
            p = pack.find('<', q);
            continue;
        }
        // Decided once, by the first element. Under a pack root a request opens at depth 1 and its
        // cards at 2, and its closing tag brings depth back to 1, which ends it. Without that root
        // the outermost elements, at depth 0, are the requests.
        if (unitDepth < 0)
            unitDepth = name == "pack" ? 1 : 0;
        if (depth == unitDepth)
            endUnit();
        const bool inUnit = depth >= unitDepth;
        if (inUnit && name == "pokers")
            poker = true;
        // The attributes up to the tag's end; a value runs to its closing quote.
        bool closed = false;
        while (q < size) {
            while (q < size && (isSpace(pack[q]) || pack[q] == '\n' || pack[q] == '\r'))
                ++q;
            if (q >= size || pack[q] == '>' || pack[q] == '<')
                break;
            if (pack[q] == '/') {
                closed = q + 1 < size && pack[q + 1] == '>';
                ++q;
                continue;
            }
            const size_t a = q;
            while (q < size && (isNameChar(pack[q]) || pack[q] == ':'))
                ++q;
            const std::string_view attr = pack.substr(a, q - a);
            while (q < size && isSpace(pack[q]))
                ++q;
            if (attr.empty() || q >= size || pack[q] != '=') {
                // Moves on by at least one character, or a stray sign that is no name character
                // would hold the loop here.
                q = std::max(q, a + 1);
                continue;
            }
            ++q;
            while (q < size && isSpace(pack[q]))
                ++q;
            if (q >= size || (pack[q] != '"' && pack[q] != '\''))
                continue;
            const size_t start = q + 1;
            size_t end = pack.find(pack[q], start);
            if (end == npos)
                end = size;
            if (inUnit && attr == "path" && pack.substr(start, 7) == "/pokers")
                poker = true;
            // Only a candidate so far: a pokers node later in the same request can still confirm
            // it.
            if (inUnit && name == "cards" && (attr == "deal" || attr == "b5") && end > start)
                pending.push_back({start, end});
            // The value is skipped whole, so a > or < inside quotes does not end the tag.
            q = end == size ? size : end + 1;
        }
        // A self-closing tag opens no level; at request depth it is a whole request and ends at
        // once.
        if (!closed)
            ++depth;
        else if (depth == unitDepth)
            endUnit();
        p = pack.find('<', q);
    }
    // A pack cut short still keeps its cards out.
    endUnit();
    std::string out;
    out.reserve(size);
    size_t copied = 0;
    for (const auto& r : masked) {
        out.append(pack.substr(copied, r.from - copied));
        out.append(kMask);
        copied = r.to;
    }
    out.append(pack.substr(copied));
    return out;
}

// The inner result is a temporary that lives until the outer call has returned its own string, so
// the view into it stays valid.
std::string BVLogFilter::redactPack(std::string_view pack) { return redactHoleCards(redactMessageTexts(pack)); }

} // namespace BV::Common
