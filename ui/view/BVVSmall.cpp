/*
 * Small scene components that each act on the node they sit on or on a control they are given. The
 * pager works from scroll view signals, the underline and the height fitter recompute every frame,
 * and the zebra background decides once at start. The opacity helpers work through a canvas group
 * on the node, so they affect its whole subtree.
 */
#include "ui/view/BVVSmall.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"

#include <cmath>

namespace BV::Views {

using Platform::BVNodePtr;

// ---- Pager

void Pager::onBeginDrag()
{
    if (m_scroll)
        startPosition = m_scroll->horizontalNormalizedPosition();
}

void Pager::onEndDrag()
{
    if (!m_scroll)
        return;
    float now = m_scroll->horizontalNormalizedPosition();
    // Where the drag began picks the threshold, so a short pull past it turns the page: from 0.0,
    // release at 0.35 goes to 1 and at 0.25 returns to 0; from 1.0, release at 0.65 goes to 0. A
    // drag that began between 0.2 and 0.8 is left where it stops.
    if (startPosition < 0.2f)
        m_scroll->setHorizontalNormalizedPosition(now > 0.3f ? 1.0f : 0.0f);
    else if (startPosition > 0.8f)
        m_scroll->setHorizontalNormalizedPosition(now < 0.7f ? 0.0f : 1.0f);
}

// Call once, after m_scroll is set: the destructor unbinds with the keys stored here, and a second
// call would overwrite them.
void Pager::bind()
{
    if (!m_scroll)
        return;
    m_keys[0] = m_scroll->onBeginDragSignal.add([this](const Platform::BVPointerEvent&) { onBeginDrag(); });
    m_keys[1] = m_scroll->onEndDragSignal.add([this](const Platform::BVPointerEvent&) { onEndDrag(); });
    m_keys[2] = m_scroll->onValueChanged.add([this](Platform::BVVector2 v) { onValueChange(v); });
}

Pager::~Pager()
{
    // The scroll view may outlive the pager: it must not call a pager that is gone.
    if (m_scroll) {
        m_scroll->onBeginDragSignal.remove(m_keys[0]);
        m_scroll->onEndDragSignal.remove(m_keys[1]);
        m_scroll->onValueChanged.remove(m_keys[2]);
    }
}

// ---- Progress

void BVVProgerss::setProgress(float progress)
{
    if (m_progress)
        m_progress->setFillAmount(progress);
}

// ---- Underline

void Underline::sceneStart()
{
    auto n = node();
    if (!n)
        return;
    m_text = n->component<Platform::BVLabel>();
    m_line = Platform::BVNode::make("Underline");
    n->addChild(m_line);
    m_lineImage = m_line->addComponent<Platform::BVImageGraphic>();
    if (m_text)
        m_lineImage->setColor(m_text->color());
    // With both anchors on the text's pivot, the size delta is the line's actual size and its
    // position is measured from that pivot.
    auto piv = n->transform().pivot();
    m_line->transform().setAnchors(piv, piv);
}

void Underline::sceneUpdate()
{
    if (!m_text || !m_line)
        return;
    const auto& layout = m_text->textLayout();
    int32_t count = static_cast<int32_t>(layout.characters.size());
    // The end is recomputed each frame as the last character, so a value set from outside does not
    // last; only underlineStart is a real input.
    underlineEnd = count - 1;
    if (underlineStart >= underlineEnd || underlineStart < 0)
        return;
    float h = layout.lineHeights.empty() ? 0.0f : layout.lineHeights.front();
    float s = 1.0f;
    for (auto p = node(); p; p = p->parent())
        if (auto c = p->component<Platform::BVCanvas>()) {
            // The nearest canvas, starting at this node, converts layout units: at scale factor 2,
            // s is 0.5, so cursors at 10 and 50 give a centre of 15 and a width of 20.
            s = c->scaleFactor() > 0.0f ? 1.0f / c->scaleFactor() : 1.0f;
            break;
        }
    const auto& a = layout.characters[static_cast<size_t>(underlineStart)];
    const auto& b = layout.characters[static_cast<size_t>(underlineEnd)];
    auto& t = m_line->transform();
    t.setAnchoredPosition({s * (a.cursorX + b.cursorX) / 2.0f, s * (a.cursorY - h)});
    t.setSizeDelta({s * std::fabs(a.cursorX - b.cursorX), h / 10.0f});
}

// ---- Parent size fitter

void BVVParrentSizeFitter::sceneUpdate()
{
    auto n = node();
    if (!n)
        return;
    if (!m_layoutElement)
        m_layoutElement = n->component<Platform::BVLayoutElement>();
    // Read every frame so that the row follows a parent that is resized later.
    if (m_layoutElement && n->parent())
        m_layoutElement->minHeight = n->parent()->localRect().height;
}

// ---- Alpha helpers

float BVVRectTransformAlphaExtension::setAlpha(const BVNodePtr& node, float alpha)
{
    if (!node)
        return 1.0f;
    auto g = node->component<Platform::BVCanvasGroup>();
    if (!g)
        g = node->addComponent<Platform::BVCanvasGroup>();
    g->setAlpha(alpha);
    return g->alpha();
}

float BVVRectTransformAlphaExtension::setAlpha(const std::shared_ptr<Platform::BVGraphic>& graphic, float alpha)
{
    return setAlpha(graphic ? graphic->node() : nullptr, alpha);
}

float BVVRectTransformAlphaExtension::getAlpha(const BVNodePtr& node)
{
    if (!node)
        return 1.0f;
    // Reading never adds a group; a node without one counts as fully opaque.
    auto g = node->component<Platform::BVCanvasGroup>();
    return g ? g->alpha() : 1.0f;
}

float BVVRectTransformAlphaExtension::getAlpha(const std::shared_ptr<Platform::BVGraphic>& graphic)
{
    return getAlpha(graphic ? graphic->node() : nullptr);
}

// ---- Zebra rows

void BVVCellBack::sceneStart()
{
    auto n = node();
    if (!n)
        return;
    auto row = n->parent();
    // Rows 0, 2, 4 lose their background; the index is read only here, so later reordering does
    // not update it.
    if (row && row->siblingIndex() % 2 == 0)
        n->setActive(false);
}

} // namespace BV::Views
