/*
 * Measures text with FreeType in unscaled font units and converts at the end, as units * size /
 * units per em. The constructor settles the mode: either both handles and the face's metrics are
 * set, or the handles stay null and sizes are multiplied by fixed factors. A string is decoded by
 * next() and summed from single-character advances and kerning, which share a glyph cache filled
 * on first use. Those two calls take the lock that guards the cache and the face; glyph() expects
 * it to be held already.
 */
#include "platform/scene/BVFont.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdlib>

namespace BV::Platform {

namespace {
constexpr float kPitch = 0.5f; // the fixed pitch's width and line height, per unit of size
constexpr float kPitchLine = 1.2f;
} // namespace

BVFont::BVFont(const std::filesystem::path& file) : m_file(file)
{
    if (file.empty())
        return;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    FT_Face face = nullptr;
    // A face that opens with zero units per em is refused too, because the measures divide by that
    // number; it must then be closed here.
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0 || !face->units_per_EM) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(lib);
        return;
    }
    m_library = lib;
    m_face = face;
    m_unitsPerEm = static_cast<float>(face->units_per_EM);
    // The window's text library makes a line as high as the ascender to the descender.
    m_lineUnits = static_cast<float>(face->ascender - face->descender);
    m_kerning = FT_HAS_KERNING(face);
}

BVFont::~BVFont()
{
    // The face goes first: FT_Done_FreeType also frees faces still open in the library, so the
    // reverse order would close a freed face.
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

std::filesystem::path BVFont::defaultPath()
{
    // A non-empty variable wins without a check that the file exists; a bad path ends in the fixed
    // pitch, not in the list below.
    if (const char* env = std::getenv("BV_WINDOW_FONT"); env && *env)
        return env;
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return {};
}

std::shared_ptr<BVFont> BVFont::standard()
{
    // One face a client, opened the first time its labels measure.
    return Common::BVRuntime::current().slotOr<BVFont>([] {
        auto f = std::make_shared<BVFont>(defaultPath());
        if (!f->hasFace())
            Common::BVCommon::log(std::string("BVFont"),
                                  "no font file (" + (f->file().empty() ? std::string("none found") : f->file().string()) +
                                      "): text is measured at a fixed pitch; install fonts-dejavu-core",
                                  std::string("red"));
        return f;
    });
}

char32_t BVFont::next(std::string_view s, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence cut off by the end counts as broken: with E2 82 as the whole string, extra is 2
    // and 0 + 2 >= 2, so one byte is consumed as U+FFFD.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // The mask keeps the lead byte's payload. E2 82 AC: E2 & 0x0F = 2, then 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

const BVFont::Glyph& BVFont::glyph(char32_t cp) const
{
    auto it = m_glyphs.find(cp);
    if (it != m_glyphs.end())
        return it->second;
    auto face = static_cast<FT_Face>(m_face);
    Glyph g;
    g.index = FT_Get_Char_Index(face, cp);
    FT_Fixed adv = 0;
    // Unscaled advances let one cache entry serve every size.
    if (FT_Get_Advance(face, g.index, FT_LOAD_NO_SCALE, &adv) == 0)
        g.advance = adv;
    return m_glyphs.emplace(cp, g).first->second;
}

float BVFont::advance(char32_t cp, float size) const
{
    if (cp == '\n')
        return 0.0f;
    if (!m_face)
        return size * kPitch;
    std::lock_guard lock(m_lock);
    return static_cast<float>(glyph(cp).advance) * size / m_unitsPerEm;
}

float BVFont::kerning(char32_t left, char32_t right, float size) const
{
    if (!m_face || !m_kerning)
        return 0.0f;
    std::lock_guard lock(m_lock);
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(static_cast<FT_Face>(m_face), glyph(left).index, glyph(right).index, FT_KERNING_UNSCALED, &k) != 0)
        return 0.0f;
    return static_cast<float>(k.x) * size / m_unitsPerEm;
}

float BVFont::advance(std::string_view utf8, float size) const
{
    float w = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = next(utf8, i);
        if (cp == '\n') {
            // Kerning must not reach across a line break. The width keeps adding up, so "a\nb"
            // measures as both lines together.
            previous = 0;
            continue;
        }
        if (previous)
            w += kerning(previous, cp, size);
        w += advance(cp, size);
        previous = cp;
    }
    return w;
}

float BVFont::lineHeight(float size) const
{
    return m_face ? m_lineUnits * size / m_unitsPerEm : size * kPitchLine;
}

} // namespace BV::Platform
