#include "game/views/BVVGameTemplateParts.h"
#include "game/views/BVVGameTemplates.h"

#include "game/views/BVVGameResult.h"

#include "ui/style/BVVLabelFit.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVFont.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::GameTemplateParts {

using Platform::BVVector2;

namespace {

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

} // namespace

void addResultTemplates(Platform::BVTemplateLibrary& lib)
{
    lib.add(BVVGameResult::ClassName, resultTemplate);
    lib.add(BVVGameRoundResult::ClassName, roundResultTemplate);
}

} // namespace BV::Game::GameTemplateParts
