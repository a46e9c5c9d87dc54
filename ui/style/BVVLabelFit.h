#pragma once
// What a one-line label does with a text too long for its box even at its smallest size: it
// goes on two lines at the small text size (a caption; the smallest size where two lines are too
// few), or it is cut and ends in "…" (a name).
// The label keeps its own size and overflow for texts that fit; a new text is judged again.
// Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVLabelFit : public Platform::BVComponent {
public:
    enum class Mode { TwoLines, Ellipsis };
    explicit BVVLabelFit(Mode mode = Mode::Ellipsis) : BVComponent("BVVLabelFit"), m_mode(mode) {}

    // Puts the fit on the label's node.
    static std::shared_ptr<BVVLabelFit> on(const std::shared_ptr<Platform::BVLabel>& label, Mode mode);

    void sceneLateUpdate() override { fit(); }
    // Judges the label's text now (also done after every frame's layout).
    void fit();

    // The text as it was set, before any cut of its own.
    std::string fullText() const;

    // `text` as much of it as fits `label`'s box with "…" after it (all of it when it fits).
    static std::string cut(Platform::BVLabel& label, const std::string& text);

private:
    Mode m_mode;
    std::weak_ptr<Platform::BVLabel> m_label;
    std::string m_full;   // the text as it was set
    std::string m_shown;  // what this put in its place
    float m_width = -1.0f, m_height = -1.0f;
    float m_size = 0.0f;
    Platform::BVLabel::Overflow m_overflow = Platform::BVLabel::Overflow::Shrink;
    bool m_have = false;
};

} // namespace BV::Views
