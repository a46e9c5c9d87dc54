#pragma once
// The pay tables of a script-family machine: for every symbol, how many alike on a line pay
// how much, beside the machine's rule texts. Filled once at creation from the machine model
// given as the context (later changes of the model do not reach them) and from the text
// tables: a machine's own text "slots." + handle + suffix where one exists, else the generic
// one. Variants: one page of labels; three pages with one label per symbol and count; three
// pages that hide the reels while open; three pages and two pages with rule texts. Every
// label is optional. The machine shows and hides them; page buttons of the template turn the
// pages. Main thread only.

#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVMSlotModel;

using BVSlotLabel = std::shared_ptr<Platform::BVLabel>;
using BVSlotLabels = std::vector<BVSlotLabel>;

// What a pay table reads of its machine's configuration; each machine family's model fills it.
struct BVSlotPayBook {
    bool valid = false;
    std::string handle;
    std::vector<const BVMSlotSymbol*> symbols; // in the configuration's order
    std::vector<std::shared_ptr<BVMSlotBonusParam>> bonusParams;
    std::function<const BVMSlotCombination*(int32_t)> comb;
};

// What every variant shares: the model and the texts and columns made from it.
class BVVSlotPayTableBase : public Views::BVVObject {
public:
    enum ORDER_SORTING : int32_t { ASCENDING = 0, DESCENDING = 1 };

    std::shared_ptr<BVMSlotModel> m_model;
    BVSlotPayBook m_book;

protected:
    explicit BVVSlotPayTableBase(const char* className) : BVVObject(className) {}
    void onCreate() override;
    // The book of the creation context: this family's model.
    virtual BVSlotPayBook bookOf(const std::shared_ptr<Common::BVObject>& context);
    // The machine's own text of `suffix` ("" when it has none).
    std::string machineText(const std::string& suffix) const;
    // The machine's own text of `suffix` when its key exists, else the generic `key`.
    std::string machineOr(const std::string& suffix, const std::string& key) const;
    bool hasMachineText(const std::string& suffix) const;
    static void put(const BVSlotLabel& label, const std::string& text);
    // Fills the count and pay columns of every symbol: the count label at id + countShift and
    // the pay label at id + payShift. `needCount`: a symbol without a count label gets none.
    // Returns how many symbols had both labels.
    int32_t columns(const BVSlotLabels& counts, const BVSlotLabels& pays, int32_t countShift, int32_t payShift,
                    ORDER_SORTING order, bool needCount);
    static void activate(const Platform::BVNodePtr& n, bool on);

public:
    // The book of a model with symbols by id, combinations and bonus parameters.
    template <class Model>
    static BVSlotPayBook bookFrom(const std::shared_ptr<Model>& model, const std::vector<int32_t>& ids)
    {
        BVSlotPayBook book;
        if (!model)
            return book;
        book.valid = true;
        book.handle = model->handle();
        for (int32_t id : ids)
            if (const auto* s = model->symbolObject(id))
                book.symbols.push_back(s);
        book.bonusParams = model->bonusParams();
        book.comb = [model](int32_t id) { return model->comb(id); };
        return book;
    }
    // Symbol `id`'s cell (from 1, `perRow` a row from the top, `rows` rows) on a kit page: its
    // picture at the left, its counts and its pays beside it.
    struct SymbolCell {
        Platform::BVNodePtr node;
        std::shared_ptr<Platform::BVImageGraphic> picture;
        BVSlotLabel counts, pays;
    };
    static SymbolCell symbolCell(const Platform::BVNodePtr& cells, int32_t id, int32_t perRow, int32_t rows);
};

class BVVSlotPayTable : public BVVSlotPayTableBase {
public:
    BVVSlotPayTable() : BVVSlotPayTableBase("BVVSlotPayTable") {}
    // The kit's page of `symbols` cells (ids 1 up, three a row) over `n`, with the wild and
    // scatter rules below them.
    static std::shared_ptr<BVVSlotPayTable> build(const Platform::BVNodePtr& n, int32_t symbols);

    // Each symbol's picture, and its name standing in where it has none, by symbol id.
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_symbolPictures;
    BVSlotLabels m_symbolNames;
    BVSlotLabels m_txtCounts, m_txtPays;
    BVSlotLabel m_txtWild, m_txtWildShort, m_txtScatter, m_txtBonus, m_txtJackpotInfo, m_txtBonus1, m_txtBonus2,
        m_txtBonusMoves, m_txtBonusCount, m_txtPaytableBottom, m_txtBonusLine, m_txtFreespinShort,
        m_txtScatterFreegame, m_txtDoublewin;
    int32_t m_freegame = 10;

protected:
    // One rule text: the machine's own text of `suffix` (none: never), else the generic `key`
    // (none: never); the scatter rule gets its free-game count.
    struct Rule {
        BVSlotLabel* label;
        const char* suffix;
        const char* key;
    };
    virtual std::vector<Rule> rules();
    void onCreate() override;
};

// One row of labels, by symbol count (entry 0 unread).
struct TextArray {
    BVSlotLabels textArray;
};

class BVVSlotPayTableModern : public BVVSlotPayTableBase {
public:
    BVVSlotPayTableModern() : BVVSlotPayTableBase("BVVSlotPayTableModern") {}

    void onNext();
    void onPrev();
    void setPage();

    std::vector<TextArray> m_txtPays;
    BVSlotLabel m_txtWild, m_txtBonus, m_txtFreespin, m_txtJackpot;
    Platform::BVNodePtr m_page1, m_page2, m_page3;
    int32_t m_page_now = 1;
    ORDER_SORTING m_sortFieldsAscending = DESCENDING;

protected:
    void onCreate() override;
};

class BVVSlotPayTablePirates : public BVVSlotPayTableBase {
public:
    BVVSlotPayTablePirates() : BVVSlotPayTableBase("BVVSlotPayTablePirates") {}

    void onPageNext();
    void onPagePrev();
    void onPayTableShow(const Common::BVEventPtr& e);
    void onPayTableHide(const Common::BVEventPtr& e);

    BVSlotLabels m_txtCounts, m_txtPays;
    BVSlotLabel m_txtWild, m_txtScatterFreegame, m_txtVariants, m_txtMiddle, m_txtPaytableBottom1,
        m_txtPaytableBottom2, m_txtPaytableBottom3;
    Platform::BVNodePtr m_txtLinesLeft, m_txtLinesRight, m_anims, m_reels;
    Platform::BVNodePtr m_page1, m_page2, m_page3;

protected:
    void onCreate() override;
    void onRetire() override;
    // Follows the machine's opening and closing even without a single filled column.
    bool m_followAlways = false;

private:
    int32_t pageShown() const;
    void pageSet(int32_t page);
};

class BVVSlotPayTableThreePages : public BVVSlotPayTableBase {
public:
    BVVSlotPayTableThreePages() : BVVSlotPayTableBase("BVVSlotPayTableThreePages") {}

    void onNext();
    void onPrev();
    void setPage();
    void show() override;
    void hide() override;

    BVSlotLabels m_txtCounts, m_txtPays;
    BVSlotLabel m_txtBonus, m_txt_p2t1, m_txt_p2t2, m_txt_p2t3, m_txt_p2t4, m_txt_p3t1;
    ORDER_SORTING m_sortFieldsAscending = DESCENDING;
    Platform::BVNodePtr m_page1, m_page2, m_page3;
    std::shared_ptr<Platform::BVImageGraphic> m_bg;
    Platform::BVSpritePtr m_spriteBgPage1, m_spriteBgPage2, m_spriteBgPage3;
    int32_t m_page_now = 1;
    std::shared_ptr<BVGameButton> m_btnNext, m_btnPrev;

protected:
    void onCreate() override;
    // The bank machine's rule texts on page two; a reopened table back on page one.
    bool m_bankRules = true;
    bool m_reopenFirst = true;
};

class BVVSlotPayTableTwoPages : public BVVSlotPayTableBase {
public:
    BVVSlotPayTableTwoPages() : BVVSlotPayTableBase("BVVSlotPayTableTwoPages") {}

    void onNext();
    void onPrev();

    BVSlotLabels m_txtCounts, m_txtPays;
    BVSlotLabel m_txt_p2t1, m_txt_p2t2, m_txt_p2t3, m_txt_p2t4;
    ORDER_SORTING m_sortFieldsAscending = DESCENDING;
    Platform::BVNodePtr m_page1, m_page2;
    std::shared_ptr<BVGameButton> m_btnNext, m_btnPrev;

protected:
    void onCreate() override;

private:
    // The first page or the second, and the button to the other.
    void showPage(bool first);
};

} // namespace BV::Game::Slots
