#pragma once
// BVVNews: the newest news items as cells, read from the news service once when the view
// starts: the first `capacity` of them, `capacity` more each time the list is scrolled to its
// last cell. A cell's text is fetched once the cell comes into the list's view.
// BVVNewsCell: one item's name, date and text, and a press that opens the news window. A cell
// is bound to its item, so a text that arrives later shows at once.

#include "model/users/BVMNews.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Modules::News {

class BVNews;

class BVVNewsCell : public Views::BVVObject, public Models::IBVNewsCell {
public:
    using onCellPress = std::function<void(const std::shared_ptr<Models::BVMNews>&)>;
    BVVNewsCell() : BVVObject("BVVNewsCell") {}

    const std::shared_ptr<Models::BVMNews>& model() const { return m_model; }
    virtual void setModel(const std::shared_ptr<Models::BVMNews>& model);
    virtual void onPress();
    void update() override;
    void stop();
    // Fits the item's name and text to their rectangles: where one runs longer, it ends after
    // the last whole word that fits, with an ellipsis (the news window shows all of it). The
    // fit waits for the frame's end: the list sizes a new cell only after the cell's own layout.
    void sceneLayout() override;

    std::shared_ptr<Platform::BVLabel> m_name, m_content, m_time;
    onCellPress onCellPressDelegate;

private:
    std::shared_ptr<Models::BVMNews> m_model;
    struct Fit {
        std::optional<std::string> text; // the text last fitted, at the size below
        float width = 0.0f, height = 0.0f;
        void fit(const std::shared_ptr<Platform::BVLabel>& label, const std::string& full);
    };
    Fit m_nameFit, m_contentFit;
    bool m_fitQueued = false;
    void fitTexts();
};

class BVVNews : public Views::BVVObject {
public:
    static constexpr const char* templateName = "BVVNews";
    static constexpr const char* cellTemplateName = "BVVNewsCell";
    static constexpr size_t capacity = 10;
    BVVNews() : BVVObject("BVVNews") {}

    void onStart() override;
    // After the frame's layout: asks for the texts of the cells in view, and makes the next
    // cells once the last one is in view.
    void sceneCull() override;
    std::shared_ptr<BVVNewsCell> createItem(const std::shared_ptr<Models::BVMNews>& item);
    void OnCellPress(const std::shared_ptr<Models::BVMNews>& item);

    // Registers the view's and the cell's templates in the client's library.
    static void registerTemplates();

    std::shared_ptr<Platform::BVLabel> m_title;
    Platform::BVNodePtr m_newsPlace;
    std::vector<std::shared_ptr<Models::BVMNews>> m_list;

private:
    void showMore();

    std::weak_ptr<BVNews> m_news;
    size_t m_shown = 0; // items of m_list with a cell
    // The place's rectangle and cell count at the last look: while they stand, so does what
    // is in view.
    Platform::BVRect m_lookedPlace;
    size_t m_lookedCells = SIZE_MAX;
};

} // namespace BV::Modules::News
