/*
 * Builds the pages where a game's settings are chosen, entirely from code. frame() makes the page
 * and hands back a scrolling column and a bottom column; the other builders add one named row to
 * such a column and return the controls the screen needs. Small components on the nodes adjust
 * colours, knob position, widths and row heights at layout time. Change handlers may be left
 * empty, and handlers that reach back to a control hold it weakly.
 */
#include "game/conventions/BVConventionKit.h"

#include "game/conventions/BVVConventionChoice.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVScrollView.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::ConventionKit {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Align = Platform::BVLabel::Alignment;
using Platform::BVNode;

// Shared by cells() and CellLines, so that the first height of a group and its later corrections
// follow one measure.
constexpr float kOptionHeight = Style::touchMin + Style::gap;

std::shared_ptr<Platform::BVLabel> label(const BVNodePtr& n, float size = Style::textBody,
                                         Platform::BVColor colour = Style::text, Align align = Align::MiddleLeft)
{
    // Labels decline presses, so a touch on a caption reaches the control under it.
    auto l = Kit::label(n, size, colour, align);
    l->setRaycastTarget(false);
    return l;
}

// An option cell's look follows its toggle: the chosen one raised in the primary colour, one
// that cannot be pressed dimmed.
class OptionLook : public Platform::BVComponent {
public:
    OptionLook() : BVComponent("OptionLook") {}
    std::shared_ptr<Platform::BVToggle> toggle;
    std::shared_ptr<Platform::BVImageGraphic> face;
    std::shared_ptr<Platform::BVLabel> text;
    // The state is read from the toggle at layout, not taken from its change event, so an option
    // switched on without notification, as radio() does with its first one, gets its look too.
    void sceneLayout() override
    {
        if (!toggle || !face)
            return;
        const bool on = toggle->isOn();
        const bool live = toggle->interactable();
        face->setSprite(Kit::sprite(on ? Style::Sprite::cellSelected : Style::Sprite::cell));
        // Being chosen comes before being pressable: a chosen option that is locked keeps the
        // primary colour and the bright text, and only an unchosen locked one is dimmed.
        face->setColor(on ? Style::primary : live ? Style::surfaceRaised : Style::surface);
        if (text)
            text->setColor(live || on ? Style::text : Style::textMuted);
    }
};

// The switch's knob sits at the end its value names.
class KnobPlace : public Platform::BVComponent {
public:
    KnobPlace() : BVComponent("KnobPlace") {}
    std::shared_ptr<Views::BVVSwitch> sw;
    // The distance between the knob's two end positions. Its centre stands half of it to either
    // side of the middle: with a travel of 40 it is at 20 when on and at -20 when off.
    float travel = 0.0f;
    void sceneLayout() override
    {
        if (auto n = node(); n && sw)
            n->transform().setAnchoredPosition({(sw->boolValue() ? 0.5f : -0.5f) * travel, 0.0f});
    }
};

// A column as wide as the style's column, or as the screen where it is narrower (a phone held
// upright): nothing of the page runs past the screen's edges.
class FitWidth : public Platform::BVComponent {
public:
    FitWidth() : BVComponent("BVConventionFitWidth") {}
    void sceneLayout() override
    {
        auto n = node();
        auto parent = n ? n->parent() : nullptr;
        if (!parent)
            return;
        const float width = std::min(Style::contentWidth, parent->localRect().width);
        // A parent not laid out yet has no width and is left for a later pass. The size is written
        // only when it differs, so a settled column is not changed again at every layout.
        if (width > 0.0f && n->transform().sizeDelta().x != width)
            n->transform().setSizeDelta({width, n->transform().sizeDelta().y});
    }
};

// The lines a group's cells take at the width the row has: its height follows, so that cells
// that wrap on a narrow screen push the rows below down instead of lying over them.
class CellLines : public Platform::BVComponent {
public:
    CellLines() : BVComponent("BVConventionCellLines") {}
    size_t count = 0;
    // The width of one cell, which must be the one given to the grid in cells(), or the lines
    // counted here would not match the lines drawn.
    float cell = 0.0f;
    void sceneLayout() override
    {
        auto n = node();
        auto e = n ? n->component<Platform::BVLayoutElement>() : nullptr;
        const float width = n ? n->localRect().width : 0.0f;
        // Written as a negated comparison so that a width that is not a number is turned away as
        // well.
        if (!e || !(width > 0.0f) || count == 0)
            return;
        // A line of n cells has only n - 1 gaps, so one gap is added to the width before dividing.
        // If the gap were 8, a width of 312 with cells of 72 would give 320 / 80 = 4 a line. A row
        // narrower than one cell still counts one, which also keeps the next division off zero.
        const size_t perLine = std::max<size_t>(1, static_cast<size_t>((width + Style::gap) / (cell + Style::gap)));
        // Rounds up: 5 cells at 4 a line give (5 + 3) / 4 = 2 lines.
        const size_t lines = (count + perLine - 1) / perLine;
        const float height = static_cast<float>(lines) * kOptionHeight + static_cast<float>(lines - 1) * Style::gap;
        if (e->preferredHeight != height)
            e->preferredHeight = height;
    }
};

BVNodePtr row(const BVNodePtr& content, const std::string& name, float height)
{
    auto n = content->addChild(name);
    Kit::prefer(n, -1.0f, height);
    return n;
}

// The cells of a group: as many a line as fit, each at least a touch target wide.
BVNodePtr cells(const BVNodePtr& content, const std::string& name, size_t count)
{
    const float cell = 72.0f;
    // Only a first estimate, made for the style's full column less its padding on both sides,
    // because the real width is not known while building. CellLines repeats the sum with the width
    // the row gets.
    const float width = Style::contentWidth - 2.0f * Style::padding;
    const size_t perLine = std::max<size_t>(1, static_cast<size_t>((width + Style::gap) / (cell + Style::gap)));
    const size_t lines = (count + perLine - 1) / perLine;
    auto n = row(content, name, static_cast<float>(lines) * kOptionHeight + static_cast<float>(lines - 1) * Style::gap);
    Kit::grid(n, {cell, kOptionHeight}, Style::gap, 0);
    auto fit = n->addComponent<CellLines>();
    fit->count = count;
    fit->cell = cell;
    return n;
}

// Builds one option with its toggle, selection data and look. With a group the options exclude
// each other through it; with a null group, as multi() passes, each can be on by itself. The cell
// comes back inactive, and the caller must switch it on once the whole list is filled.
std::shared_ptr<Views::BVVSelection> optionCell(const BVNodePtr& parent, int32_t index, const Option& o,
                                                const std::shared_ptr<Platform::BVToggleGroup>& group)
{
    // Made without a parent, so that it can be switched off before it joins the tree and does not
    // wake half built.
    auto n = BVNode::make("Option" + std::to_string(index));
    auto face = Kit::image(n, Style::Sprite::cell, Style::surfaceRaised);
    auto t = n->addComponent<Platform::BVToggle>();
    auto s = n->addComponent<Views::BVVSelection>();
    s->m_index = index;
    s->m_value = o.value;
    s->m_toggle = t;
    auto l = label(n->addChild("Label"), Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    s->m_text = l;
    s->m_textStr = o.text;
    auto look = n->addComponent<OptionLook>();
    look->toggle = t;
    look->face = face;
    look->text = l;
    n->setActive(false); // registers with its group when it wakes, after the group is set
    parent->addChild(n);
    if (group) {
        t->setGroup(group);
    } else {
        // An option of a multi-group is a group of its own, so several stay on; the
        // multi-group keeps the last one on.
        auto own = n->addComponent<Platform::BVToggleGroup>();
        // The toggle is alone in this group, so without this permission it could not be switched
        // off again.
        own->allowSwitchOff = true;
        t->setGroup(own);
    }
    return s;
}

} // namespace

// Lays out the page: a backdrop over the whole screen and, inside the safe area, a fixed bottom
// band with the scrolling column above it. The returned content and bottom are the columns that
// rows are added to.
Frame frame(const std::string& name)
{
    Frame f;
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    Kit::backdrop(f.root, Style::background);
    // What can be pressed keeps inside the screen's safe area; the backdrop covers the rest.
    f.root->addComponent<Views::BVVSafeArea>();
    auto safe = f.root->addChild("SafeArea");
    Kit::fill(safe);
    // Room for one button and one line of text, with a gap between them and one at either end.
    const float bottomHeight = Style::buttonHeight + Style::textBody + 3.0f * Style::gap;
    f.bottom = safe->addChild("Bottom");
    Kit::bottomBand(f.bottom, bottomHeight);
    auto inner = f.bottom->addChild("Inner");
    Kit::place(inner, {0.5f, 0.5f}, {Style::contentWidth, bottomHeight});
    Kit::column(inner, Style::gap, Style::gap);
    inner->addComponent<FitWidth>();
    // From here on bottom means the inner column, centred and limited in width, and no longer the
    // full-width band around it; callers add their rows to the inner one.
    f.bottom = inner;
    auto viewport = safe->addChild("Viewport");
    // The inset equals the band's height, so scrolled rows end above the band instead of passing
    // under its buttons.
    Kit::fill(viewport, 0.0f, bottomHeight, 0.0f, 0.0f);
    viewport->addComponent<Platform::BVRectMask>();
    // A finger (or the mouse) dragging between the rows moves them too, not only one that
    // starts on a control: the viewport takes the press itself, drawing nothing.
    Platform::BVColor grip = Style::background;
    grip.a = 0.0f;
    Kit::backdrop(viewport, grip)->setRaycastTarget(true);
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    scroll->movementType = Platform::BVScrollView::Movement::Clamped;
    auto column = viewport->addChild("Content");
    // Anchor and pivot both sit at the top centre, so the column hangs from the viewport's top
    // edge and grows downwards as rows are added.
    column->transform().setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    column->transform().setPivot({0.5f, 1.0f});
    column->transform().setSizeDelta({Style::contentWidth, 0.0f});
    Kit::column(column, Style::gap, Style::padding);
    column->addComponent<FitWidth>();
    scroll->content = column;
    f.content = column;
    return f;
}

// Returns the icon and the name label for the screen to fill. The icon starts as a card back, and
// the name begins one gap to the right of the icon's square.
std::pair<std::shared_ptr<Platform::BVImageGraphic>, std::shared_ptr<Platform::BVLabel>> heading(
    const BVNodePtr& content)
{
    auto n = row(content, "Heading", Style::iconButton);
    auto icon = n->addChild("GameIcon");
    Kit::place(icon, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    auto image = Kit::image(icon, Style::Sprite::cardBack);
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    auto name = n->addChild("GameName");
    Kit::fill(name, Style::iconButton + Style::gap, 0.0f, 0.0f, 0.0f);
    return {image, label(name, Style::textTitle)};
}

// A long title or text (a long translation, a narrow phone) shrinks to its row instead of
// running past the column.
std::shared_ptr<Platform::BVLabel> title(const BVNodePtr& content, const std::string& name)
{
    auto l = label(row(content, name, Style::textHeading + Style::gap), Style::textHeading, Style::textMuted);
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    return l;
}

std::shared_ptr<Platform::BVLabel> text(const BVNodePtr& content, const std::string& name)
{
    auto l = label(row(content, name, Style::touchMin));
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    return l;
}

// One choice out of several. The same group object joins the toggles and lists the selections in
// option order, so an option's index is also its place in m_toggles.
std::shared_ptr<Views::BVVSelectableGroup> radio(const BVNodePtr& content, const std::string& name,
                                                 const std::vector<Option>& options, std::function<void(bool)> change)
{
    auto n = cells(content, name, options.size());
    auto g = n->addComponent<Views::BVVSelectableGroup>();
    for (size_t i = 0; i < options.size(); ++i) {
        auto s = optionCell(n, static_cast<int32_t>(i), options[i], g);
        g->m_toggles.push_back(s);
        // Only the option switched on reports, so one switch runs the handler once.
        std::weak_ptr<Platform::BVToggle> t = s->m_toggle;
        s->m_toggle->onValueChanged.add([t, change](bool on) {
            if (on && change)
                change(on);
        });
    }
    // The cells wake only now, when each has its group and the list is complete.
    for (auto& s : g->m_toggles)
        s->node()->setActive(true);
    // The first option starts on silently: the change handler does not run for it, so the screen
    // must take the starting value itself.
    if (!g->m_toggles.empty())
        g->m_toggles.front()->m_toggle->setIsOnWithoutNotify(true);
    return g;
}

// Several choices at once. Unlike radio(), the handler runs for switching off as well as on, since
// either changes the set, and no option is switched on here.
std::shared_ptr<Views::BVVSelectableMultiGroup> multi(const BVNodePtr& content, const std::string& name,
                                                      const std::vector<Option>& options,
                                                      std::function<void(bool)> change)
{
    auto n = cells(content, name, options.size());
    auto g = n->addComponent<Views::BVVSelectableMultiGroup>();
    for (size_t i = 0; i < options.size(); ++i) {
        auto s = optionCell(n, static_cast<int32_t>(i), options[i], nullptr);
        // The toggle belongs to a group of its own, so this link is what ties the selection to the
        // multi-group.
        s->m_group = g;
        std::weak_ptr<Views::BVVSelection> weak = s;
        s->m_toggle->onValueChanged.add([weak, change](bool on) {
            // check() comes before the caller's handler, so that the handler reads the selection
            // after the group's rule has been applied.
            if (auto sel = weak.lock())
                sel->check();
            if (change)
                change(on);
        });
        g->m_toggles.push_back(s);
    }
    for (auto& s : g->m_toggles)
        s->node()->setActive(true);
    return g;
}

// A row that steps through a list: a square button at each end and the current value between them.
// The choice component sits on the row, and both buttons call its stepping methods.
std::shared_ptr<BVVConventionChoice> choice(const BVNodePtr& content, const std::string& name,
                                            std::function<void(int32_t)> change)
{
    auto n = row(content, name, Style::buttonHeight);
    auto c = n->addComponent<BVVConventionChoice>();
    auto step = [&](const char* part, float anchorX, const char* glyph, void (BVVConventionChoice::*fn)()) {
        auto b = n->addChild(part);
        Kit::place(b, {anchorX, 0.5f}, {Style::buttonHeight, Style::buttonHeight});
        auto button = Kit::button(b, Views::Kit::ButtonKind::Secondary);
        auto l = label(b->addChild("Label"), Style::textHeading, Style::text, Align::MiddleCenter);
        Kit::fill(l->node());
        l->setText(glyph);
        // The choice keeps its buttons in m_back and m_on, so a strong pointer inside a button's
        // handler would close a ring and neither would be freed.
        std::weak_ptr<BVVConventionChoice> w = c;
        button->onClick.add([w, fn] {
            if (auto at = w.lock())
                ((*at).*fn)();
        });
        return button;
    };
    c->m_back = step("Back", 0.0f, "<", &BVVConventionChoice::stepBack);
    c->m_on = step("On", 1.0f, ">", &BVVConventionChoice::stepOn);
    auto value = n->addChild("Value");
    // Insets of a button and a gap on both sides keep a long value clear of the step buttons.
    Kit::fill(value, Style::buttonHeight + Style::gap, 0.0f, Style::buttonHeight + Style::gap, 0.0f);
    Kit::image(value, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
    c->m_text = label(value->addChild("Text"), Style::textHeading, Style::text, Align::MiddleCenter);
    Kit::fill(c->m_text->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    if (change)
        c->onChange.add(std::move(change));
    return c;
}

// An on/off row with the caption on the left and the switch on the right. Returns both, as the
// caption is still empty.
std::pair<std::shared_ptr<Views::BVVSwitch>, std::shared_ptr<Platform::BVLabel>> toggle(
    const BVNodePtr& content, const std::string& name, std::function<void(bool)> change)
{
    const float w = Style::touchMin * 1.5f;
    auto n = row(content, name, Style::touchMin);
    auto text = n->addChild("Label");
    // The right inset is the switch's width and a gap, so the caption ends before the switch.
    Kit::fill(text, 0.0f, 0.0f, w + Style::gap, 0.0f);
    auto l = label(text);
    auto sliderNode = n->addChild("Slider");
    Kit::place(sliderNode, {1.0f, 0.5f}, {w, Style::touchMin});
    auto slider = sliderNode->addComponent<Platform::BVSlider>();
    auto sw = n->addComponent<Views::BVVSwitch>();
    sw->m_slider = slider;
    const float trackH = Style::touchMin - Style::gap * 1.5f;
    auto track = [&](const char* part, Platform::BVColor tint) {
        auto t = sliderNode->addChild(part);
        Kit::place(t, {0.5f, 0.5f}, {w - Style::gap, trackH});
        auto image = Kit::image(t, Style::Sprite::toggleTrack, tint);
        image->setRaycastTarget(false);
        return image;
    };
    // The three tracks lie exactly over each other, and the switch is given one each for off, on
    // and disabled.
    sw->m_lightOff = track("TrackOff", Style::secondary);
    sw->m_lightOn = track("TrackOn", Style::primary);
    sw->m_disableBG = track("TrackDisabled", Style::surfaceRaised);
    auto knob = sliderNode->addChild("Knob");
    // Six less than the track's height leaves a margin of 3 above and below the knob.
    const float k = trackH - 6.0f;
    Kit::place(knob, {0.5f, 0.5f}, {k, k});
    Kit::image(knob, Style::Sprite::toggleKnob, Style::text)->setRaycastTarget(false);
    auto place = knob->addComponent<KnobPlace>();
    place->sw = sw;
    // The track's width less the knob and the same 6, so at either end the knob stops 3 short of
    // the track's edge.
    place->travel = w - Style::gap - k - 6.0f;
    // Bound after the slider and tracks are assigned and before the caller's handler is added, so
    // a change raised while binding does not reach the caller.
    sw->bind();
    if (change)
        sw->onBoolValueChanged.add(std::move(change));
    return {sw, l};
}

// A password row with two labels over the field, a hint and the typed text, of which one shows at
// a time. The change handler follows the typing, the end handler the end of editing.
std::shared_ptr<Platform::BVInputField> password(const BVNodePtr& content, const std::string& name,
                                                 std::function<void(const std::string&)> change,
                                                 std::function<void(const std::string&)> end)
{
    auto n = row(content, name, Style::fieldHeight);
    Kit::image(n, Style::Sprite::field, Style::field);
    auto f = n->addComponent<Platform::BVInputField>();
    f->password = true;
    f->characterLimit = 32;
    auto hint = n->addChild("PasswordPlaceHolder");
    Kit::fill(hint, Style::padding, 0.0f, Style::padding, 0.0f);
    auto h = label(hint, Style::textBody, Style::hintOnField);
    auto typed = n->addChild("Typed");
    Kit::fill(typed, Style::padding, 0.0f, Style::padding, 0.0f);
    auto t = label(typed, Style::textBody, Style::textOnField);
    // The hint shows while the field is empty; the bullets of the typed text otherwise.
    std::weak_ptr<Platform::BVLabel> wh = h, wt = t;
    // The function below is stored in the field's own events; a strong pointer to the field there
    // would keep it alive for ever.
    std::weak_ptr<Platform::BVInputField> wf = f;
    // The event's text is ignored and the field is asked instead, because the label must get the
    // shown form and not the password itself.
    auto show = [wh, wt, wf](const std::string&) {
        auto field = wf.lock();
        auto hl = wh.lock();
        auto tl = wt.lock();
        if (!field || !hl || !tl)
            return;
        hl->node()->setActive(field->text().empty());
        tl->node()->setActive(!field->text().empty());
        tl->setText(field->shownText());
    };
    f->onValueChanged.add(show);
    f->onEndEdit.add(show);
    // The field starts empty and no event has run yet, so the first state is set by hand: hint
    // visible, typed text hidden.
    typed->setActive(false);
    if (change)
        f->onValueChanged.add(std::move(change));
    if (end)
        f->onEndEdit.add(std::move(end));
    return f;
}

// Only the button is returned; its caption is empty and is reached through the child named
// "Label".
std::shared_ptr<Platform::BVButton> button(const BVNodePtr& parent, const std::string& name, bool primary,
                                           std::function<void()> press)
{
    auto n = row(parent, name, Style::buttonHeight);
    auto b = Kit::button(n, primary ? Views::Kit::ButtonKind::Primary : Views::Kit::ButtonKind::Secondary);
    auto l = label(n->addChild("Label"), Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(l->node(), Style::padding, 0.0f, Style::padding, 0.0f);
    // An empty function is not added, since calling one throws.
    if (press)
        b->onClick.add(std::move(press));
    return b;
}

// A value between a minus and a plus button. The row keeps no number: the handlers change it, and
// the screen writes the result into the returned label.
std::shared_ptr<Platform::BVLabel> stepper(const BVNodePtr& content, const std::string& name,
                                           std::function<void()> back, std::function<void()> on)
{
    auto n = row(content, name, Style::buttonHeight);
    auto value = n->addChild("Value");
    Kit::fill(value, Style::buttonHeight + Style::gap, 0.0f, Style::buttonHeight + Style::gap, 0.0f);
    Kit::image(value, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
    auto l = label(value->addChild("Text"), Style::textHeading, Style::text, Align::MiddleCenter);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    auto step = [&](const char* part, float anchorX, const char* glyph, std::function<void()> fn) {
        auto b = n->addChild(part);
        Kit::place(b, {anchorX, 0.5f}, {Style::buttonHeight, Style::buttonHeight});
        auto button = Kit::button(b, Views::Kit::ButtonKind::Secondary);
        auto g = label(b->addChild("Label"), Style::textHeading, Style::text, Align::MiddleCenter);
        Kit::fill(g->node());
        g->setText(glyph);
        if (fn)
            button->onClick.add(std::move(fn));
        else
            b->setActive(false);
    };
    // "Down" and "Up" are the names stepperButton() looks for, so renaming them here breaks that
    // search.
    step("Down", 0.0f, "-", std::move(back));
    step("Up", 1.0f, "+", std::move(on));
    return l;
}

// Finds a stepper's button, "Down" or "Up", from the label that stepper() returned, climbing two
// parents to the row. A missing link on the way gives null, as does an unknown part name, so
// callers must test the result.
std::shared_ptr<Platform::BVButton> stepperButton(const std::shared_ptr<Platform::BVLabel>& label, const char* part)
{
    // The label sits in the row's "Value", beside the row's step buttons.
    auto value = label && label->node() ? label->node()->parent() : nullptr;
    auto row = value ? value->parent() : nullptr;
    auto b = row ? row->find(part) : nullptr;
    return b ? b->component<Platform::BVButton>() : nullptr;
}

} // namespace BV::Game::ConventionKit
