#pragma once
// BVFont: the measure of the labels' typeface, read with FreeType from the same font file the
// desktop window draws with, so that what the scene measures is what a person sees. Sizes are
// UI units; advances are unhinted (they scale linearly with the size) with the face's kerning.
// Without a font file it measures a fixed pitch (half the size a character) and says so once.
// Safe from any thread (one lock per face); the labels' face is one a client (a runtime slot).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace BV::Platform {

class BVFont {
public:
    // A face from `file`; an empty path or one that does not open gives the fixed pitch.
    explicit BVFont(const std::filesystem::path& file);
    ~BVFont();
    BVFont(const BVFont&) = delete;
    BVFont& operator=(const BVFont&) = delete;

    // The current client's labels' face: BV_WINDOW_FONT, or the first of the usual free fonts found.
    static std::shared_ptr<BVFont> standard();
    static std::filesystem::path defaultPath();

    bool hasFace() const { return m_face != nullptr; }
    const std::filesystem::path& file() const { return m_file; }

    // The width of a run of UTF-8 text at `size`; a '\n' counts nothing.
    float advance(std::string_view utf8, float size) const;
    // One code point's advance, and the kerning between two (0 without kerning).
    float advance(char32_t cp, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    // From one line's top to the next's.
    float lineHeight(float size) const;

    // The next code point of `s` from byte `i` (advanced past it); a broken sequence reads as
    // U+FFFD one byte long.
    static char32_t next(std::string_view s, size_t& i);

private:
    struct Glyph {
        uint32_t index = 0;
        int64_t advance = 0; // font units
    };
    const Glyph& glyph(char32_t cp) const; // under m_lock

    std::filesystem::path m_file;
    void* m_library = nullptr; // FT_Library
    void* m_face = nullptr;    // FT_Face
    float m_unitsPerEm = 1.0f;
    float m_lineUnits = 0.0f;
    bool m_kerning = false;
    mutable std::mutex m_lock;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

} // namespace BV::Platform
