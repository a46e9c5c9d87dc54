#pragma once
// BVMaterial: what a mesh is drawn with, shared by every renderer that holds it: named colour
// properties ("_Color" is the main colour), a main texture with its tiling, and how the
// texture wraps (clamped at its edge, or repeated). Main thread only.

#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BV::Platform {

struct BVTexture;

class BVMaterial {
public:
    enum class Wrap : int32_t { Clamp = 0, Repeat };
    explicit BVMaterial(std::string name = "Material") : m_name(std::move(name)) {}
    static std::shared_ptr<BVMaterial> make(std::string name) { return std::make_shared<BVMaterial>(std::move(name)); }

    const std::string& name() const { return m_name; }

    void setColor(const std::string& property, BVColor c) { m_colors[property] = c; }
    // White for a property never set.
    BVColor color(const std::string& property) const;
    bool hasColor(const std::string& property) const { return m_colors.count(property) > 0; }
    BVColor color() const { return color("_Color"); }
    void setColor(BVColor c) { setColor("_Color", c); }

    const std::shared_ptr<const BVTexture>& mainTexture() const { return m_texture; }
    void setMainTexture(std::shared_ptr<const BVTexture> t) { m_texture = std::move(t); }
    Wrap wrapMode() const { return m_wrap; }
    void setWrapMode(Wrap w) { m_wrap = w; }
    BVVector2 textureScale{1.0f, 1.0f};
    // An opaque material (the default) draws whatever alpha its colours carry as 1.
    bool transparent = false;

    // The main texture's colour at (u, v) (0..1 across it, tiled by the scale and wrapped by
    // the mode), white without a texture.
    BVColor sample(float u, float v) const;
    // A texture's 0xAARRGGBB pixel as a colour.
    static BVColor colorOfPixel(uint32_t argb);

private:
    std::string m_name;
    std::map<std::string, BVColor> m_colors;
    std::shared_ptr<const BVTexture> m_texture;
    Wrap m_wrap = Wrap::Clamp;
};

using BVMaterialPtr = std::shared_ptr<BVMaterial>;

} // namespace BV::Platform
