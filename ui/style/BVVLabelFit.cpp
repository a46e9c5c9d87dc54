#include "ui/style/BVVLabelFit.h"

#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

namespace BV::Views {

using Platform::BVLabel;

std::shared_ptr<BVVLabelFit> BVVLabelFit::on(const std::shared_ptr<BVLabel>& label, Mode mode)
{
    auto n = label ? label->node() : nullptr;
    if (!n)
        return nullptr;
    auto fit = n->component<BVVLabelFit>();
    if (!fit)
        fit = n->addComponent<BVVLabelFit>(mode);
    fit->m_mode = mode;
    fit->m_label = label;
    return fit;
}

namespace {
// Where the UTF-8 character before `at` starts.
size_t previousStart(const std::string& s, size_t at)
{
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
            break;
    }
    return at;
}
} // namespace

std::string BVVLabelFit::cut(BVLabel& label, const std::string& text)
{
    label.setText(text);
    if (label.textLayout().fits)
        return text;
    static const std::string kEllipsis = "\xE2\x80\xA6";
    // Characters off the end until the rest and the ellipsis fit.
    size_t end = text.size();
    while (end > 0) {
        end = previousStart(text, end);
        size_t keep = end;
        while (keep > 0 && text[keep - 1] == ' ')
            --keep;
        std::string shorter = text.substr(0, keep) + kEllipsis;
        label.setText(shorter);
        if (label.textLayout().fits)
            return shorter;
    }
    label.setText(kEllipsis);
    return kEllipsis;
}

std::string BVVLabelFit::fullText() const
{
    auto label = m_label.lock();
    if (!label)
        return {};
    // A text set since the last fit is the label's own; what the fit put there stands for m_full.
    return m_have && label->text() == m_shown ? m_full : label->text();
}

void BVVLabelFit::fit()
{
    auto label = m_label.lock();
    auto n = node();
    if (!label || !n)
        return;
    const auto r = n->localRect();
    const std::string& now = label->text();
    if (!m_have) {
        m_size = label->fontSize();
        m_overflow = label->overflow();
        m_have = true;
    } else if (now == m_shown && r.width == m_width && r.height == m_height) {
        return;
    }
    if (now != m_shown)
        m_full = now;
    m_width = r.width;
    m_height = r.height;
    if (r.width <= 0.0f || r.height <= 0.0f) {
        m_shown = now;
        return;
    }
    // As the label was made, first.
    label->setFontSize(m_size);
    label->setOverflow(m_overflow);
    label->setText(m_full);
    if (!label->textLayout().fits) {
        if (m_mode == Mode::TwoLines) {
            label->setFontSize(std::min(m_size, Style::textSmall));
            label->setOverflow(BVLabel::Overflow::Wrap);
            // A narrow box that two lines of it do not fill takes the smallest size.
            if (!label->textLayout().fits)
                label->setFontSize(Style::textMin);
        } else {
            cut(*label, m_full);
        }
    }
    m_shown = label->text();
}

} // namespace BV::Views
