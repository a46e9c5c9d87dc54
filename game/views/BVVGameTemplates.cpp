#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVGameTemplateParts.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameUser.h"
#include "game/views/BVVGameVote.h"

#include "ui/media/frame/BVVFrameViews.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVFont.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace BV::Game {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplatePtr;
using Platform::BVVector2;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;
using namespace GameTemplateParts;

namespace {

struct Registered {};

// ---- Sizes from the style table

float linesHigh(float size, int lines) { return std::ceil(size * 1.2f * static_cast<float>(lines) + Style::gap / 2.0f); }

constexpr float kPanelWidth = Style::contentWidth;
constexpr float kResultWidth = Style::contentWidth + 160.0f;
constexpr float kBleed = Style::barHeight * 4.0f;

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

std::shared_ptr<BVLabel> textButton(const BVNodePtr& n, Kit::ButtonKind kind, std::shared_ptr<BVButton>* button = nullptr)
{
    auto b = Kit::button(n, kind);
    if (button)
        *button = b;
    auto l = child(n, "Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    auto label = Kit::label(l, Style::textBody);
    label->setRaycastTarget(false);
    return label;
}

struct ModalFrame {
    BVNodePtr root, safe, panel;
};

// A panel wider than a narrow screen (the results' six columns held upright): its fixed widths
// shrink by one factor, so columns and buttons keep their proportions inside the safe area and
// the labels shrink their text to fit rather than run off the screen.
class PanelFit : public Platform::BVComponent {
public:
    PanelFit() : BVComponent("PanelFit") {}
    float width = 0.0f; // the panel as built
    // What does not shrink across it: the padding on both sides and the gaps of a row.
    float fixed = 2.0f * Style::padding + 2.5f * Style::gap;

    void sceneUpdate() override
    {
        auto panel = node();
        auto holder = panel ? panel->parent() : nullptr;
        if (!holder || width <= 0.0f)
            return;
        const float room = holder->localRect().width - 2.0f * Style::gap;
        if (room <= 0.0f)
            return;
        const float factor = std::min(1.0f, room / width);
        if (factor == m_factor)
            return;
        if (m_built.empty())
            remember(panel, true);
        m_factor = factor;
        // The panel by the whole factor, what lies in it by what is left once the fixed part is off.
        const float inner = width > fixed ? std::max(0.0f, room - fixed) / (width - fixed) : factor;
        bool top = true;
        for (auto& [w, built] : m_built) {
            if (auto n = w.lock()) {
                auto size = n->transform().sizeDelta();
                n->transform().setSizeDelta({built * (top ? factor : std::min(1.0f, inner)), size.y});
            }
            top = false;
        }
    }

private:
    // Fixed widths only: a node stretched across its parent follows it already.
    void remember(const BVNodePtr& n, bool top)
    {
        const auto& t = n->transform();
        if (top || (t.anchorMin().x == t.anchorMax().x && t.sizeDelta().x > 0.0f))
            m_built.emplace_back(n, t.sizeDelta().x);
        for (const auto& c : n->children())
            remember(c, false);
    }
    std::vector<std::pair<std::weak_ptr<BVNode>, float>> m_built;
    float m_factor = 1.0f;
};

ModalFrame modalFrame(const char* name, float width = kPanelWidth)
{
    ModalFrame f;
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    auto scrim = child(f.root, "Scrim");
    Kit::fill(scrim, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(scrim, Style::scrim);
    f.root->addComponent<Views::BVVSafeArea>();
    f.safe = child(f.root, "SafeArea");
    Kit::fill(f.safe);
    f.panel = child(f.safe, "Panel");
    Kit::place(f.panel, {0.5f, 0.5f}, {width, 0.0f});
    Kit::image(f.panel, Style::Sprite::panel, Style::surface);
    Kit::column(f.panel, Style::gap, Style::padding);
    f.panel->addComponent<PanelFit>()->width = width;
    return f;
}

std::shared_ptr<BVLabel> line(const BVNodePtr& panel, const char* name, float size, Platform::BVColor colour,
                              int lines = 1, Overflow overflow = Overflow::Shrink)
{
    auto n = child(panel, name);
    Kit::prefer(n, -1.0f, linesHigh(size, lines));
    return Kit::label(n, size, colour, Align::MiddleCenter, overflow);
}

BVNodePtr buttonRow(const BVNodePtr& panel, const char* name = "Buttons")
{
    auto holder = child(panel, name);
    Kit::prefer(holder, -1.0f, Style::buttonHeight);
    auto row = child(holder, "Row");
    Kit::place(row, {0.5f, 0.5f}, {0.0f, Style::buttonHeight});
    Kit::row(row, Style::gap);
    return row;
}

BVNodePtr rowButton(const BVNodePtr& row, const char* name, float width)
{
    auto b = child(row, name);
    b->transform().setSizeDelta({width, Style::buttonHeight});
    return b;
}

// ---- The menu and the message

BVNodePtr menuTemplate()
{
    auto f = modalFrame(BVVGameMenu::ClassName);
    auto m = f.root->addComponent<BVVGameMenu>();
    // The title with the close button beside it, and the entries two a row: eight in one
    // column stand taller than a phone held sideways.
    auto head = child(f.panel, "Head");
    Kit::prefer(head, -1.0f, Style::iconButton);
    auto title = child(head, "Title");
    Kit::fill(title, Style::iconButton, 0.0f, Style::iconButton, 0.0f);
    m->TitleLabel = Kit::label(title, Style::textTitle, Style::text);
    auto close = child(head, "CloseButton");
    Kit::place(close, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    auto closeButton = Kit::button(close, Kit::ButtonKind::Flat);
    auto icon = child(close, "Icon");
    Kit::place(icon, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    Kit::image(icon, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    onPress<BVVGameMenu>(closeButton, f.root, &BVVGameMenu::onCloseTouch);
    auto list = child(f.panel, "Entries");
    const float cellWidth = (kPanelWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    Kit::prefer(list, -1.0f, 4.0f * Style::buttonHeight + 3.0f * Style::gap);
    Kit::grid(list, {cellWidth, Style::buttonHeight}, Style::gap, 2);
    struct Entry {
        const char* name;
        std::shared_ptr<BVButton> BVVGameMenu::*button;
        std::shared_ptr<BVLabel> BVVGameMenu::*label;
        void (BVVGameMenu::*press)();
        Kit::ButtonKind kind;
    };
    const Entry entries[] = {
        {"TableInfo", &BVVGameMenu::TableInfoButton, &BVVGameMenu::TableInfoButtonLabel,
         &BVVGameMenu::onButtonTableInfoTouch, Kit::ButtonKind::Secondary},
        {"Profile", &BVVGameMenu::ProfileButton, &BVVGameMenu::ProfileButtonLabel, &BVVGameMenu::onButtonProfileTouch,
         Kit::ButtonKind::Secondary},
        {"Options", &BVVGameMenu::OptionsButton, &BVVGameMenu::OptionsButtonLabel, &BVVGameMenu::onButtonOptionsTouch,
         Kit::ButtonKind::Secondary},
        {"Help", &BVVGameMenu::HelpButton, &BVVGameMenu::HelpButtonLabel, &BVVGameMenu::onButtonHelpTouch,
         Kit::ButtonKind::Secondary},
        {"Surrender", &BVVGameMenu::SurrenderButton, &BVVGameMenu::SurrenderButtonLabel,
         &BVVGameMenu::onButtonSurrenderTouch, Kit::ButtonKind::Secondary},
        {"Draw", &BVVGameMenu::DrawButton, &BVVGameMenu::DrawButtonLabel, &BVVGameMenu::onButtonDrawTouch,
         Kit::ButtonKind::Secondary},
        {"Watch", &BVVGameMenu::WatchButton, &BVVGameMenu::WatchButtonLabel, &BVVGameMenu::onButtonWatchTouch,
         Kit::ButtonKind::Secondary},
        {"Exit", &BVVGameMenu::ExitButton, &BVVGameMenu::ExitButtonLabel, &BVVGameMenu::onButtonExitTouch,
         Kit::ButtonKind::Danger},
    };
    for (const auto& e : entries) {
        auto b = child(list, std::string(e.name) + "Button");
        (*m).*(e.label) = textButton(b, e.kind, &((*m).*(e.button)));
        onPress<BVVGameMenu>((*m).*(e.button), f.root, e.press);
    }
    return f.root;
}

BVNodePtr messageTemplate()
{
    auto f = modalFrame(BVVGameMessage::ClassName);
    auto m = f.root->addComponent<BVVGameMessage>();
    m->titleLabel = line(f.panel, "Title", Style::textTitle, Style::text);
    m->messageLabel = line(f.panel, "Message", Style::textBody, Style::textMuted, 4, Overflow::Wrap);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// ---- The questions

template <class V>
BVNodePtr voteTemplate()
{
    auto f = modalFrame(V::ClassName);
    auto m = f.root->template addComponent<V>();
    m->headerLabel = line(f.panel, "Header", Style::textHeading, Style::text);
    m->titleLabel = line(f.panel, "Title", Style::textBody, Style::textMuted, 3, Overflow::Wrap);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    const float half = (kPanelWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto row = buttonRow(f.panel);
    std::shared_ptr<BVButton> cancel, ok;
    m->buttonCancelLabel = textButton(rowButton(row, "Cancel", half), Kit::ButtonKind::Secondary, &cancel);
    m->buttonOkLabel = textButton(rowButton(row, "Ok", half), Kit::ButtonKind::Primary, &ok);
    onPress<V>(cancel, f.root, std::function<void(V&)>([](V& v) { v.onButtonCancelTouch(); }));
    onPress<V>(ok, f.root, std::function<void(V&)>([](V& v) { v.onButtonOkTouch(); }));
    return f.root;
}

// ---- The results

// A results table's cell once its rows stand on two lines: on the upper line, the lower one or
// across both, over the narrow columns `from` to `to`.
struct NarrowCell {
    enum Line { Upper, Lower, Both };
    Line line = Both;
    int from = 0, to = 0;
};
using Cells = std::vector<std::pair<std::shared_ptr<BVLabel>, NarrowCell>>;

// The results' rows where the panel stands narrower than built (a phone held upright, a small
// window): six columns side by side would leave the numbers cells narrower than their text at
// the smallest readable size, so each row takes two lines over four columns. The columns other
// than the nick's are as wide as their texts need (at the small size while that leaves the nick
// room, else at the smallest), the nick takes the rest, and two words sharing the lower line
// share it by what each needs. The visible buttons of a row share its width. As built, nothing
// is touched: the rows' own stacks lay them out.
class ResultTable : public Platform::BVComponent {
public:
    ResultTable() : BVComponent("ResultTable") {}
    struct Row {
        std::weak_ptr<BVNode> node;
        Cells cells;
        bool twoLines = false;
        float height = 0.0f; // as built
    };
    float width = 0.0f; // the panel as built
    int flex = 1;       // the narrow column that takes what the others leave
    std::vector<Row> rows;
    // Cells of a row (by index) on the lower line that share it by their texts; -1: none.
    int shareLeft = -1, shareRight = -1;
    // The right one of them takes all its text needs (the left is a nick that may be cut); the
    // header shares its line the same way.
    bool shareRightWhole = false;
    // The rows of buttons, their widths as built.
    void buttons(std::initializer_list<BVNodePtr> list)
    {
        for (const auto& r : list) {
            m_buttonRows.push_back(r);
            for (const auto& b : r->children())
                m_buttons.emplace_back(b, b->transform().sizeDelta().x);
        }
    }

    void sceneLateUpdate() override
    {
        auto panel = node();
        if (!panel || width <= 0.0f)
            return;
        const bool narrow = panel->transform().sizeDelta().x < width - 0.5f;
        if (!narrow) {
            if (m_narrow)
                restore();
            return;
        }
        m_narrow = true;
        // Laid again only when the width, a text or the buttons shown changed.
        const float inner = panel->transform().sizeDelta().x - 2.0f * Style::padding;
        std::vector<std::string> seen{std::to_string(inner)};
        for (const auto& row : rows)
            for (const auto& c : row.cells)
                seen.push_back(whole(c.first));
        for (const auto& [w, built] : m_buttons)
            if (auto b = w.lock())
                seen.push_back(b->activeSelf() ? "1" : "0");
        if (seen == m_seen)
            return;
        m_seen = std::move(seen);
        lay(inner);
    }

private:
    static constexpr int kColumns = 4;
    static constexpr float kSpacing = Style::gap / 2.0f;

    bool shared(int i) const { return i >= 0 && (i == shareLeft || i == shareRight); }

    // The label's whole text: what the "…" fit cut is measured as it was set.
    static std::string whole(const std::shared_ptr<BVLabel>& l)
    {
        if (!l)
            return {};
        auto n = l->node();
        auto fit = n ? n->component<Views::BVVLabelFit>() : nullptr;
        return fit ? fit->fullText() : l->text();
    }

    static float need(const std::string& text, float size)
    {
        return text.empty() ? 0.0f : std::ceil(Platform::BVFont::standard()->advance(text, size)) + 1.0f;
    }

    void restore()
    {
        m_narrow = false;
        m_seen.clear();
        for (auto& row : rows)
            if (auto n = row.node.lock()) {
                if (auto g = n->component<Platform::BVLayoutGroup>())
                    g->setEnabled(true);
                Kit::prefer(n, -1.0f, row.height);
                // A heading left out of a narrow header is back.
                if (m_hidRight && !row.twoLines && shareRight >= 0 && shareRight < static_cast<int>(row.cells.size()))
                    if (auto c = row.cells[static_cast<size_t>(shareRight)].first)
                        c->node()->setActive(true);
            }
        for (auto& [w, built] : m_buttons)
            if (auto b = w.lock())
                b->transform().setSizeDelta({built, b->transform().sizeDelta().y});
        m_hidRight = false;
    }

    void lay(float inner)
    {
        // The columns' widths: what their own cells' texts need.
        float small[kColumns] = {}, least[kColumns] = {};
        for (const auto& row : rows)
            for (size_t i = 0; i < row.cells.size(); ++i) {
                const auto& [l, c] = row.cells[i];
                if (c.from != c.to || c.from == flex || (row.twoLines && shared(static_cast<int>(i))))
                    continue;
                const auto text = whole(l);
                small[c.from] = std::max(small[c.from], need(text, Style::textSmall));
                least[c.from] = std::max(least[c.from], need(text, Style::textMin));
            }
        float sum = 0.0f;
        for (int j = 0; j < kColumns; ++j)
            sum += j == flex ? 0.0f : small[j];
        const float gaps = kSpacing * (kColumns - 1);
        const float* widths = inner - gaps - sum >= inner / 3.0f ? small : least;
        float fixed = 0.0f;
        for (int j = 0; j < kColumns; ++j)
            fixed += j == flex ? 0.0f : widths[j];
        float x[kColumns], w[kColumns], at = 0.0f;
        for (int j = 0; j < kColumns; ++j) {
            w[j] = j == flex ? std::max(0.0f, inner - gaps - fixed) : widths[j];
            x[j] = at;
            at += w[j] + kSpacing;
        }
        for (auto& row : rows) {
            auto n = row.node.lock();
            if (!n)
                continue;
            if (auto g = n->component<Platform::BVLayoutGroup>())
                g->setEnabled(false);
            if (row.twoLines)
                Kit::prefer(n, -1.0f, linesHigh(Style::textSmall, 2) + Style::gap);
            std::vector<std::pair<float, float>> spans;
            for (const auto& [l, c] : row.cells)
                spans.emplace_back(x[c.from], x[c.to] + w[c.to] - x[c.from]);
            if ((row.twoLines || shareRightWhole) && shareLeft >= 0 && shareRight >= 0 &&
                std::max(shareLeft, shareRight) < static_cast<int>(row.cells.size()))
                share(row, spans);
            for (size_t i = 0; i < row.cells.size(); ++i) {
                auto cell = row.cells[i].first ? row.cells[i].first->node() : nullptr;
                if (!cell)
                    continue;
                const auto line = row.twoLines ? row.cells[i].second.line : NarrowCell::Both;
                auto& t = cell->transform();
                t.setAnchors({0.0f, line == NarrowCell::Upper ? 0.5f : 0.0f},
                             {0.0f, line == NarrowCell::Lower ? 0.5f : 1.0f});
                t.setPivot({0.0f, 0.5f});
                t.setSizeDelta({spans[i].second, 0.0f});
                t.setAnchoredPosition({spans[i].first, 0.0f});
            }
        }
        for (const auto& wr : m_buttonRows) {
            auto r = wr.lock();
            if (!r)
                continue;
            int shown = 0;
            for (const auto& b : r->children())
                shown += b->activeSelf() ? 1 : 0;
            if (shown == 0)
                continue;
            const float each = (inner - Style::gap * static_cast<float>(shown - 1)) / static_cast<float>(shown);
            for (auto& [wb, built] : m_buttons)
                if (auto b = wb.lock(); b && b->parent() == r)
                    b->transform().setSizeDelta({std::min(built, each), b->transform().sizeDelta().y});
        }
    }

    // The two cells' line split by what their texts need: at the small size when both fit so,
    // else at the smallest, else in proportion (the longer one then ends in "…").
    void share(const Row& row, std::vector<std::pair<float, float>>& spans) const
    {
        const auto a = whole(row.cells[static_cast<size_t>(shareLeft)].first);
        const auto b = whole(row.cells[static_cast<size_t>(shareRight)].first);
        const float left = spans[static_cast<size_t>(shareLeft)].first;
        const auto& r = spans[static_cast<size_t>(shareRight)];
        // A whole gap between them: two phrases side by side must not read as one.
        const float room = r.first + r.second - left - Style::gap;
        float na = need(a, Style::textSmall), nb = need(b, Style::textSmall);
        if (na + nb > room) {
            na = need(a, Style::textMin);
            nb = need(b, Style::textMin);
        }
        float wa = room / 2.0f;
        if (shareRightWhole) {
            // A heading that leaves the player's heading too little room is left out: the
            // figures under it stand beside the nicks.
            if (!row.twoLines) {
                const bool fits = na + nb <= room;
                if (auto n = row.cells[static_cast<size_t>(shareRight)].first->node(); n && n->activeSelf() != fits &&
                                                                                      (!fits || m_hidRight)) {
                    n->setActive(fits);
                    m_hidRight = !fits;
                }
                if (!fits) {
                    spans[static_cast<size_t>(shareLeft)] = {left, r.first + r.second - left};
                    return;
                }
            }
            const float right = std::min(room, nb);
            spans[static_cast<size_t>(shareLeft)] = {left, room - right};
            spans[static_cast<size_t>(shareRight)] = {left + room - right + Style::gap, right};
            return;
        }
        if (na + nb > 0.0f)
            wa = na + nb <= room ? na + (room - na - nb) * na / (na + nb) : room * na / (na + nb);
        spans[static_cast<size_t>(shareLeft)] = {left, wa};
        spans[static_cast<size_t>(shareRight)] = {left + wa + Style::gap, room - wa};
    }

    bool m_narrow = false;
    mutable bool m_hidRight = false; // the shared heading was left out of a narrow header
    std::vector<std::string> m_seen;
    std::vector<std::weak_ptr<BVNode>> m_buttonRows;
    std::vector<std::pair<std::weak_ptr<BVNode>, float>> m_buttons;
};

template <class Row>
Cells resultRow(const BVNodePtr& table, int k, Row& row, const std::vector<std::pair<const char*, float>>& columns,
                const std::vector<std::shared_ptr<BVLabel> Row::*>& labels, const std::vector<NarrowCell>& narrow)
{
    auto n = child(table, "Player" + std::to_string(k));
    Kit::prefer(n, -1.0f, linesHigh(Style::textSmall, 1) + Style::gap);
    Kit::row(n, Style::gap / 2.0f);
    row.row = n;
    Cells cells;
    for (size_t i = 0; i < columns.size(); ++i) {
        auto c = child(n, columns[i].first);
        c->transform().setSizeDelta({columns[i].second, linesHigh(Style::textSmall, 1)});
        // Row 1's nick colour marks my row; row 0's every other.
        auto colour = (i <= 1 && k == 1) ? Style::gold : Style::text;
        row.*(labels[i]) = Kit::label(c, Style::textSmall, colour);
        cells.emplace_back(row.*(labels[i]), narrow[i]);
    }
    row.Pos->setText(std::to_string(k + 1));
    // A nick or a word longer than its cell at the smallest size ends in "…".
    Views::BVVLabelFit::on(row.Nick, Views::BVVLabelFit::Mode::Ellipsis);
    return cells;
}

std::shared_ptr<BVLabel> headerCell(const BVNodePtr& row, const char* name, float width)
{
    auto c = child(row, name);
    c->transform().setSizeDelta({width, linesHigh(Style::textSmall, 1)});
    return Kit::label(c, Style::textSmall, Style::textMuted);
}

ResultTable& resultTable(const ModalFrame& f, float width)
{
    auto t = f.panel->addComponent<ResultTable>();
    t->width = width;
    return *t;
}

void addHeader(ResultTable& t, const BVNodePtr& head, Cells cells)
{
    t.rows.push_back({head, std::move(cells), false, linesHigh(Style::textSmall, 1)});
}

void addRow(ResultTable& t, const BVNodePtr& row, Cells cells)
{
    t.rows.push_back({row, std::move(cells), true, linesHigh(Style::textSmall, 1) + Style::gap});
}

std::shared_ptr<BVLabel> fitButton(const std::shared_ptr<BVLabel>& label)
{
    // A caption wider than a narrow button goes on two lines.
    Views::BVVLabelFit::on(label, Views::BVVLabelFit::Mode::TwoLines);
    return label;
}

BVNodePtr resultTemplate()
{
    auto f = modalFrame(BVVGameResult::ClassName, kResultWidth);
    auto m = f.root->addComponent<BVVGameResult>();
    auto& table = resultTable(f, kResultWidth);
    m->GameResultsLabel = line(f.panel, "Title", Style::textTitle, Style::text);
    const float inner = kResultWidth - 2.0f * Style::padding - 5.0f * Style::gap / 2.0f;
    // The points (of a game that counts them) stand beside the nick, under the player's heading.
    const std::vector<std::pair<const char*, float>> columns{
        {"Pos", inner * 0.06f},         {"Nick", inner * 0.24f},        {"Points", inner * 0.12f},
        {"CashWin", inner * 0.16f},     {"GameResult", inner * 0.14f},  {"RatingChange", inner * 0.14f},
        {"RatingFinal", inner * 0.14f}};
    using L = NarrowCell;
    // Two lines: the nick, the winnings and the rating above; the points under the nick, the
    // result's word and the rating's change under theirs.
    // Narrow, the points share the nick's line and read whole; the nick takes what they leave.
    const std::vector<NarrowCell> narrow{{L::Both, 0, 0},  {L::Upper, 1, 1}, {L::Upper, 1, 1}, {L::Lower, 1, 2},
                                         {L::Upper, 2, 2}, {L::Lower, 3, 3}, {L::Upper, 3, 3}};
    table.shareLeft = 1;
    table.shareRight = 2;
    table.shareRightWhole = true;
    auto head = child(f.panel, "Header");
    Kit::prefer(head, -1.0f, linesHigh(Style::textSmall, 1));
    Kit::row(head, Style::gap / 2.0f);
    auto pos = headerCell(head, "Pos", columns[0].second);
    m->PlayerLabel = headerCell(head, "Player", columns[1].second);
    m->PointsLabel = headerCell(head, "Points", columns[2].second);
    m->WinLabel = headerCell(head, "Win", columns[3].second + columns[4].second + Style::gap / 2.0f);
    m->RatingLabel = headerCell(head, "Rating", columns[5].second + columns[6].second + Style::gap / 2.0f);
    addHeader(table, head,
              {{pos, {L::Both, 0, 0}}, {m->PlayerLabel, {L::Both, 1, 1}}, {m->PointsLabel, {L::Both, 1, 1}},
               {m->WinLabel, {L::Both, 2, 2}}, {m->RatingLabel, {L::Both, 3, 3}}});
    using E = BVVGameResultElement;
    for (int k = 0; k < BVVGameResult::rows; ++k) {
        auto cells = resultRow<E>(f.panel, k, m->Player[k], columns,
                                  {&E::Pos, &E::Nick, &E::Points, &E::CashWin, &E::GameResult, &E::RatingChange,
                                   &E::RatingFinal},
                                  narrow);
        Views::BVVLabelFit::on(m->Player[k].CashWin, Views::BVVLabelFit::Mode::Ellipsis);
        addRow(table, m->Player[k].row, std::move(cells));
    }
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    const float third = (kResultWidth - 2.0f * Style::padding - 2.0f * Style::gap) / 3.0f;
    auto top = buttonRow(f.panel, "Top");
    m->exitButton1Label =
        fitButton(textButton(rowButton(top, "Exit1", third), Kit::ButtonKind::Danger, &m->exitButton1));
    m->spectateButton1Label =
        fitButton(textButton(rowButton(top, "Spectate1", third), Kit::ButtonKind::Secondary, &m->spectateButton1));
    m->playAgainButton1Label =
        fitButton(textButton(rowButton(top, "PlayAgain1", third), Kit::ButtonKind::Primary, &m->playAgainButton1));
    auto bottom = buttonRow(f.panel, "Bottom");
    m->exitButton2Label =
        fitButton(textButton(rowButton(bottom, "Exit2", third), Kit::ButtonKind::Danger, &m->exitButton2));
    m->spectateButton2Label =
        fitButton(textButton(rowButton(bottom, "Spectate2", third), Kit::ButtonKind::Secondary, &m->spectateButton2));
    m->playAgainButton2Label =
        fitButton(textButton(rowButton(bottom, "PlayAgain2", third), Kit::ButtonKind::Primary, &m->playAgainButton2));
    m->playAgainButton3Label =
        fitButton(textButton(rowButton(bottom, "PlayAgain3", third), Kit::ButtonKind::Primary, &m->playAgainButton3));
    table.buttons({top, bottom});
    for (auto& b : {m->playAgainButton1, m->playAgainButton2, m->playAgainButton3})
        onPress<BVVGameResult>(b, f.root, &BVVGameResult::onButtonPlayAgainTouch);
    for (auto& b : {m->spectateButton1, m->spectateButton2})
        onPress<BVVGameResult>(b, f.root, &BVVGameResult::onButtonSpectateTouch);
    for (auto& b : {m->exitButton1, m->exitButton2})
        onPress<BVVGameResult>(b, f.root, &BVVGameResult::onButtonExitTouch);
    return f.root;
}

BVNodePtr roundResultTemplate()
{
    auto f = modalFrame(BVVGameRoundResult::ClassName, kResultWidth);
    auto m = f.root->addComponent<BVVGameRoundResult>();
    auto& table = resultTable(f, kResultWidth);
    m->RoundResultsLabel = line(f.panel, "Title", Style::textTitle, Style::text);
    const float inner = kResultWidth - 2.0f * Style::padding - 5.0f * Style::gap / 2.0f;
    // The round's and the game's words are phrases ("Climbed onto the barrel"): they take more
    // of the row than the scores.
    const std::vector<std::pair<const char*, float>> columns{
        {"Pos", inner * 0.05f},         {"Nick", inner * 0.29f},     {"RoundScore", inner * 0.10f},
        {"RoundResult", inner * 0.26f}, {"GameScore", inner * 0.10f}, {"GameResult", inner * 0.20f}};
    using L = NarrowCell;
    // Two lines: the nick and both scores above, the round's and the game's words below.
    const std::vector<NarrowCell> narrow{{L::Both, 0, 0},  {L::Upper, 1, 1}, {L::Upper, 2, 2},
                                         {L::Lower, 1, 2}, {L::Upper, 3, 3}, {L::Lower, 3, 3}};
    table.shareLeft = 3;
    table.shareRight = 5;
    auto head = child(f.panel, "Header");
    Kit::prefer(head, -1.0f, linesHigh(Style::textSmall, 1));
    Kit::row(head, Style::gap / 2.0f);
    auto pos = headerCell(head, "Pos", columns[0].second);
    m->PlayerLabel = headerCell(head, "Player", columns[1].second);
    m->RoundLabel = headerCell(head, "Round", columns[2].second + columns[3].second + Style::gap / 2.0f);
    m->GameLabel = headerCell(head, "Game", columns[4].second + columns[5].second + Style::gap / 2.0f);
    addHeader(table, head,
              {{pos, {L::Both, 0, 0}}, {m->PlayerLabel, {L::Both, 1, 1}}, {m->RoundLabel, {L::Both, 2, 2}},
               {m->GameLabel, {L::Both, 3, 3}}});
    using E = BVVGameRoundResultElement;
    for (int k = 0; k < BVVGameRoundResult::rows; ++k) {
        auto cells = resultRow<E>(f.panel, k, m->Player[k], columns,
                                  {&E::Pos, &E::Nick, &E::RoundScore, &E::RoundResult, &E::GameScore, &E::GameResult},
                                  narrow);
        Views::BVVLabelFit::on(m->Player[k].RoundResult, Views::BVVLabelFit::Mode::Ellipsis);
        Views::BVVLabelFit::on(m->Player[k].GameResult, Views::BVVLabelFit::Mode::Ellipsis);
        addRow(table, m->Player[k].row, std::move(cells));
    }
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    const float third = (kResultWidth - 2.0f * Style::padding - 2.0f * Style::gap) / 3.0f;
    auto row = buttonRow(f.panel);
    m->exitButtonLabel =
        fitButton(textButton(rowButton(row, "Exit", third), Kit::ButtonKind::Danger, &m->exitButton));
    m->closeButtonLabel =
        fitButton(textButton(rowButton(row, "Close", third), Kit::ButtonKind::Secondary, &m->closeButton));
    m->continueButtonLabel =
        fitButton(textButton(rowButton(row, "Continue", third), Kit::ButtonKind::Primary, &m->continueButton));
    table.buttons({row});
    onPress<BVVGameRoundResult>(m->exitButton, f.root, &BVVGameRoundResult::onButtonExitTouch);
    onPress<BVVGameRoundResult>(m->closeButton, f.root, &BVVGameRoundResult::onButtonCloseTouch);
    onPress<BVVGameRoundResult>(m->continueButton, f.root, &BVVGameRoundResult::onButtonContinueTouch);
    return f.root;
}

// ---- The chat panel: a column at the right edge with its tabs, pages and close button.

BVNodePtr chatPanelTemplate()
{
    auto root = BVNode::make(BVVGameTemplates::chatPanel);
    Kit::fill(root);
    auto m = root->addComponent<BVVGameChatModal>();
    root->addComponent<Views::BVVSafeArea>();
    auto safe = child(root, "SafeArea");
    Kit::fill(safe);
    auto panel = child(safe, "Panel");
    auto& t = panel->transform();
    t.setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    t.setPivot({1.0f, 0.5f});
    t.setSizeDelta({kPanelWidth * 0.75f, 0.0f});
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto top = child(panel, "Top");
    Kit::topBand(top, Style::buttonHeight, Style::padding, Style::padding);
    Kit::row(top, Style::gap, 0.0f, false);
    auto group = top->addComponent<Platform::BVToggleGroup>();
    const float tab = (kPanelWidth * 0.75f - 2.0f * Style::padding - 3.0f * Style::gap - Style::iconButton) / 3.0f;
    const char* names[] = {"Chat", "Info", "Contacts"};
    std::shared_ptr<BVLabel>* headers[] = {&m->m_header1, &m->m_header2, &m->m_header3};
    for (int i = 0; i < 3; ++i) {
        auto n = child(top, names[i]);
        n->transform().setSizeDelta({tab, Style::buttonHeight});
        Kit::image(n, Style::Sprite::cell, Style::surfaceRaised);
        auto toggle = n->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        auto l = child(n, "Label");
        Kit::fill(l, Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
        *headers[i] = Kit::label(l, Style::textSmall);
        m->m_sels.push_back({std::to_string(i), toggle});
        std::weak_ptr<BVNode> w = root;
        toggle->onValueChanged.add([w](bool) {
            if (auto r = w.lock())
                if (auto c = r->component<BVVGameChatModal>())
                    c->switchToChatUpdate();
        });
    }
    auto close = child(top, "Close");
    close->transform().setSizeDelta({Style::iconButton, Style::iconButton});
    auto closeButton = Kit::button(close, Kit::ButtonKind::Flat);
    auto icon = child(close, "Icon");
    Kit::place(icon, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    Kit::image(icon, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    onPress<BVVGameChatModal>(closeButton, root, &BVVGameChatModal::onCloseTouch);
    // The pages: the chat's and the contacts' content is placed here by their areas.
    auto pages = child(panel, "Pages");
    Kit::fill(pages, Style::padding, Style::padding, Style::padding, 2.0f * Style::padding + Style::buttonHeight);
    m->chatPage = child(pages, "ChatPage");
    Kit::fill(m->chatPage);
    m->contactsPage = child(pages, "ContactsPage");
    Kit::fill(m->contactsPage);
    m->infoPage = child(pages, "InfoPage");
    Kit::fill(m->infoPage);
    m->tableInfoTab = child(m->infoPage, "TableInfo");
    Kit::fill(m->tableInfoTab);
    m->tableInfoPlace = m->tableInfoTab;
    m->topTab = child(m->infoPage, "Top");
    Kit::fill(m->topTab);
    m->topTab->setActive(false);
    m->m_chatNotification = child(top, "ChatMark");
    m->m_chatNotification->transform().setSizeDelta({0.0f, 0.0f});
    return root;
}

// ---- Seats

// The clock: a bar over a darker track, with "mm:ss" on it.
BVNodePtr timerTemplate(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto timer = n->addComponent<BVVGamePlaceTimer>();
    timer->m_back = child(n, "Back");
    Kit::fill(timer->m_back);
    Kit::backdrop(timer->m_back, Style::bar)->setRaycastTarget(false);
    timer->m_color = child(timer->m_back, "Color");
    Kit::fill(timer->m_color);
    Kit::backdrop(timer->m_color, Style::primary)->setRaycastTarget(false);
    auto l = child(n, "Label");
    Kit::fill(l);
    timer->m_label = Kit::label(l, Style::textSmall);
    return n;
}

BVNodePtr shineTemplate()
{
    auto n = BVNode::make("GameSeatShine");
    Kit::fill(n, -Style::gap / 2.0f, -Style::gap / 2.0f, -Style::gap / 2.0f, -Style::gap / 2.0f);
    auto s = n->addComponent<BVVGamePlaceShine>();
    auto glow = [&](const char* name, float inset) {
        auto g = child(n, name);
        Kit::fill(g, inset, inset, inset, inset);
        auto image = Kit::image(g, Style::Sprite::cellSelected, Style::gold);
        image->setRaycastTarget(false);
        return image;
    };
    s->m_shine = glow("Shine", 0.0f);
    s->m_shineActive = glow("ShineActive", 0.0f);
    s->m_active = glow("Active", Style::gap / 2.0f);
    s->m_activeActive = glow("ActiveActive", Style::gap / 2.0f);
    // The lamp is the small mark at the seat's corner that stays in every sub-state.
    auto lamp = child(n, "Lamp");
    Kit::place(lamp, {1.0f, 1.0f}, {Style::gap * 1.5f, Style::gap * 1.5f}, {-Style::gap, -Style::gap});
    s->m_lamp = Kit::image(lamp, Style::Sprite::badge, Style::gold);
    s->m_lamp->setRaycastTarget(false);
    auto sprite = [](const char* colour) {
        // The kit's selected-cell sprite in every colour: the glow's tint tells them apart.
        auto sp = std::make_shared<Platform::BVSprite>(*Kit::sprite(Style::Sprite::cellSelected));
        sp->name = std::string("shine_") + colour;
        return Platform::BVSpritePtr(sp);
    };
    s->ShineGreen = s->LampGreen = sprite("green");
    s->ShineRed = s->LampRed = sprite("red");
    s->ShineYellow = s->LampYellow = sprite("yellow");
    s->ShineBlue = s->LampBlue = sprite("blue");
    s->ShineWhite = s->LampWhite = sprite("white");
    return n;
}

BVNodePtr scoreTemplate()
{
    auto n = BVNode::make("GameSeatScore");
    Kit::fill(n);
    auto s = n->addComponent<BVVGamePlaceScore>();
    Kit::row(n, Style::gap / 2.0f, 0.0f, false);
    std::shared_ptr<BVLabel>* labels[] = {&s->m_label1, &s->m_label2, &s->m_label3};
    Platform::BVNodePtr* boxes[] = {&s->m_color1, &s->m_color2, &s->m_color3};
    for (int i = 0; i < 3; ++i) {
        auto b = child(n, "Score" + std::to_string(i + 1));
        b->transform().setSizeDelta({Style::touchMin, linesHigh(Style::textSmall, 1)});
        Kit::backdrop(b, Style::bar)->setRaycastTarget(false);
        *boxes[i] = b;
        *labels[i] = Kit::label(b, Style::textSmall);
        // The scores show while a game runs (the seat shows them at its begin).
        b->setActive(false);
    }
    return n;
}

// The base: the badge (avatar in its frame, nick), the join button and the empty seat's mark.
template <class Base>
BVNodePtr baseTemplate(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto base = n->addComponent<Base>();
    Kit::image(n, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    auto userNode = child(n, "User");
    Kit::fill(userNode);
    auto user = userNode->addComponent<BVVGameUser>();
    base->m_user = user;
    base->m_avatarFrame = child(userNode, "AvatarFrame");
    Kit::place(base->m_avatarFrame, {0.5f, 1.0f}, {kAvatar, kAvatar}, {0.0f, -Style::gap});
    user->m_avatar = Kit::image(base->m_avatarFrame, Style::Sprite::avatar);
    user->m_avatarButton = Kit::button(base->m_avatarFrame, Kit::ButtonKind::Flat);
    onPress<BVVGameUser>(user->m_avatarButton, userNode, &BVVGameUser::onUserInfo);
    auto nick = child(userNode, "Nick");
    auto join = child(n, "Join");
    if constexpr (std::is_same_v<Base, BVVGamePlaceBaseMy>) {
        Kit::place(nick, {0.5f, 1.0f}, {kSeatWidth - 2.0f * Style::gap, linesHigh(Style::textBody, 1)},
                   {0.0f, -(kAvatar + Style::gap * 1.5f)});
        Kit::place(join, {0.5f, 1.0f}, {kSeatWidth - 2.0f * Style::padding, Style::buttonHeight},
                   {0.0f, -Style::gap * 2.0f});
    } else {
        // Another seat's nick and join button take its badge's width, which a narrow table narrows.
        Kit::topBand(nick, linesHigh(Style::textBody, 1), kAvatar + Style::gap * 1.5f, Style::gap);
        Kit::topBand(join, Style::buttonHeight, Style::gap * 2.0f, Style::padding);
    }
    user->m_nick = Kit::label(nick, Style::textBody);
    BVVGameTemplates::keepNickReadable(user->m_nick);
    textButton(join, Kit::ButtonKind::Primary, &base->m_joinButton)->setText("+");
    base->m_joinNoButton = child(n, "JoinNo");
    Kit::place(base->m_joinNoButton, {0.5f, 1.0f}, {kAvatar, kAvatar}, {0.0f, -Style::gap});
    Kit::image(base->m_joinNoButton, Style::Sprite::iconUser, Style::textMuted)->setRaycastTarget(false);
    return n;
}

BVNodePtr baseMyTemplate()
{
    auto n = baseTemplate<BVVGamePlaceBaseMy>("GameSeatBaseMy");
    auto base = n->component<BVVGamePlaceBaseMy>();
    auto back = child(n, "Back");
    Kit::place(back, {0.5f, 0.0f}, {kMyWidth, Style::buttonHeight + Style::gap}, {0.0f, 0.0f});
    base->m_buttonBack = Kit::backdrop(back, Style::bar);
    base->m_buttonBack->setRaycastTarget(false);
    auto row = child(n, "Buttons");
    Kit::place(row, {0.5f, 0.0f}, {kMyWidth - 2.0f * Style::padding, Style::buttonHeight}, {0.0f, Style::gap / 2.0f});
    Kit::row(row, Style::gap, 0.0f, false);
    struct B {
        const char* name;
        std::shared_ptr<BVButton> BVVGamePlaceBaseMy::*button;
        std::shared_ptr<BVLabel> BVVGamePlaceBaseMy::*label;
        Kit::ButtonKind kind;
    };
    const B buttons[] = {
        {"Empty", &BVVGamePlaceBaseMy::m_buttonEmpty, &BVVGamePlaceBaseMy::m_buttonEmptyLabel, Kit::ButtonKind::Danger},
        {"White", &BVVGamePlaceBaseMy::m_buttonWhite, &BVVGamePlaceBaseMy::m_buttonWhiteLabel,
         Kit::ButtonKind::Secondary},
        {"Red", &BVVGamePlaceBaseMy::m_buttonRed, &BVVGamePlaceBaseMy::m_buttonRedLabel, Kit::ButtonKind::Danger},
        {"Yellow", &BVVGamePlaceBaseMy::m_buttonYellow, &BVVGamePlaceBaseMy::m_buttonYellowLabel,
         Kit::ButtonKind::Secondary},
        {"Green", &BVVGamePlaceBaseMy::m_buttonGreen, &BVVGamePlaceBaseMy::m_buttonGreenLabel,
         Kit::ButtonKind::Primary},
    };
    for (const auto& b : buttons) {
        auto bn = child(row, b.name);
        bn->transform().setSizeDelta({Style::buttonHeight, Style::buttonHeight});
        (*base).*(b.label) = textButton(bn, b.kind, &((*base).*(b.button)));
        // The game sets the coloured buttons' captions and shows them when it needs them.
        if (b.button != &BVVGamePlaceBaseMy::m_buttonEmpty)
            bn->setActive(false);
    }
    base->m_buttonEmptyLabel->setText("×");
    return n;
}

template <class Seat>
BVNodePtr seatTemplate(const std::string& name, bool mine,
                       const std::function<std::shared_ptr<Seat>(const BVNodePtr&)>& make = nullptr)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto seat = make ? make(n) : n->addComponent<Seat>();
    seat->mainViewCanvasGroup = n->addComponent<Platform::BVCanvasGroup>();
    auto badge = child(n, "Badge");
    // Another seat's badge as wide as its place in the layout (narrower on a narrow table).
    if (mine)
        Kit::place(badge, {0.5f, 1.0f}, {kSeatWidth, kSeatHeight});
    else
        Kit::topBand(badge, kSeatHeight);
    seat->placeShinePlace = child(badge, "ShinePlace");
    Kit::fill(seat->placeShinePlace);
    seat->placeBasePlace = child(badge, "BasePlace");
    Kit::fill(seat->placeBasePlace);
    auto clocks = child(badge, "Clocks");
    // On my seat the clocks stand above the line of action buttons.
    const float lift = mine ? Style::buttonHeight + Style::gap * 2.0f : Style::gap;
    Kit::bottomBand(clocks, kClockHeight, lift, Style::gap);
    // The turn clock on the left half, the game clock on the right.
    auto half = [](const BVNodePtr& n, float from, float to) {
        auto& t = n->transform();
        t.setAnchors({from, 0.0f}, {to, 1.0f});
        t.setSizeDelta({-Style::gap / 2.0f, 0.0f});
        t.setAnchoredPosition({from == 0.0f ? -Style::gap / 4.0f : Style::gap / 4.0f, 0.0f});
    };
    seat->placeTimerTurnPlace = child(clocks, "Turn");
    half(seat->placeTimerTurnPlace, 0.0f, 0.5f);
    seat->placeTimerGamePlace = child(clocks, "Game");
    half(seat->placeTimerGamePlace, 0.5f, 1.0f);
    seat->placeTimerSinglePlace = child(clocks, "Single");
    Kit::fill(seat->placeTimerSinglePlace);
    seat->placeScorePlace = child(badge, "Score");
    Kit::place(seat->placeScorePlace, {0.5f, 0.0f}, {3.0f * Style::touchMin + Style::gap, linesHigh(Style::textSmall, 1)},
               {0.0f, lift + kClockHeight + Style::gap / 2.0f});
    seat->placeShineTemplate = lib.get("GameSeatShine");
    seat->placeBaseTemplate = lib.get(mine ? "GameSeatBaseMy" : "GameSeatBase");
    seat->placeTimerTurnTemplate = lib.get("GameSeatTimerTurn");
    seat->placeTimerGameTemplate = lib.get("GameSeatTimerGame");
    seat->placeTimerSingleTemplate = lib.get("GameSeatTimerSingle");
    seat->placeScoreTemplate = lib.get("GameSeatScore");
    if (mine) {
        // My seat's buttons go below the badge; the base fills the whole seat.
        badge->transform().setSizeDelta({kMyWidth, kMyHeight});
    }
    return n;
}

// The table's pointer input into the table view (mouse: id -1; other buttons are other ids).
class BVVGameTouch : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    BVVGameTouch() : BVComponent("BVVGameTouch") {}
    static int32_t idOf(const Platform::BVPointerEvent& e)
    {
        return e.button == Platform::BVPointerEvent::Button::Left ? -1 : static_cast<int32_t>(e.button);
    }
    void onPointerDown(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerDown(idOf(e), e.position);
    }
    void onPointerUp(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerUp(idOf(e), e.position);
    }
    // A pressed pointer's moves come to the table as drags.
    bool handlesDrag() const override { return true; }
    void onDrag(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerMove(idOf(e), e.position);
    }

private:
    // The table view on the nearest ancestor that has one (the felt's parent).
    std::shared_ptr<BVVGame> game() const
    {
        for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
            if (auto g = p->component<BVVGame>())
                return g;
        return nullptr;
    }
};

} // namespace

const std::vector<int32_t>& BVVGameTemplates::seatCounts()
{
    static const std::vector<int32_t> counts{2, 3, 4, 5, 6, 22};
    return counts;
}

const std::vector<std::string>& BVVGameTemplates::modalNames()
{
    static const std::vector<std::string> names{
        BVVGameMenu::ClassName,          BVVGameMessage::ClassName,      BVVGameVoteBegin::ClassName,
        BVVGameResult::ClassName,        BVVGameVoteRound::ClassName,    BVVGameRoundResult::ClassName,
        BVVGameVoteSurrender::ClassName, BVVGameVoteDraw::ClassName,     BVVGameVoteDrawAccept::ClassName,
        BVVGameVoteExit::ClassName,      chatPanel};
    return names;
}

BVNodePtr BVVGameTemplates::buildGameView(const std::string& name)
{
    return buildView(name, nullptr, {});
}

BVNodePtr BVVGameTemplates::buildView(const std::string& name, const MakeView& makeView, const std::string& seatMy)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto felt = child(n, "Felt");
    Kit::fill(felt, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(felt, Style::background);
    auto view = makeView ? makeView(n) : n->addComponent<BVVGame>();
    felt->addComponent<BVVGameTouch>();
    n->addComponent<Views::BVVSafeArea>();
    auto safe = child(n, "SafeArea");
    Kit::fill(safe);
    // The table the cards stand on: the card views attach to this place.
    auto table = child(safe, "Table");
    Kit::image(table, Style::Sprite::felt, Style::felt)->setRaycastTarget(false);
    auto layer = child(table, "GameLayer");
    // A press on a piece (its picture takes the press) reaches the table view as one on the felt
    // would, in every game.
    layer->addComponent<BVVGameTouch>();
    shapeFelt(table, layer, false);
    view->m_gameLayer = layer;
    view->layoutPlace = safe;
    for (int32_t seats : seatCounts()) {
        view->placePTemplates.push_back(lib.get("LayoutP_" + std::to_string(seats)));
        view->placeWTemplates.push_back(lib.get("LayoutW_" + std::to_string(seats)));
    }
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(
            lib.get(key == std::string("MY") && !seatMy.empty() ? seatMy : std::string("GameSeat_") + key));
    view->modalGameMenuTemplate = lib.get(BVVGameMenu::ClassName);
    view->modalGameMessageTemplate = lib.get(BVVGameMessage::ClassName);
    view->modalGameVoteBeginTemplate = lib.get(BVVGameVoteBegin::ClassName);
    view->modalGameResultTemplate = lib.get(BVVGameResult::ClassName);
    view->modalGameVoteRoundTemplate = lib.get(BVVGameVoteRound::ClassName);
    view->modalGameRoundResultTemplate = lib.get(BVVGameRoundResult::ClassName);
    view->modalGameVoteSurrenderTemplate = lib.get(BVVGameVoteSurrender::ClassName);
    view->modalGameVoteDrawTemplate = lib.get(BVVGameVoteDraw::ClassName);
    view->modalGameVoteDrawAcceptTemplate = lib.get(BVVGameVoteDrawAccept::ClassName);
    view->modalGameVoteExitTemplate = lib.get(BVVGameVoteExit::ClassName);
    view->gameChatModalTemplate = lib.get(chatPanel);
    return n;
}

void BVVGameTemplates::registerAll()
{
    auto& rt = Common::BVRuntime::current();
    if (rt.slot<Registered>())
        return;
    rt.slotSet(std::make_shared<Registered>());
    auto& lib = Platform::BVTemplateLibrary::current();
    // The parts first: the seats take them from the library when they are built.
    lib.add("GameSeatShine", shineTemplate);
    lib.add("GameSeatScore", scoreTemplate);
    lib.add("GameSeatTimerTurn", [] { return timerTemplate("GameSeatTimerTurn"); });
    lib.add("GameSeatTimerGame", [] { return timerTemplate("GameSeatTimerGame"); });
    lib.add("GameSeatTimerSingle", [] { return timerTemplate("GameSeatTimerSingle"); });
    lib.add("GameSeatBase", [] { return baseTemplate<BVVGamePlaceBase>("GameSeatBase"); });
    lib.add("GameSeatBaseMy", baseMyTemplate);
    lib.add("GameSeat_MY", [] { return seatTemplate<BVVGamePlaceMy>("GameSeat_MY", true); });
    for (const char* key : {"DC", "DL", "DR", "L", "R", "UL", "UC", "UR"}) {
        std::string name = std::string("GameSeat_") + key;
        lib.add(name, [name] { return seatTemplate<BVVGamePlace>(name, false); });
    }
    for (int32_t seats : seatCounts()) {
        lib.add("LayoutP_" + std::to_string(seats), [seats] { return layoutTemplate(seats, true); });
        lib.add("LayoutW_" + std::to_string(seats), [seats] { return layoutTemplate(seats, false); });
    }
    lib.add(BVVGameMenu::ClassName, menuTemplate);
    lib.add(BVVGameMessage::ClassName, messageTemplate);
    lib.add(BVVGameVoteBegin::ClassName, voteTemplate<BVVGameVoteBegin>);
    lib.add(BVVGameVoteRound::ClassName, voteTemplate<BVVGameVoteRound>);
    lib.add(BVVGameVoteSurrender::ClassName, voteTemplate<BVVGameVoteSurrender>);
    lib.add(BVVGameVoteDraw::ClassName, voteTemplate<BVVGameVoteDraw>);
    lib.add(BVVGameVoteDrawAccept::ClassName, voteTemplate<BVVGameVoteDrawAccept>);
    lib.add(BVVGameVoteExit::ClassName, voteTemplate<BVVGameVoteExit>);
    lib.add(BVVGameResult::ClassName, resultTemplate);
    lib.add(BVVGameRoundResult::ClassName, roundResultTemplate);
    lib.add(chatPanel, chatPanelTemplate);
    lib.add(gameView, [] { return buildGameView(gameView); });
}

BVTemplatePtr BVVGameTemplates::registerGameView(const std::string& name)
{
    return registerGameView(name, [name] { return buildGameView(name); });
}

BVTemplatePtr BVVGameTemplates::registerGameView(const std::string& name, Platform::BVTemplate::Builder build)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(build));
}

// ---- A game's own view classes

Platform::BVVector2 BVVGameTemplates::seatSize() { return {kSeatWidth, kSeatHeight}; }

Platform::BVVector2 BVVGameTemplates::mySeatSize() { return {kMyWidth, kMyHeight}; }

void BVVGameTemplates::addCardSpots(const Platform::BVNodePtr& layer, const std::vector<const char*>& names,
                                    float cardWidth, float cardHeight)
{
    if (!layer)
        return;
    for (const char* name : names)
        if (auto r = layer->find(name); r && !r->find("card"))
            r->addChild("card")->transform().setSizeDelta({cardWidth, cardHeight});
}

void BVVGameTemplates::passTouches(const Platform::BVNodePtr& layer)
{
    if (layer && !layer->component<BVVGameTouch>())
        layer->addComponent<BVVGameTouch>();
}

void BVVGameTemplates::takeOver(Platform::BVNode& node, BVVGame& view)
{
    auto base = node.component<BVVGame>();
    if (!base || base.get() == &view)
        return;
    view.m_gameLayer = base->m_gameLayer;
    view.layoutPlace = base->layoutPlace;
    view.placePTemplates = base->placePTemplates;
    view.placeWTemplates = base->placeWTemplates;
    view.placeViewTemplates = base->placeViewTemplates;
    view.modalGameMenuTemplate = base->modalGameMenuTemplate;
    view.modalGameMessageTemplate = base->modalGameMessageTemplate;
    view.modalGameVoteBeginTemplate = base->modalGameVoteBeginTemplate;
    view.modalGameResultTemplate = base->modalGameResultTemplate;
    view.modalGameVoteRoundTemplate = base->modalGameVoteRoundTemplate;
    view.modalGameRoundResultTemplate = base->modalGameRoundResultTemplate;
    view.modalGameVoteSurrenderTemplate = base->modalGameVoteSurrenderTemplate;
    view.modalGameVoteDrawTemplate = base->modalGameVoteDrawTemplate;
    view.modalGameVoteDrawAcceptTemplate = base->modalGameVoteDrawAcceptTemplate;
    view.modalGameVoteExitTemplate = base->modalGameVoteExitTemplate;
    view.gameChatModalTemplate = base->gameChatModalTemplate;
    node.removeComponent(base);
}

void BVVGameTemplates::takeOverSeat(Platform::BVNode& node, BVVGamePlace& seat)
{
    auto base = node.component<BVVGamePlace>();
    if (!base || base.get() == &seat)
        return;
    seat.mainViewCanvasGroup = base->mainViewCanvasGroup;
    seat.placeShinePlace = base->placeShinePlace;
    seat.placeBasePlace = base->placeBasePlace;
    seat.placeTimerTurnPlace = base->placeTimerTurnPlace;
    seat.placeTimerGamePlace = base->placeTimerGamePlace;
    seat.placeTimerSinglePlace = base->placeTimerSinglePlace;
    seat.placeScorePlace = base->placeScorePlace;
    seat.placeShineTemplate = base->placeShineTemplate;
    seat.placeBaseTemplate = base->placeBaseTemplate;
    seat.placeTimerTurnTemplate = base->placeTimerTurnTemplate;
    seat.placeTimerGameTemplate = base->placeTimerGameTemplate;
    seat.placeTimerSingleTemplate = base->placeTimerSingleTemplate;
    seat.placeScoreTemplate = base->placeScoreTemplate;
    node.removeComponent(base);
}

} // namespace BV::Game
