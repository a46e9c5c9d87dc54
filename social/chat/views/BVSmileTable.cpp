/*
 * Turns typed emoticons into sprite tags and table positions. The rows are expanded once into the
 * table that entries() shares, and codeAt() matches three-unit windows against it. A text should
 * pass through normalise() first, which rewrites variant forms as table codes, and then go to
 * tagged() for display or to emoticons() for the positions. Every sign being exactly three UTF-16
 * units is what the scanning in all these steps rests on.
 */
#include "social/chat/views/BVSmileTable.h"

#include "core/BVText.h"

#include <charconv>
#include <utility>

namespace BV::Social {

namespace {

// a×n is n steps on frame a, a-b the frames a to b.
std::vector<int32_t> frames(std::string_view list)
{
    // "0x5,1-34,35x10" gives frame 0 five times, frames 1 to 34 once each and frame 35 ten times,
    // 49 steps in all. The list may hold only numbers, 'x', '-' and commas, because the loop
    // advances only over what it recognises.
    std::vector<int32_t> out;
    size_t i = 0;
    auto number = [&](int32_t& v) {
        auto r = std::from_chars(list.data() + i, list.data() + list.size(), v);
        i = static_cast<size_t>(r.ptr - list.data());
    };
    while (i < list.size()) {
        int32_t a = 0, b = 0;
        number(a);
        if (i < list.size() && list[i] == 'x') {
            ++i;
            number(b);
            out.insert(out.end(), static_cast<size_t>(b), a);
        } else if (i < list.size() && list[i] == '-') {
            ++i;
            number(b);
            // Both ends are included, so "0-59" gives 60 steps.
            for (int32_t f = a; f <= b; ++f)
                out.push_back(f);
        } else {
            out.push_back(a);
        }
        if (i < list.size() && list[i] == ',')
            ++i;
    }
    return out;
}

// The row order carries meaning: a row's index is the number codeAt() returns, and earlier rows
// win in tagged(). Moving a row changes both. A new row needs a sign of three units, at least one
// frame, and kCount raised with it.
std::vector<BVSmileEntry> build()
{
    static const char* const rows[][3] = {
        {":-)", "smiles_1", "0x5,1-34,35x10"},
        {":-(", "smiles_1", "36x10,37-42,43x34,44-49,50x23,51-63,64x27,65-71,36x14"},
        {";-)", "smiles_1", "72x10,73-76,77x6,78-85,86x12"},
        {":-P", "smiles_1", "108x10,109-138,139x10"},
        {"(y)", "smiles_1", "144x8,145-176"},
        {"(l)", "smiles_2", "0-59"},
        {"|-(", "smiles_1", "180x9,181-190,191x30,192-202,203x30"},
        {":-[", "smiles_1", "216x5,217-223,224x32,225-241,216x9"},
        {"(c)", "smiles_2", "60-99"},
        {"(e)", "smiles_1", "242-263,264x20,265-287"},
        {"(F)", "smiles_1", "288-347"},
        {"=X=", "smiles_1", "360-395"},
        {"(h)", "smiles_1", "396-419"},
        {":-*", "smiles_1", "420-467"},
        {"=))", "smiles_1", "468-517"},
        {"(n)", "smiles_1", "522-571"},
        {"-:|", "smiles_1", "576x7,577-584,585x9,586-593,594x6,595-603,604x3"},
        {"(p)", "smiles_2", "100-149"},
        {":-D", "smiles_1", "612-681"},
        {":-x", "smiles_1", "684-733"},
        {"|-)", "smiles_1", "756x12,757-791"},
        {"(s)", "smiles_1", "792-816"},
        {":~(", "smiles_1", "828-897"},
        {":-|", "smiles_1", "900x4,901-908,909x17,910-920,921x30"},
        {":-0", "smiles_1", "936x6,937-948,949x16,950-960,961x5"},
        {"~br", "smiles_1", "972-1079"},
        {"(r)", "smiles_1", "1080-1129"},
        {"~pz", "smiles_2", "160-209"},
        {"~cf", "smiles_2", "210-259"},
        {"~cl", "smiles_1", "1152-1186,1187x15"},
        {"(q)", "smiles_2", "260-279"},
        {"(b)", "smiles_1", "1188-1237"},
        {"~bl", "smiles_2", "280x20,281-339"},
        {"~ab", "smiles_2", "340x20,341-399"},
        {"~pk", "smiles_3", "0-48,49x17,50-67,68x14,69"},
        {"~gp", "smiles_3", "80x20,81-118,119x9"},
        {"($)", "smiles_1", "1260"},
    };
    std::vector<BVSmileEntry> out;
    for (const auto& r : rows)
        out.push_back({Common::BVText::toUtf16(r[0]), r[1], frames(r[2])});
    return out;
}

// The variant forms in processing order, and the code each stands for.
const std::vector<std::pair<std::u16string, std::u16string>>& variants()
{
    static const std::vector<std::pair<std::u16string, std::u16string>> list = {
        {u":)", u":-)"},   {u"-)", u":-)"},  {u":(", u":-("},   {u"-(", u":-("},   {u";)", u";-)"},  {u":O", u":-0"},
        {u":|", u":-|"},   {u":D", u":-D"},  {u"<3", u"(h)"},   {u":[", u":-["},   {u"*no*", u"(n)"}, {u"*yes*", u"(y)"},
        {u"(yes)", u"(y)"}, {u"(no)", u"(n)"}, {u":x", u":-x"}, {u"<~3", u"(h)"}, {u":*(", u":~("},
    };
    return list;
}

// Only the text between codes passes through here, so the sprite tags that tagged() writes are
// never escaped themselves.
void appendEscaped(std::string& out, std::u16string_view part, bool escape)
{
    std::string text = Common::BVText::fromUtf16(part);
    if (!escape) {
        out += text;
        return;
    }
    for (char c : text)
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
}

} // namespace

const std::vector<BVSmileEntry>& BVSmileTable::entries()
{
    static const std::vector<BVSmileEntry> table = build();
    return table;
}

int32_t BVSmileTable::codeAt(std::u16string_view text, size_t at)
{
    // A window that would run past the end is no code, so texts shorter than three units give -1
    // at once.
    if (at + 3 > text.size())
        return -1;
    auto window = text.substr(at, 3);
    const auto& t = entries();
    for (size_t k = 0; k < t.size(); ++k)
        if (window == t[k].sign)
            return static_cast<int32_t>(k);
    return -1;
}

int32_t BVSmileTable::codeOf(std::string_view sign)
{
    auto u = Common::BVText::toUtf16(sign);
    // The length test keeps a longer string that merely begins with a code from being accepted.
    return u.size() == 3 ? codeAt(u, 0) : -1;
}

// Applies the variants one after another, each over the whole text, so a later form meets the
// codes inserted by earlier ones. "hi :)" becomes "hi :-)"; the later form "-)" is then found at
// 4, but the window at 3 is already the code ":-)", so it stays.
std::u16string BVSmileTable::normalise(std::u16string_view input)
{
    std::u16string text(input);
    for (const auto& [form, code] : variants()) {
        if (text.size() < form.size())
            continue;
        size_t p = 0;
        while (p + form.size() <= text.size()) {
            size_t q = text.find(form, p);
            if (q == std::u16string::npos)
                break;
            // The test of q comes first, since q - 1 would wrap round at the start of the text.
            if (!(q >= 1 && codeAt(text, q - 1) >= 0))
                text.replace(q, form.size(), code);
            // An inserted code is three units long, so the search goes on behind it and does not
            // match inside it.
            p = q + 3;
        }
    }
    return text;
}

std::string BVSmileTable::tagged(std::u16string_view text, bool escape)
{
    // Codes are replaced in table order, each occurrence from left to right, as one pass over
    // the text would not: a code found first wins the characters it covers.
    const auto& t = entries();
    // Positions are only marked in this pass and the output is written afterwards, so the indices
    // stay valid while all codes are searched. In ":-|-)" the codes ":-|" and "|-)" share the bar;
    // "|-)" stands earlier in the table, so the result is ":-" followed by the sprite
    // "smiles_1_756".
    std::vector<int32_t> owner(text.size(), -1); // the code whose tag starts here
    std::vector<bool> taken(text.size(), false);
    for (size_t k = 0; k < t.size(); ++k) {
        const auto& sign = t[k].sign;
        for (size_t p = 0; p + 3 <= text.size();) {
            size_t q = text.find(sign, p);
            if (q == std::u16string_view::npos)
                break;
            if (!taken[q] && !taken[q + 1] && !taken[q + 2]) {
                owner[q] = static_cast<int32_t>(k);
                taken[q] = taken[q + 1] = taken[q + 2] = true;
                p = q + 3;
            } else {
                // One unit is stepped over, not three, because a free occurrence may begin inside
                // the one that was refused.
                p = q + 1;
            }
        }
    }
    std::string out;
    out.reserve(text.size() + 16);
    size_t run = 0;
    for (size_t i = 0; i < text.size();) {
        if (owner[i] < 0) {
            ++i;
            continue;
        }
        // run marks the start of the plain text not yet written, so everything up to this code
        // goes out before its tag.
        appendEscaped(out, text.substr(run, i - run), escape);
        const auto& e = t[static_cast<size_t>(owner[i])];
        // The tag names the first step of the animation, for example "smiles_1_36" for ":-(", so
        // no entry may have an empty frame list.
        out += "<sprite name=\"" + e.sheet + "_" + std::to_string(e.frames.front()) + "\">";
        i += 3;
        run = i;
    }
    appendEscaped(out, text.substr(run), escape);
    return out;
}

std::vector<int32_t> BVSmileTable::emoticons(std::u16string_view text)
{
    // The window moves by one unit, so overlapping codes are all reported: ":-|-)" gives 23 and
    // then 20, where tagged() writes a single sprite.
    std::vector<int32_t> out;
    for (size_t i = 0; i + 3 <= text.size(); ++i)
        if (int32_t k = codeAt(text, i); k >= 0)
            out.push_back(k);
    return out;
}

} // namespace BV::Social
