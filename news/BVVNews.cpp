/*
 * Shows the news list: the view takes a sorted snapshot of the service's items when it starts and
 * builds cells for it in batches. After each layout sceneCull looks at which cells are visible,
 * asks the service for their texts and adds a batch when the last cell comes into view. A text
 * that arrives reaches its cell through update(), and the next layout queues a fit that cuts name
 * and text to the space they have. A press travels from the button through the cell's delegate to
 * the view, which opens the news window.
 */
#include "news/BVVNews.h"

#include "news/BVNews.h"
#include "news/BVNewsFeed.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVScrollView.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Modules::News {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;

// ---- Cell

void BVVNewsCell::setModel(const std::shared_ptr<Models::BVMNews>& model)
{
    m_model = model;
    if (!m_model)
        return;
    if (m_name)
        m_name->setText(m_model->m_name);
    if (m_content)
        m_content->setText(m_model->m_content);
    // The labels now hold the uncut texts. Forgetting the last fit makes the next layout cut them
    // again, even if text and size are the same as before.
    m_nameFit = {};
    m_contentFit = {};
    if (m_time)
        m_time->setText(m_model->m_time);
    // The node holds the cell; the item holds it weakly, so a cell that is gone is not updated.
    if (auto n = node())
        if (auto self = n->component<BVVNewsCell>(); self.get() == this)
            m_model->m_cell = self;
}

void BVVNewsCell::update()
{
    if (m_model && m_content)
        m_content->setText(m_model->m_content);
    m_contentFit = {};
}

void BVVNewsCell::sceneLayout()
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    // One queued fit serves all layouts of the frame; fitTexts clears the flag. A cell outside a
    // scene has no frame end to wait for and is fitted at once.
    if (!m_model || m_fitQueued)
        return;
    if (!scene) {
        fitTexts();
        return;
    }
    m_fitQueued = true;
    // The cell may be gone by the end of the frame, so the callback holds its node weakly and
    // finds the cell again.
    std::weak_ptr<BVNode> w = n;
    scene->atEndOfFrame([w] {
        if (auto at = w.lock())
            if (auto cell = at->component<BVVNewsCell>())
                cell->fitTexts();
    });
}

void BVVNewsCell::fitTexts()
{
    m_fitQueued = false;
    if (!m_model)
        return;
    m_nameFit.fit(m_name, m_model->m_name);
    m_contentFit.fit(m_content, m_model->m_content);
}

void BVVNewsCell::Fit::fit(const std::shared_ptr<BVLabel>& label, const std::string& full)
{
    auto at = label ? label->node() : nullptr;
    if (!at)
        return;
    const auto r = at->localRect();
    // A rectangle without a size yet is left for a later layout and not remembered as fitted. The
    // negated tests also catch NaN. An unchanged text at an unchanged size keeps its cut, which
    // spares the measuring below.
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || (text == full && r.width == width && r.height == height))
        return;
    text = full;
    width = r.width;
    height = r.height;
    // Measuring sets the label's text, so after a failed try the label holds that try until the
    // last line of this method sets the result.
    auto fits = [&](const std::string& t) {
        label->setText(t);
        const auto& layout = label->textLayout();
        return layout.width <= r.width && layout.height <= r.height;
    };
    if (fits(full))
        return;
    // The longest run of whole words that fits with the ellipsis after it.
    std::vector<size_t> ends;
    // Notes the position just after each word that a blank or line break follows; a run of blanks
    // counts once. "one two three" gives 3 and 7. The last word needs no entry, since the full
    // text has already been tried.
    for (size_t i = 1; i < full.size(); ++i)
        if ((full[i] == ' ' || full[i] == '\n') && full[i - 1] != ' ' && full[i - 1] != '\n')
            ends.push_back(i);
    const std::string ellipsis = "\u2026";
    size_t lo = 0, hi = ends.size(); // the first `lo` ends are known to fit
    while (lo < hi) {
        // Rounding up keeps mid at 1 or more, so mid - 1 is a valid index and lo moves on each
        // success. With ends 3 and 7, mid is 1 first; if "one" with the ellipsis fits, lo becomes
        // 1 and mid 2. If "one two" is then too long, hi drops to 1 and "one" is the answer.
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(full.substr(0, ends[mid - 1]) + ellipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    // When not even the first word fits, the ellipsis stands alone.
    label->setText(lo > 0 ? full.substr(0, ends[lo - 1]) + ellipsis : ellipsis);
}

void BVVNewsCell::onPress()
{
    if (onCellPressDelegate)
        onCellPressDelegate(m_model);
}

void BVVNewsCell::stop()
{
    eventUnsignAll();
    eventUnscheduleAll();
}

// ---- View

void BVVNews::onStart()
{
    BVVObject::onStart();
    if (m_title)
        m_title->setText(localizable("lobby.titleNews", "News"));
    auto news = BVNews::current();
    m_news = news;
    // Walks a copy, because destroying a child may change the place's own list.
    if (m_newsPlace)
        for (const auto& child : std::vector<BVNodePtr>(m_newsPlace->children()))
            child->destroy();
    m_list = BVNewsFeed::sorted(news ? news->news() : std::vector<std::shared_ptr<Models::BVMNews>>{});
    m_shown = 0;
    // No real cell count equals SIZE_MAX, so the next sceneCull is sure to look, even if the place
    // has not moved since an earlier start.
    m_lookedCells = SIZE_MAX;
    showMore();
}

void BVVNews::showMore()
{
    // A list of 25 items gets its cells in steps of 10, 10 and 5.
    const size_t end = std::min(m_list.size(), m_shown + capacity);
    for (; m_shown < end; ++m_shown)
        createItem(m_list[m_shown]);
}

void BVVNews::sceneCull()
{
    BVVObject::sceneCull();
    auto viewport = m_newsPlace ? m_newsPlace->parent() : nullptr;
    if (!viewport || !isStarted())
        return;
    const auto place = m_newsPlace->worldRect();
    const auto& cells = m_newsPlace->children();
    // Scrolling moves the place and a new batch changes the count; either one leads to a new look.
    // Otherwise the frame costs just this comparison.
    if (place == m_lookedPlace && cells.size() == m_lookedCells)
        return;
    m_lookedPlace = place;
    m_lookedCells = cells.size();
    const auto view = viewport->worldRect();
    auto news = m_news.lock();
    bool lastInView = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto at = cells[i]->worldRect();
        // A new cell that has no height yet is not counted as visible; otherwise it could trigger
        // its download and the next batch too early.
        if (!(at.height > 0.0f) || !at.overlaps(view))
            continue;
        lastInView = lastInView || i + 1 == cells.size();
        // The same cell is passed on at each look while it stays visible; fetchText turns the
        // repeats down.
        if (auto cell = cells[i]->component<BVVNewsCell>(); cell && news)
            news->fetchText(cell->model());
    }
    // New cells are added after the loop, since createItem changes the list of children that the
    // loop walks.
    if (lastInView && m_shown < m_list.size())
        showMore();
}

std::shared_ptr<BVVNewsCell> BVVNews::createItem(const std::shared_ptr<Models::BVMNews>& item)
{
    auto t = Platform::BVTemplateLibrary::current().get(cellTemplateName);
    if (!t || !m_newsPlace)
        return nullptr;
    auto n = t->build();
    m_newsPlace->addChild(n);
    auto cell = n->component<BVVNewsCell>();
    if (!cell)
        return nullptr;
    // The view's node owns the cell through its children. A strong pointer in the delegate would
    // close a circle and keep both alive.
    std::weak_ptr<BVNode> self = node();
    cell->onCellPressDelegate = [self](const std::shared_ptr<Models::BVMNews>& pressed) {
        if (auto owner = self.lock())
            if (auto view = owner->component<BVVNews>())
                view->OnCellPress(pressed);
    };
    cell->setModel(item);
    return cell;
}

void BVVNews::OnCellPress(const std::shared_ptr<Models::BVMNews>& item)
{
    auto manager = Views::BVVModalManager::manager();
    if (!manager || !item)
        return;
    if (auto modal = manager->modalShow<Views::BVVModalNews>(nullptr, true))
        modal->setLabes(item->m_name, item->m_content, localizable("lobby.modalExternalNo", "Close"));
}

// Adds each template only if its name is not taken, so a second call changes nothing. The
// functions given to the library run when a template is built, not here.
void BVVNews::registerTemplates()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(cellTemplateName))
        lib.add(cellTemplateName, [] {
            auto n = BVNode::make(cellTemplateName);
            Kit::prefer(n, -1.0f, 2.0f * Style::rowHeight + Style::textSmall + 6.0f);
            auto cell = n->addComponent<BVVNewsCell>();
            Kit::image(n, Style::Sprite::cell, Style::surface);
            auto top = n->addChild("Top");
            Kit::topBand(top, Style::textHeading + 8.0f, Style::gap, Style::padding);
            // The title has the whole width (the date sits under the text), so a narrow column
            // still shows a few words of it.
            auto name = top->addChild("Name");
            Kit::fill(name);
            // One size for every title: a long one is cut at a word with an ellipsis, not shrunk.
            cell->m_name = Kit::label(name, Style::textBody, Style::text, BVLabel::Alignment::MiddleLeft,
                                      BVLabel::Overflow::Overflow);
            constexpr float dateHeight = Style::textSmall + 6.0f;
            auto time = n->addChild("Time");
            Kit::bottomBand(time, dateHeight, Style::gap, Style::padding);
            cell->m_time = Kit::label(time, Style::textSmall, Style::textMuted, BVLabel::Alignment::MiddleRight);
            auto content = n->addChild("Content");
            // The insets leave room for both bands: below, the date's height with a gap on each
            // side; above, the title band of textHeading + 8 with a gap on each side. A change to
            // either band's height must be made here too.
            Kit::fill(content, Style::padding, 2.0f * Style::gap + dateHeight, Style::padding,
                      Style::textHeading + 2.0f * Style::gap + 8.0f);
            cell->m_content = Kit::label(content, Style::textSmall, Style::textMuted, BVLabel::Alignment::UpperLeft,
                                         BVLabel::Overflow::Wrap);
            auto button = n->addComponent<Platform::BVButton>();
            // The button sits on this same node, so its handler holds the node weakly to avoid
            // keeping it alive.
            std::weak_ptr<BVNode> w = n;
            button->onClick.add([w] {
                if (auto node = w.lock())
                    if (auto c = node->component<BVVNewsCell>())
                        c->onPress();
            });
            return n;
        });
    if (!lib.get(templateName))
        lib.add(templateName, [] {
            auto n = BVNode::make(templateName);
            Kit::fill(n);
            auto view = n->addComponent<BVVNews>();
            auto title = n->addChild("Title");
            Kit::topBand(title, Style::textTitle + Style::gap);
            view->m_title = Kit::label(title, Style::textTitle);
            // The cells scroll under the title where they are more than the view holds.
            auto viewport = n->addChild("NewsViewport");
            // The upper inset is the title band's height, textTitle + gap, plus one more gap.
            Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::textTitle + 2.0f * Style::gap);
            viewport->addComponent<Platform::BVRectMask>();
            auto scroll = viewport->addComponent<Platform::BVScrollView>();
            scroll->horizontal = false;
            auto place = viewport->addChild("NewsPlace");
            Kit::topBand(place, 0.0f);
            Kit::column(place, Style::gap);
            scroll->content = place;
            view->m_newsPlace = place;
            return n;
        });
}

} // namespace BV::Modules::News
