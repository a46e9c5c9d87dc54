/*
 * Turns tagged text into plain text plus a list of pictures, and later into one record per
 * character and one mesh of quads per sprite sheet. setRichText() parses at once and resolves
 * picture names against the sprite set; build() waits until characterInfo() or meshes() asks, and
 * matches pictures to laid-out characters by their byte offset in text(). Its result is kept until
 * the text or sprite set is set again, or the rectangle's size or the font size changes; a rebuild
 * discards what a caller wrote into the meshes.
 */
#include "platform/scene/BVRichLabel.h"

#include "platform/scene/BVFont.h"
#include "platform/scene/BVNode.h"

#include <string_view>

namespace BV::Platform {

int32_t BVSpriteAsset::indexOf(const std::string& spriteName) const
{
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].name == spriteName)
            return static_cast<int32_t>(i);
    return -1;
}

// `self` must be the pointer that owns this object: it is returned as it stands, so the caller
// shares ownership of the set found.
std::shared_ptr<const BVSpriteAsset> BVSpriteAsset::holder(const std::string& spriteName,
                                                           const std::shared_ptr<const BVSpriteAsset>& self) const
{
    if (indexOf(spriteName) >= 0)
        return self;
    for (const auto& f : fallbacks)
        if (f && f.get() != this)
            if (auto h = f->holder(spriteName, f))
                return h;
    return nullptr;
}

namespace {

constexpr std::string_view kTagOpen = "<sprite name=\"";
constexpr std::string_view kTagClose = "\">";
constexpr std::string_view kLinkOpen = "<link=\"";
constexpr std::string_view kLinkClose = "</link>";

} // namespace

void BVRichLabel::setSpriteAsset(BVSpriteAssetPtr asset)
{
    m_asset = std::move(asset);
    // Names are resolved while parsing, and unmatched tags leave no trace in text(), so a new set
    // needs the raw text parsed again.
    std::string again = m_rich;
    m_rich.clear();
    setRichText(std::move(again));
}

void BVRichLabel::setRichText(std::string text)
{
    m_rich = std::move(text);
    m_pictures.clear();
    std::string plain;
    plain.reserve(m_rich.size());
    std::string_view s(m_rich);
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            // Decoded characters go straight to the output and are not scanned again: "&amp;lt;"
            // shows as "&lt;", and a decoded '<' cannot open a tag.
            if (s.substr(i, 4) == "&lt;") {
                plain += '<';
                i += 4;
                continue;
            }
            if (s.substr(i, 5) == "&amp;") {
                plain += '&';
                i += 5;
                continue;
            }
        }
        // A link's tags mark its text and are not shown.
        if (s[i] == '<' && s.substr(i, kLinkOpen.size()) == kLinkOpen) {
            // Without its closing mark the tag falls through and is shown as typed.
            if (size_t end = s.find(kTagClose, i + kLinkOpen.size()); end != std::string_view::npos) {
                i = end + kTagClose.size();
                continue;
            }
        }
        if (s[i] == '<' && s.substr(i, kLinkClose.size()) == kLinkClose) {
            i += kLinkClose.size();
            continue;
        }
        if (s[i] == '<' && s.substr(i, kTagOpen.size()) == kTagOpen) {
            size_t nameAt = i + kTagOpen.size();
            size_t end = s.find(kTagClose, nameAt);
            if (end != std::string_view::npos) {
                std::string name(s.substr(nameAt, end - nameAt));
                i = end + kTagClose.size();
                auto sheet = m_asset ? m_asset->holder(name, m_asset) : nullptr;
                if (!sheet)
                    continue; // a picture no set holds shows as nothing
                // The offset is taken before the character is appended, so it names its first
                // byte: after "ab" the picture is at byte 2 and the next character at byte 5. The
                // index belongs to the sheet found, which may be a fallback, so the two must stay
                // together.
                m_pictures.push_back({plain.size(), sheet, sheet->indexOf(name)});
                plain += kPictureCharacter;
                continue;
            }
        }
        plain += s[i++];
    }
    m_pictureCount = static_cast<int32_t>(m_pictures.size());
    // The size check in build() cannot see a change of pictures, and two rich texts may give the
    // same plain text, so the flag has to be cleared here.
    m_valid = false;
    setText(std::move(plain));
}

void BVRichLabel::build() const
{
    const BVTextLayout& layout = textLayout();
    float box[3] = {0.0f, 0.0f, layout.fontSize};
    if (auto n = node()) {
        BVRect r = n->localRect();
        box[0] = r.width;
        box[1] = r.height;
    }
    if (m_valid && box[0] == m_builtBox[0] && box[1] == m_builtBox[1] && box[2] == m_builtBox[2])
        return;
    m_valid = true;
    for (int k = 0; k < 3; ++k)
        m_builtBox[k] = box[k];
    m_chars.clear();
    m_meshes.clear();
    auto font = BVFont::standard();
    const float size = layout.fontSize;
    const float ascent = font->lineHeight(size) * 0.78f;
    std::string_view t(text());
    size_t next = 0; // the next picture, in text order
    size_t c = 0;    // the laid-out character
    for (const auto& line : layout.lines) {
        // `i` counts bytes and restarts with each line's range; `c` counts laid-out characters and
        // runs on across lines.
        for (size_t i = line.begin; i < line.end && c < layout.characters.size(); ++c) {
            size_t at = i;
            BVFont::next(t, i);
            CharacterInfo info;
            info.origin = layout.characters[c].cursorX;
            info.baseline = layout.characters[c].cursorY - ascent;
            info.scale = size;
            // Pictures were stored in rising byte order, so one cursor is enough; this passes over
            // those whose character fell outside the lines' ranges.
            while (next < m_pictures.size() && m_pictures[next].byte < at)
                ++next;
            if (next < m_pictures.size() && m_pictures[next].byte == at) {
                const Picture& p = m_pictures[next++];
                int32_t material = -1;
                // Materials are numbered by first appearance of their sheet: pictures from sheets
                // A, B, A get materials 0, 1, 0 and first vertices 0, 0, 4.
                for (size_t m = 0; m < m_meshes.size(); ++m)
                    if (m_meshes[m].sheet == p.sheet)
                        material = static_cast<int32_t>(m);
                if (material < 0) {
                    m_meshes.push_back({p.sheet, {}, {}});
                    material = static_cast<int32_t>(m_meshes.size() - 1);
                }
                Mesh& mesh = m_meshes[static_cast<size_t>(material)];
                info.materialIndex = material;
                info.vertexIndex = static_cast<int32_t>(mesh.vertices.size());
                const BVSpriteGlyph& g = p.sheet->sprites[static_cast<size_t>(p.index)];
                // Metrics in em become label units, with y growing upward. At size 20, both scales
                // 1, origin 10 and baseline -16, a glyph with the default metrics spans x 10 to 30
                // and y -20 to 0.
                const float s = size * p.sheet->scale * g.scale;
                const float x0 = info.origin + s * g.bearingX, x1 = info.origin + s * (g.bearingX + g.width);
                const float y0 = info.baseline + s * (g.bearingY - g.height), y1 = info.baseline + s * g.bearingY;
                mesh.vertices.push_back({x0, y0, 0.0f});
                mesh.vertices.push_back({x0, y1, 0.0f});
                mesh.vertices.push_back({x1, y1, 0.0f});
                mesh.vertices.push_back({x1, y0, 0.0f});
                const float W = p.sheet->textureWidth, H = p.sheet->textureHeight;
                const BVRect& r = g.rect;
                // Same corner order as the vertices (lower left, upper left, upper right, lower
                // right); the rectangle's y goes with the lower edge.
                mesh.uvs.push_back({r.x / W, r.y / H});
                mesh.uvs.push_back({r.x / W, (r.y + r.height) / H});
                mesh.uvs.push_back({(r.x + r.width) / W, (r.y + r.height) / H});
                mesh.uvs.push_back({(r.x + r.width) / W, r.y / H});
            }
            m_chars.push_back(info);
        }
    }
}

const std::vector<BVRichLabel::CharacterInfo>& BVRichLabel::characterInfo() const
{
    build();
    return m_chars;
}

std::vector<BVRichLabel::Mesh>& BVRichLabel::meshes()
{
    build();
    return m_meshes;
}

// Does not call build(), which could replace the caller's vertices; an index outside the meshes
// built so far is ignored and not counted.
void BVRichLabel::updateGeometry(int32_t materialIndex)
{
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= m_meshes.size())
        return;
    ++m_geometryUpdates;
    setAllDirty();
}

} // namespace BV::Platform
