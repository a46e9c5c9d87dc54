/*
 * Keeps a chosen index into a list of labels and mirrors it in a text and two buttons. Every
 * change ends in refresh(), which redraws from the stored state, and index -1 stands for no
 * choice.
 */
#include "game/conventions/BVVConventionChoice.h"

namespace BV::Game {

void BVVConventionChoice::setOptions(std::vector<std::string> labels)
{
    m_labels = std::move(labels);
    // A shorter list can leave the index past its end; the choice is then dropped without firing
    // onChange.
    if (m_value >= static_cast<int32_t>(m_labels.size()))
        m_value = -1;
    refresh();
}

void BVVConventionChoice::setValue(int32_t index, const std::string& unlisted)
{
    m_unlisted = unlisted;
    m_value = index >= 0 && index < static_cast<int32_t>(m_labels.size()) ? index : -1;
    refresh();
}

void BVVConventionChoice::setInteractable(bool on)
{
    m_interactable = on;
    refresh();
}

void BVVConventionChoice::step(int32_t by)
{
    if (!m_interactable || m_labels.empty())
        return;
    // Nothing chosen yet: the first step chooses an end of the list.
    int32_t next = m_value < 0 ? (by > 0 ? 0 : static_cast<int32_t>(m_labels.size()) - 1) : m_value + by;
    if (next < 0 || next >= static_cast<int32_t>(m_labels.size()) || next == m_value)
        return;
    m_value = next;
    refresh();
    // Fired last, so a handler that calls value() already sees the new index.
    onChange(m_value);
}

void BVVConventionChoice::refresh()
{
    if (m_text)
        m_text->setText(m_value >= 0 ? m_labels[static_cast<size_t>(m_value)] : m_unlisted);
    const int32_t last = static_cast<int32_t>(m_labels.size()) - 1;
    // With nothing chosen, -1 is neither end of a filled list, so both buttons stay usable; an
    // empty list disables both.
    if (m_back)
        m_back->setInteractable(m_interactable && m_value != 0 && last >= 0);
    if (m_on)
        m_on->setInteractable(m_interactable && m_value != last && last >= 0);
}

} // namespace BV::Game
