/*
 * Reads the size, border and tone from the root tag of an SVG text with expat. read() passes a
 * Reading to the parser as user data; onStart fills it from the first start tag and stops the
 * parser there, so the rest of the text is not checked. read() then has to tell that deliberate
 * stop from a real parse error, and returns either the filled root or the reason for failure.
 */
#include "platform/scene/BVSvgRoot.h"

#include <expat.h>

#include <charconv>
#include <cstring>
#include <limits>

namespace BV::Platform {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A finite number of at least 0; "px" is the only unit, since a percentage or an em has no
// size without a context.
bool length(std::string_view s, float& out)
{
    s = trim(s);
    if (s.size() > 2 && s.substr(s.size() - 2) == "px")
        s.remove_suffix(2);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Written as !(v >= 0) so that NaN is refused too; the upper limit also refuses infinity.
    if (ec != std::errc() || end != s.data() + s.size() || !(v >= 0.0f) || v > 1.0e6f)
        return false;
    out = v;
    return true;
}

bool border(std::string_view s, float (&out)[4])
{
    float v[4];
    for (int i = 0; i < 4; ++i) {
        s = trim(s);
        // One separator is cut per number and trim() drops further blanks, so "4, 4, 4, 4" reads.
        // With fewer than four numbers, length() gets an empty text and fails.
        size_t cut = s.find_first_of(" \t\n\r,");
        if (!length(s.substr(0, cut), v[i]))
            return false;
        s = cut == std::string_view::npos ? std::string_view() : s.substr(cut + 1);
    }
    if (!trim(s).empty())
        return false;
    // Copied at the end, so a border that fails halfway does not change out.
    std::memcpy(out, v, sizeof v);
    return true;
}

// Takes exactly '#' and six hex digits, with alpha fixed at 1: "#FF8000" gives 1, 128 / 255 (about
// 0.5) and 0.
bool colour(std::string_view s, BVColor& out)
{
    s = trim(s);
    if (s.size() != 7 || s[0] != '#')
        return false;
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (ec != std::errc() || end != s.data() + 7)
        return false;
    out = {static_cast<float>((v >> 16) & 0xFFu) / 255.0f, static_cast<float>((v >> 8) & 0xFFu) / 255.0f,
           static_cast<float>(v & 0xFFu) / 255.0f, 1.0f};
    return true;
}

// State shared between read() and the expat callback; the callback needs the parser in order to
// stop it.
struct Reading {
    XML_Parser parser = nullptr;
    bool seen = false;
    std::string error;
    BVSvgRoot root;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs)
{
    auto& r = *static_cast<Reading*>(data);
    r.seen = true;
    // A final stop, not a pause: XML_Parse then returns an error status with the code
    // XML_ERROR_ABORTED, which read() expects.
    XML_StopParser(r.parser, XML_FALSE);
    std::string_view element(name);
    // With a namespace separator expat gives "uri|svg".
    if (auto bar = element.rfind('|'); bar != std::string_view::npos)
        element.remove_prefix(bar + 1);
    if (element != "svg") {
        r.error = "the root element is <" + std::string(element) + ">, not <svg>";
        return;
    }
    bool width = false, height = false;
    for (int i = 0; attrs[i] && attrs[i + 1]; i += 2) {
        std::string_view key(attrs[i]), value(attrs[i + 1]);
        // Stays true for attributes not listed below, so unknown ones are ignored.
        bool ok = true;
        if (key == "width")
            ok = width = length(value, r.root.width);
        else if (key == "height")
            ok = height = length(value, r.root.height);
        else if (key == "data-border")
            ok = r.root.hasBorder = border(value, r.root.border);
        else if (key == "data-tone")
            ok = r.root.hasTone = colour(value, r.root.tone);
        if (!ok) {
            r.error = "the attribute " + std::string(key) + "=\"" + std::string(value) + "\" does not read";
            return;
        }
    }
    // length() accepts 0, so a zero size has to be refused here. The border must fit too: left 10
    // and right 10 fail on a width of 15.
    if (!width || !height || r.root.width <= 0.0f || r.root.height <= 0.0f)
        r.error = "the root has no width and height";
    else if (r.root.border[0] + r.root.border[2] > r.root.width || r.root.border[1] + r.root.border[3] > r.root.height)
        r.error = "the border is wider than the picture";
}

} // namespace

std::optional<BVSvgRoot> BVSvgRoot::read(std::string_view text, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<BVSvgRoot> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // XML_Parse takes the length as an int, so a longer text would be cut by the cast.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return fail("too large");
    Reading r;
    r.parser = XML_ParserCreateNS(nullptr, '|');
    if (!r.parser)
        return fail("no parser");
    XML_SetUserData(r.parser, &r);
    XML_SetStartElementHandler(r.parser, onStart);
    XML_Status status = XML_Parse(r.parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    // The message is built before XML_ParserFree because the error code and line number live in
    // the parser.
    std::string parseError;
    if (status == XML_STATUS_ERROR && XML_GetErrorCode(r.parser) != XML_ERROR_ABORTED)
        parseError = std::string(XML_ErrorString(XML_GetErrorCode(r.parser))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(r.parser));
    XML_ParserFree(r.parser);
    if (!r.seen)
        return fail(parseError.empty() ? std::string("no root element") : "not XML: " + parseError);
    if (!r.error.empty())
        return fail(r.error);
    return r.root;
}

} // namespace BV::Platform
