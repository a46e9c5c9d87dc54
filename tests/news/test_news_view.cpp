/*
 * Checks what the news view shows for a given feed, with no server involved. Feed text is handed
 * straight to BVNews through newsData, onGetNewsList follows, and the view is then built from its
 * registered template and stepped until its cells exist. Most tests read the labels of those
 * cells; the last one presses a cell and follows its item into the modal window. Item texts are
 * set on the models by hand, in place of a download.
 */
#include "news/BVNews.h"
#include "news/BVVNews.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "tests/support/BVPackPeerNews.h"
#include "tests/ui/BVUiFixture.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Modules::News::BVNews;
using Modules::News::BVVNews;
using Modules::News::BVVNewsCell;

struct NewsViewTest : BVUiFixture {
    NewsViewTest()
    {
        scene.setSize(720.0f, 1280.0f);
        BVVNews::registerTemplates();
        // The template is registered before this, as each test builds the view by looking it up by
        // name.
        news->create();
    }
    ~NewsViewTest() override { news->destroy(); }

    // The feed of 12 items, days 1 to 12 of one month, in a shuffled order.
    void feed()
    {
        std::vector<BVNewsItem> items;
        for (int32_t day : {5, 12, 1, 9, 3, 11, 7, 2, 10, 4, 8, 6})
            items.push_back({day, "Item " + std::to_string(day), "2026-12-" + std::to_string(day) + " 10:00", ""});
        // The data goes in first and the list notification second, the same order in all the tests
        // here that bring their own feed.
        news->newsData(newsFeed(items));
        news->onGetNewsList();
    }
    std::shared_ptr<BVVNews> open()
    {
        auto n = Platform::BVTemplateLibrary::current().get(BVVNews::templateName)->build();
        scene.root()->addChild(n);
        // The node has to be in the scene before frames run; the cells are made in those frames,
        // so a caller can read them on return.
        probe.step(2);
        return n->component<BVVNews>();
    }
    std::vector<std::shared_ptr<BVVNewsCell>> cells(const BVVNews& view)
    {
        std::vector<std::shared_ptr<BVVNewsCell>> out;
        for (const auto& c : view.m_newsPlace->children())
            if (auto cell = c->component<BVVNewsCell>())
                out.push_back(cell);
        return out;
    }
    std::shared_ptr<BVNews> news = std::make_shared<BVNews>();
};

TEST_F(NewsViewTest, TwelveItemsShowTheTenNewestAsCells)
{
    feed();
    auto view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_title->text(), "News");
    auto shown = cells(*view);
    // Of twelve items ten get a cell: ids 12 down to 3, leaving out 2 and 1. The feed starts with
    // id 5, so 12 in front shows that the view sorts.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front()->model()->id(), 12);
    EXPECT_EQ(shown.back()->model()->id(), 3);
    EXPECT_EQ(shown.front()->m_time->text(), "2026-12-12");
    EXPECT_EQ(shown.front()->m_name->text(), "Item 12");
}

TEST_F(NewsViewTest, ATextThatArrivesLaterShowsInItsCell)
{
    feed();
    auto view = open();
    auto first = cells(*view).front();
    EXPECT_EQ(first->m_content->text(), "");
    auto item = first->model();
    // What the item's own download does once its text comes.
    item->m_content = "Турнир начинается в субботу";
    // The model refers to its cell without keeping it alive, so the cell has to be locked before
    // use; the lock fails when no cell shows the item.
    auto bound = item->m_cell.lock();
    ASSERT_TRUE(bound);
    // Setting the model's text leaves the label as it was; update() brings it over.
    bound->update();
    EXPECT_EQ(first->m_content->text(), "Турнир начинается в субботу");
}

TEST_F(NewsViewTest, TitlesShowInOneSizeAndALongOneIsCutAtAWord)
{
    struct Case {
        std::string title;
        bool cut;
    };
    const std::vector<Case> cases{{"Турнир", false},
                                  {"Welcome to the game", false},
                                  {"Турнир выходного дня", false},
                                  {"A title far too long for the cell: it goes on and on past the date, and past the "
                                   "edge of any window the client opens on a device",
                                   true}};
    std::vector<BVNewsItem> items;
    // Ids are the case index plus one, and dates rise with it. The long title, index 3, gets id 4
    // and the latest date, so it is shown first.
    for (size_t i = 0; i < cases.size(); ++i)
        items.push_back({static_cast<int32_t>(i + 1), cases[i].title, "2026-12-" + std::to_string(10 + i) + " 10:00", ""});
    news->newsData(newsFeed(items));
    news->onGetNewsList();
    auto view = open();
    ASSERT_TRUE(view);
    auto shown = cells(*view);
    ASSERT_EQ(shown.size(), cases.size());
    for (const auto& cell : shown) {
        // The cells come newest first, the reverse of the cases, so the case is found by id and
        // not by position.
        const auto& want = cases[static_cast<size_t>(cell->model()->id() - 1)];
        const auto& label = *cell->m_name;
        const auto& layout = label.textLayout();
        // The first cell holds the long title, so each short one is compared with it: a long title
        // is cut, not set in smaller type.
        EXPECT_EQ(layout.fontSize, shown.front()->m_name->textLayout().fontSize) << want.title;
        EXPECT_LE(layout.width, label.node()->localRect().width) << want.title;
        if (want.cut) {
            EXPECT_TRUE(label.text().ends_with("\u2026")) << label.text();
            EXPECT_GT(label.text().size(), std::string("A title\u2026").size()) << "cut at the last word that fits";
            // The ellipsis takes three bytes in UTF-8; without them the label must be a prefix of
            // the full title, which rfind from position 0 tests.
            EXPECT_EQ(want.title.rfind(label.text().substr(0, label.text().size() - 3), 0), 0u) << label.text();
        } else {
            EXPECT_EQ(label.text(), want.title) << "short titles are shown whole";
        }
    }
}

TEST_F(NewsViewTest, ANarrowColumnShowsATitleOfAFewWordsWholeWithItsDateAndText)
{
    // Less than half the width the fixture sets, and set before the view is built so that the
    // cells are laid out for it.
    scene.setSize(340.0f, 1280.0f);
    news->newsData(newsFeed({{1, "Турнир выходного дня", "2026-12-26 10:00", ""}}));
    news->onGetNewsList();
    auto view = open();
    ASSERT_TRUE(view);
    auto cell = cells(*view).front();
    cell->model()->m_content = "В субботу и воскресенье за каждым столом вдвое больше очков рейтинга. Удачи!";
    // The text comes after the cell was laid out, so it is brought over and given frames to wrap
    // before its lines are counted.
    cell->update();
    probe.step(2);
    EXPECT_EQ(cell->m_name->text(), "Турнир выходного дня");
    EXPECT_EQ(cell->m_time->text(), "2026-12-26");
    // The text keeps more than its first words: it has the lines the cell has room for.
    EXPECT_GE(cell->m_content->textLayout().lines.size(), 3u) << cell->m_content->text();
    const auto name = cell->m_name->node()->worldRect(), time = cell->m_time->node()->worldRect();
    const auto text = cell->m_content->node()->worldRect();
    // Two rectangles overlap when all four comparisons hold. They are strict, so areas that merely
    // share an edge pass.
    for (const auto& [a, b] : {std::pair{name, time}, std::pair{name, text}, std::pair{time, text}})
        EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height);
}

TEST_F(NewsViewTest, TheFirstFrameOfANewCellShowsItsTextsFittedToTheCellsWidth)
{
    news->newsData(newsFeed({{1, "Welcome to the game", "2026-12-01 10:00", ""}}));
    news->onGetNewsList();
    news->news().front()->m_content = "Sign in, take a seat and play.";
    // Built here and not with open(), which runs two frames: a label fitted one frame late would
    // look right by then.
    auto n = Platform::BVTemplateLibrary::current().get(BVVNews::templateName)->build();
    scene.root()->addChild(n);
    probe.step(); // the frame the cells are made and first drawn
    auto cell = cells(*n->component<BVVNews>()).front();
    EXPECT_EQ(cell->m_name->text(), "Welcome to the game");
    EXPECT_EQ(cell->m_content->text(), "Sign in, take a seat and play.");
}

TEST_F(NewsViewTest, APressOpensTheNewsWindowWithTheItem)
{
    auto place = scene.root()->addChild("ModalPlace");
    // The storage is filled and made current before the manager is created and before a press
    // needs the window's template.
    auto storage = std::make_shared<Views::BVVPrefabStorage>();
    Views::BVVStandardTemplates::fill(*storage);
    Views::BVVPrefabStorage::setInstance(storage);
    auto manager = std::make_shared<Views::BVVModalManager>(place);
    manager->create();
    feed();
    auto view = open();
    auto first = cells(*view).front();
    // The window takes its text from the item, so the text is set before the press.
    first->model()->m_content = "Text of item 12";
    first->onPress();
    probe.step(2);
    auto modal = place->find("BVVModalNews");
    ASSERT_TRUE(modal);
    auto window = modal->component<Views::BVVModalNews>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->titleLabel->text(), "Item 12");
    EXPECT_EQ(window->descrLabel->text(), "Text of item 12");
    EXPECT_EQ(window->okButtonLabel->text(), "Close");
    // The storage is global to the process. It is cleared after the manager is gone, so that later
    // tests don't find this one.
    manager->destroy();
    Views::BVVPrefabStorage::setInstance(nullptr);
}

} // namespace
} // namespace BV::Test
