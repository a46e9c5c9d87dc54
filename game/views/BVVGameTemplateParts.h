#pragma once
// What the game view's templates and its table layouts share: sizes from the style table, the
// modal frame and its lines and buttons, the layouts and felt the table view is built with, and
// each group of templates' registration. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Game::GameTemplateParts {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Align = Platform::BVLabel::Alignment;
using Overflow = Platform::BVLabel::Overflow;

// A seat: the badge (avatar and nick) over its clock.
constexpr float kSeatWidth = 200.0f;
constexpr float kSeatHeight = 150.0f;
constexpr float kAvatar = 56.0f;
constexpr float kClockHeight = 24.0f;
// My seat adds a line of five action buttons.
constexpr float kMyWidth = 5.0f * Style::buttonHeight + 4.0f * Style::gap + 2.0f * Style::padding;
constexpr float kMyHeight = kSeatHeight + Style::buttonHeight + Style::gap;

inline BVNodePtr child(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

// ---- The modals' frame and parts

constexpr float kPanelWidth = Style::contentWidth;
constexpr float kResultWidth = Style::contentWidth + 160.0f;
// How far the scrim and the felt reach past the screen's edges.
constexpr float kBleed = Style::barHeight * 4.0f;

// The height of `lines` lines of text of `size`.
float linesHigh(float size, int lines);

// A press on `b` calls `fn` on the `T` of `owner` (or of its children) while it lives.
template <class T>
void onPress(const std::shared_ptr<BVButton>& b, const BVNodePtr& owner, std::function<void(T&)> fn)
{
    std::weak_ptr<BVNode> w = owner;
    b->onClick.add([w, fn] {
        if (auto n = w.lock()) {
            auto t = n->component<T>();
            if (!t)
                t = n->componentInChildren<T>(true);
            if (t)
                fn(*t);
        }
    });
}

template <class T>
void onPress(const std::shared_ptr<BVButton>& b, const BVNodePtr& owner, void (T::*press)())
{
    onPress<T>(b, owner, std::function<void(T&)>([press](T& t) { (t.*press)(); }));
}

// A kit button of `kind` on `n` with its label; the button goes to `button` when asked for.
std::shared_ptr<BVLabel> textButton(const BVNodePtr& n, Kit::ButtonKind kind,
                                              std::shared_ptr<BVButton>* button = nullptr);

// A modal's root over a scrim, its safe area and the centred panel its parts stack in.
struct ModalFrame {
    BVNodePtr root, safe, panel;
};
ModalFrame modalFrame(const char* name, float width = kPanelWidth);

// A line of text in the panel's column.
std::shared_ptr<BVLabel> line(const BVNodePtr& panel, const char* name, float size, Platform::BVColor colour,
                                        int lines = 1,
                                        Overflow overflow = Overflow::Shrink);

// A centred row of buttons in the panel's column, and a button of `width` in it.
BVNodePtr buttonRow(const BVNodePtr& panel, const char* name = "Buttons");
BVNodePtr rowButton(const BVNodePtr& row, const char* name, float width);

// ---- Each group of templates registers itself with the client's library.

void addSeatTemplates(Platform::BVTemplateLibrary& lib);
void addModalTemplates(Platform::BVTemplateLibrary& lib);
void addResultTemplates(Platform::BVTemplateLibrary& lib);
void addChatPanelTemplate(Platform::BVTemplateLibrary& lib);

// The markers of a table of `seats` for a player (my seat at the bottom) or a watcher.
BVNodePtr layoutTemplate(int32_t seats, bool player);

// Where the felt and the card layer stand in the tall shape or the wide one.
void shapeFelt(const BVNodePtr& table, const BVNodePtr& layer, bool wide);

} // namespace BV::Game::GameTemplateParts
