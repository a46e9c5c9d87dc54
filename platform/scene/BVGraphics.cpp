#include "platform/scene/BVGraphics.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Platform {

void BVGraphic::setCulled(bool culled)
{
    if (m_culled == culled)
        return;
    m_culled = culled;
    onCullStateChanged(culled);
}

float BVGraphic::effectiveAlpha() const
{
    float a = m_color.a;
    for (auto n = node(); n; n = n->parent())
        if (auto g = n->component<BVCanvasGroup>())
            a *= g->alpha();
    return a;
}

void BVLabel::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setFontSize(float size)
{
    m_fontSize = size;
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setOverflow(Overflow o)
{
    m_overflow = o;
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setMinFontSize(float size)
{
    m_minFontSize = size;
    m_layoutValid = false;
    setAllDirty();
}

const BVTextLayout& BVLabel::textLayout() const
{
    if (m_layoutValid)
        return m_layout;
    m_layout = {};
    float cw = m_fontSize * 0.5f, lh = m_fontSize * 1.2f;
    float x = 0.0f, y = 0.0f;
    m_layout.lineHeights.push_back(lh);
    for (size_t i = 0; i < m_text.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(m_text[i]);
        if ((ch & 0xC0) == 0x80)
            continue; // continuation byte of a code point already counted
        if (ch == '\n') {
            y -= lh;
            x = 0.0f;
            m_layout.lineHeights.push_back(lh);
            continue;
        }
        m_layout.characters.push_back({x, y});
        x += cw;
        m_layout.width = std::max(m_layout.width, x);
    }
    m_layout.height = lh * static_cast<float>(m_layout.lineHeights.size());
    m_layoutValid = true;
    return m_layout;
}

void BVImageGraphic::setSprite(BVSpritePtr sprite)
{
    if (sprite == m_sprite)
        return;
    m_sprite = std::move(sprite);
    setAllDirty();
}

void BVImageGraphic::setFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void BVImageGraphic::setParam(const std::string& name, float a, float b, float c, float d)
{
    for (auto& p : m_material)
        if (p.name == name) {
            p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d;
            return;
        }
    Param p;
    p.name = name;
    p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d;
    m_material.push_back(std::move(p));
}

void BVImageGraphic::setTextureParam(const std::string& name, const std::string& texture)
{
    for (auto& p : m_material)
        if (p.name == name) {
            p.texture = texture;
            return;
        }
    Param p;
    p.name = name;
    p.texture = texture;
    m_material.push_back(std::move(p));
}

const BVImageGraphic::Param* BVImageGraphic::param(const std::string& name) const
{
    for (auto& p : m_material)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace BV::Platform
