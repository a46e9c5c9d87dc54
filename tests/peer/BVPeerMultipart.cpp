/*
 * Splits a multipart/form-data body into its parts and refuses the first thing that breaks the
 * format. parse() takes the boundary from the Content-Type through parseParams(), cuts the body at
 * each delimiter and passes the slices to parsePart(), which reads the headers and uses
 * parseParams() again for the Content-Disposition. The helpers describe a failure in `why`, and
 * parse() adds where it happened before handing it to the caller. Slices are views into the body,
 * but the result holds copies and does not depend on it afterwards.
 */
#include "tests/peer/BVPeerMultipart.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace BV::Test {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isTokenChar(char c)
{
    static const std::string_view specials = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && specials.find(c) == std::string_view::npos;
}

bool isBoundaryChar(char c)
{
    // Wider than a token, so a boundary such as a:b has to be quoted to get through parseParams().
    // A space is allowed inside; parse() refuses one at the end.
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("'()+_,-./:=? ").find(c) != std::string_view::npos;
}

// "value; a=b; c=\"d\"": the leading value and the parameters (names in lower case).
struct Params {
    std::string value;
    std::vector<std::pair<std::string, std::string>> params;
    // Compares exactly, so callers must ask in lower case. Values keep their case, which the
    // boundary needs.
    std::optional<std::string> get(const std::string& name) const
    {
        for (const auto& [n, v] : params)
            if (n == name)
                return v;
        return std::nullopt;
    }
};

// For form-data; name="a;b"; filename=x.txt the value is "form-data", name is "a;b", since a
// quoted ';' does not separate, and filename is "x.txt". Without any ';' the whole text is the
// value. `why` is set only on failure.
std::optional<Params> parseParams(std::string_view text, std::string& why)
{
    Params out;
    size_t i = text.find(';');
    out.value = lower(trim(text.substr(0, i)));
    while (i != std::string_view::npos && i < text.size()) {
        ++i; // past ';'
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // The '=' found may lie beyond the next ';'. In "x; a; b=c" the name becomes "a; b", which
        // the token check refuses, so a parameter without a value cannot slip by.
        size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) {
            why = "parameter without '='";
            return std::nullopt;
        }
        std::string_view name = trim(text.substr(i, eq - i));
        if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
            why = "bad parameter name '" + std::string(name) + "'";
            return std::nullopt;
        }
        i = eq + 1;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                // A backslash makes the next character literal, so an escaped quote does not end
                // the value.
                if (c == '\\' && i < text.size()) {
                    value += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed) {
                why = "unterminated quoted parameter";
                return std::nullopt;
            }
        } else {
            while (i < text.size() && text[i] != ';')
                value += text[i++];
            value = std::string(trim(value));
            if (value.empty() || !std::all_of(value.begin(), value.end(), isTokenChar)) {
                why = "bad parameter value for '" + std::string(name) + "'";
                return std::nullopt;
            }
        }
        std::string key = lower(name);
        if (out.get(key)) {
            why = "parameter '" + key + "' twice";
            return std::nullopt;
        }
        out.params.emplace_back(std::move(key), std::move(value));
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // Only a quoted value can fail here, as in a="b"c; an unquoted one has already run up to
        // ';' or the end.
        if (i < text.size() && text[i] != ';') {
            why = "text after a parameter value";
            return std::nullopt;
        }
    }
    return out;
}

// `raw` starts after the delimiter's line break and ends before the line break of the next
// delimiter, so that last break is not part of the body. Even a part without content needs the
// empty line after its headers.
std::optional<BVPeerMultipart::Part> parsePart(std::string_view raw, std::string& why)
{
    BVPeerMultipart::Part part;
    size_t pos = 0;
    for (;;) {
        size_t eol = raw.find("\r\n", pos);
        if (eol == std::string_view::npos) {
            why = "part headers without an empty line";
            return std::nullopt;
        }
        std::string_view line = raw.substr(pos, eol - pos);
        pos = eol + 2;
        if (line.empty())
            break;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            why = "bad header line '" + std::string(line) + "'";
            return std::nullopt;
        }
        std::string_view name = line.substr(0, colon);
        // A space is not a token character, so folded continuation lines and a space before the
        // colon are refused.
        if (!std::all_of(name.begin(), name.end(), isTokenChar)) {
            why = "bad header name '" + std::string(name) + "'";
            return std::nullopt;
        }
        if (part.header(std::string(name))) {
            why = "header '" + std::string(name) + "' twice";
            return std::nullopt;
        }
        part.headers.emplace_back(std::string(name), std::string(trim(line.substr(colon + 1))));
    }
    // Copied byte for byte: line breaks and zero bytes stay, and no transfer encoding is undone.
    part.body = std::string(raw.substr(pos));

    auto disposition = part.header("Content-Disposition");
    if (!disposition) {
        why = "part without Content-Disposition";
        return std::nullopt;
    }
    auto d = parseParams(*disposition, why);
    if (!d)
        return std::nullopt;
    if (d->value != "form-data") {
        why = "disposition is '" + d->value + "', not form-data";
        return std::nullopt;
    }
    auto name = d->get("name");
    if (!name || name->empty()) {
        why = "part without a name";
        return std::nullopt;
    }
    part.name = *name;
    // filename="" gives an empty string and a missing filename gives nullopt, so the two remain
    // distinguishable. An empty name was refused above.
    part.filename = d->get("filename");
    part.contentType = part.header("Content-Type");
    return part;
}

} // namespace

std::optional<std::string> BVPeerMultipart::Part::header(const std::string& name) const
{
    std::string want = lower(name);
    for (const auto& [n, v] : headers)
        if (lower(n) == want)
            return v;
    return std::nullopt;
}

std::optional<BVPeerMultipart> BVPeerMultipart::parse(const std::string& contentType, const std::string& body,
                                                      std::string* error)
{
    std::string why;
    auto fail = [&](std::string text) -> std::optional<BVPeerMultipart> {
        if (error)
            *error = std::move(text);
        return std::nullopt;
    };
    auto type = parseParams(contentType, why);
    if (!type)
        return fail("Content-Type: " + why);
    if (type->value != "multipart/form-data")
        return fail("Content-Type is '" + type->value + "'");
    auto boundary = type->get("boundary");
    if (!boundary || boundary->empty() || boundary->size() > 70 || boundary->back() == ' ' ||
        !std::all_of(boundary->begin(), boundary->end(), isBoundaryChar))
        return fail("missing or bad boundary");

    BVPeerMultipart form;
    form.boundary = *boundary;
    // Boundary XX gives "--XX" and the delimiter "\r\n--XX". Only the opening one may lack the
    // line break, when it starts the body.
    const std::string dash = "--" + *boundary;
    const std::string delimiter = "\r\n" + dash;
    std::string_view text(body);

    // The first delimiter opens the body or follows the preamble's line break.
    size_t pos;
    if (text.substr(0, dash.size()) == dash) {
        pos = dash.size();
    } else {
        size_t at = text.find(delimiter);
        if (at == std::string_view::npos)
            return fail("no opening delimiter");
        form.preamble = std::string(text.substr(0, at));
        pos = at + delimiter.size();
    }
    // At the top of each round pos is just past a delimiter. With boundary XX at the start of the
    // body it is 4, then 6 after the line break, where the first part's headers begin.
    for (;;) {
        if (text.substr(pos, 2) == "--") {
            if (form.parts.empty())
                return fail("closing delimiter before any part");
            // Keeps everything after the closing "--", including a final line break.
            form.epilogue = std::string(text.substr(pos + 2));
            return form;
        }
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos; // transport padding
        // Also refuses a line such as "--XXY" for boundary XX, where the boundary is only the
        // beginning of a longer word.
        if (text.substr(pos, 2) != "\r\n")
            return fail("delimiter line not ended by a line break");
        pos += 2;
        size_t next = text.find(delimiter, pos);
        if (next == std::string_view::npos)
            return fail("no closing delimiter");
        auto part = parsePart(text.substr(pos, next - pos), why);
        if (!part)
            return fail("part " + std::to_string(form.parts.size() + 1) + ": " + why);
        form.parts.push_back(std::move(*part));
        pos = next + delimiter.size();
    }
}

} // namespace BV::Test
