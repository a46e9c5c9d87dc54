#pragma once
// BVRichLabel: a label whose text may hold inline pictures, `<sprite name="N">`, taken from a
// sprite set (BVSpriteAsset) and its fallback sets, and links (`<link="...">text</link>`, whose
// tags are not shown); "&lt;" and "&amp;" stand for '<' and '&', so that text from users can
// never become a tag. Every other character is plain text.
//
// After layout it offers what a text renderer keeps: one record per drawn character (origin,
// baseline, scale, first vertex, material) and one mesh per material (the pictures of one
// sheet), whose vertices and texture coordinates a caller may rewrite and hand back with
// updateGeometry(); the window draws the meshes as they stand. Main thread only.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

// One picture of a sheet: its glyph metrics in em (bearing from the origin and the baseline,
// size) and its rectangle in the sheet's texture, in pixels.
struct BVVertex3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct BVSpriteGlyph {
    std::string name;
    float bearingX = 0.0f, bearingY = 0.8f, width = 1.0f, height = 1.0f;
    float scale = 1.0f; // the glyph scale
    BVRect rect;
    // A picture file of the resources (an SVG of the kit) that shows this glyph where its
    // sheet has no pixels of its own; empty: none.
    std::string picture;
};

// A sprite set: a sheet of pictures over one texture, and the sets searched after it.
struct BVSpriteAsset {
    std::string name;
    float textureWidth = 1.0f, textureHeight = 1.0f;
    float scale = 1.0f; // the sprite scale
    std::vector<BVSpriteGlyph> sprites;
    std::vector<std::shared_ptr<BVSpriteAsset>> fallbacks;

    // The index of the named picture in this sheet's own table, -1 when absent.
    int32_t indexOf(const std::string& spriteName) const;
    // This set or the first fallback (depth first) whose table holds the name; null when none.
    std::shared_ptr<const BVSpriteAsset> holder(const std::string& spriteName,
                                                const std::shared_ptr<const BVSpriteAsset>& self) const;
};
using BVSpriteAssetPtr = std::shared_ptr<BVSpriteAsset>;

class BVRichLabel : public BVLabel {
public:
    // The character every picture takes in the laid-out text: one em wide and never a break.
    static constexpr const char* kPictureCharacter = "\xE2\x80\x83"; // U+2003

    struct CharacterInfo {
        float origin = 0.0f;   // left edge, label units from the rectangle's left
        float baseline = 0.0f; // label units from the rectangle's top (negative downward)
        float scale = 0.0f;    // the font size it was laid out at
        int32_t vertexIndex = -1;   // first of its four vertices in its material's mesh
        int32_t materialIndex = -1; // -1: plain text
    };
    struct Mesh {
        std::shared_ptr<const BVSpriteAsset> sheet;
        std::vector<BVVertex3> vertices;
        std::vector<BVVector2> uvs;
    };

    BVRichLabel() = default;

    // The text with its tags; the label's text() is what is laid out (pictures as one character).
    const std::string& richText() const { return m_rich; }
    void setRichText(std::string text);
    const BVSpriteAssetPtr& spriteAsset() const { return m_asset; }
    void setSpriteAsset(BVSpriteAssetPtr asset);

    // ---- The laid-out text (made on first use after a change of text, size or rectangle)
    const std::vector<CharacterInfo>& characterInfo() const;
    std::vector<Mesh>& meshes();
    // A caller rewrote a mesh: the renderer takes it as it stands (never laid out again for it).
    void updateGeometry(int32_t materialIndex);
    int32_t geometryUpdates() const { return m_geometryUpdates; }
    // How many pictures the last layout placed; tags that named no picture show as nothing.
    int32_t pictureCount() const { return m_pictureCount; }

private:
    struct Picture {
        size_t byte = 0; // of its character in text()
        std::shared_ptr<const BVSpriteAsset> sheet;
        int32_t index = -1;
    };
    void build() const;

    std::string m_rich;
    BVSpriteAssetPtr m_asset;
    std::vector<Picture> m_pictures;
    mutable std::vector<CharacterInfo> m_chars;
    mutable std::vector<Mesh> m_meshes;
    mutable float m_builtBox[3] = {-1.0f, -1.0f, -1.0f}; // width, height, font size laid out for
    mutable bool m_valid = false;
    int32_t m_geometryUpdates = 0;
    int32_t m_pictureCount = 0;
};

} // namespace BV::Platform
