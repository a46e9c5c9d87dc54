#pragma once
// Graphics: what a renderer draws for a node. BVGraphic holds the colour and the culling
// state a mask reports; BVLabel draws text (laid out with the real font's measure);
// BVImageGraphic draws a sprite (simple, sliced, tiled or filled). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVSignal.h"
#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Platform {

class BVGraphic : public BVComponent {
public:
    explicit BVGraphic(std::string typeName = "BVGraphic") : BVComponent(std::move(typeName)) {}
    // Graphics are drawn and culled from outside; they have no per-frame hooks.
    bool scenePerFrame() const override { return false; }

    const BVColor& color() const { return m_color; }
    void setColor(BVColor c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    // Set by the mask above (or by hand); a change fires onCullStateChanged with the new state.
    bool culled() const { return m_culled; }
    void setCulled(bool culled);
    BVSignal<bool> onCullStateChanged;

    // The colour's alpha times every canvas group's alpha from this node up.
    float effectiveAlpha() const;
    // Marks everything for redrawing; derived graphics hook their own work here.
    virtual void setAllDirty() { ++m_dirtyCount; }
    int32_t dirtyCount() const { return m_dirtyCount; }

private:
    BVColor m_color;
    bool m_raycastTarget = true;
    bool m_culled = false;
    int32_t m_dirtyCount = 0;
};

// The label's text laid out in its rectangle with the labels' font (BVFont): the size it
// settled on, the lines it broke into and where each character sits. The window draws
// exactly these lines at this size.
struct BVTextLayout {
    struct Char {
        float cursorX = 0.0f; // left edge, from the rectangle's left
        float cursorY = 0.0f; // top of the line, from the rectangle's top (0, then negative)
    };
    struct Line {
        size_t begin = 0; // bytes of the label's text, the break's spaces and '\n' left out
        size_t end = 0;
        float width = 0.0f;
    };
    std::vector<Char> characters; // one a drawn code point, line by line
    std::vector<Line> lines;
    std::vector<float> lineHeights;
    float fontSize = 0.0f;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // every line
    // The lines fit the rectangle (always true when the label has no rectangle yet).
    bool fits = true;
};

class BVLabel : public BVGraphic {
public:
    // Where the lines sit in the rectangle when drawn; the text layout measures from the upper left.
    enum class Alignment : int32_t {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    BVLabel() : BVGraphic("BVLabel") {}
    explicit BVLabel(std::string text) : BVGraphic("BVLabel"), m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    const BVTextLayout& textLayout() const;
    float preferredWidth() const { return textLayout().width; }
    float preferredHeight() const { return textLayout().height; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a) { m_alignment = a; }
    // What a text wider than its rectangle does: runs past it (one line a '\n'), wraps at
    // spaces to the rectangle's width (anywhere in a word wider than that), or shrinks in
    // steps of half a unit (down to minFontSize) until it fits the rectangle's width and height.
    enum class Overflow : int32_t { Overflow = 0, Wrap, Shrink };
    Overflow overflow() const { return m_overflow; }
    void setOverflow(Overflow o);
    float minFontSize() const { return m_minFontSize; }
    void setMinFontSize(float size);

private:
    std::string m_text;
    float m_fontSize = 24.0f;
    Alignment m_alignment = Alignment::UpperLeft;
    Overflow m_overflow = Overflow::Overflow;
    float m_minFontSize = 12.0f;
    mutable BVTextLayout m_layout;
    mutable bool m_layoutValid = false;
    mutable float m_layoutBox[2] = {0.0f, 0.0f}; // the rectangle the layout was made for
};

class BVImageGraphic : public BVGraphic {
public:
    enum class Type : int32_t { Simple = 0, Sliced, Tiled, Filled };

    BVImageGraphic() : BVGraphic("BVImageGraphic") {}
    explicit BVImageGraphic(std::string typeName) : BVGraphic(std::move(typeName)) {}

    const BVSpritePtr& sprite() const { return m_sprite; }
    void setSprite(BVSpritePtr sprite);
    std::string spriteName() const { return m_sprite ? m_sprite->name : std::string(); }
    Type type() const { return m_type; }
    void setType(Type t) { m_type = t; }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) { m_preserveAspect = on; }
    // The material's named parameters, for graphics that feed a shader.
    struct Param {
        std::string name;
        float v[4] = {0, 0, 0, 0};
        std::string texture;
    };
    std::vector<Param>& material() { return m_material; }
    const std::vector<Param>& material() const { return m_material; }
    void setParam(const std::string& name, float a, float b, float c, float d);
    void setTextureParam(const std::string& name, const std::string& texture);
    const Param* param(const std::string& name) const;
    int32_t materialCopies() const { return m_materialCopies; }
    // Gives this image a material of its own (parameters kept).
    void copyMaterial() { ++m_materialCopies; }

private:
    BVSpritePtr m_sprite;
    Type m_type = Type::Simple;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    std::vector<Param> m_material;
    int32_t m_materialCopies = 0;
};

} // namespace BV::Platform
