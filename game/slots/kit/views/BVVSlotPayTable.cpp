/*
 * Fills the labels of several pay-table layouts with the symbols' pays and the machine's rule
 * texts. The base onCreate builds m_book from the view's context, and each layout calls it first,
 * since texts and columns are read from that book. Rule texts are looked up under the machine's
 * handle, under shared keys, or both in turn, depending on the layout. columns() turns the pays
 * into two multi-line texts that stand side by side. The paged layouts switch page nodes on and
 * off, and labels or nodes that a template lacks are mostly passed over.
 */
#include "game/slots/kit/views/BVVSlotPayTable.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Slots {

namespace {

// Stands for a missing text: no text table holds it.
const std::string kMissing = "\x01";

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty text is found at every position.
std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// An index outside the list gives null, which put() and the callers here take as a label the
// template does not have.
BVSlotLabel at(const BVSlotLabels& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

} // namespace

// ---------------------------------------------------------------- shared

void BVVSlotPayTableBase::onCreate()
{
    BVVObject::onCreate();
    m_book = bookOf(context());
}

// Besides returning the book, this sets m_model. With a context of another type m_model is null
// and the book is made from no model and an empty symbol list, so users of m_model must test it.
BVSlotPayBook BVVSlotPayTableBase::bookOf(const std::shared_ptr<Common::BVObject>& context)
{
    m_model = std::dynamic_pointer_cast<BVMSlotModel>(context);
    return bookFrom(m_model, m_model ? m_model->symbols() : std::vector<int32_t>());
}

BVVSlotPayTableBase::SymbolCell BVVSlotPayTableBase::symbolCell(const Platform::BVNodePtr& cells, int32_t id,
                                                                int32_t perRow, int32_t rows)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    // Ids count from 1 and fill the rows from left to right. With 3 a row and 4 rows, id 5 gives
    // column 1 and row 1: x from 1/3 to 2/3 and y from 0.5 to 0.75.
    const int32_t c = (id - 1) % perRow, r = (id - 1) / perRow;
    SymbolCell out;
    auto cell = out.node = cells->addChild("Symbol" + std::to_string(id));
    // Anchors count upwards while rows count downwards, hence the subtraction from 1 that puts row
    // 0 at the top.
    cell->transform().setAnchors({static_cast<float>(c) / perRow, 1.0f - static_cast<float>(r + 1) / rows},
                                 {static_cast<float>(c + 1) / perRow, 1.0f - static_cast<float>(r) / rows});
    // A negative size delta makes the cell smaller than its share of the grid, which leaves a gap
    // between neighbours.
    cell->transform().setSizeDelta({-Style::gap, -Style::gap});
    Kit::backdrop(cell, Style::surfaceRaised);
    auto part = [&](const char* name, float from, float to) {
        auto p = cell->addChild(name);
        p->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        p->transform().setSizeDelta({0.0f, -Style::gap});
        return p;
    };
    out.picture = part("Picture", 0.03f, 0.36f)->addComponent<Platform::BVImageGraphic>();
    out.picture->setPreserveAspect(true);
    // Counts align right and pays align left, so the two texts meet at the narrow strip between
    // 0.64 and 0.66 and read as one table.
    out.counts = Kit::label(part("Counts", 0.38f, 0.64f), Style::textSmall, Style::text,
                            Platform::BVLabel::Alignment::MiddleRight);
    out.pays = Kit::label(part("Pays", 0.66f, 0.97f), Style::textSmall, Style::text,
                          Platform::BVLabel::Alignment::MiddleLeft);
    return out;
}

bool BVVSlotPayTableBase::hasMachineText(const std::string& suffix) const
{
    // The marker is passed as the fallback, so getting it back means that the key has no text. A
    // text that exists but is empty still counts as present.
    return m_book.valid && localizable("slots." + m_book.handle + suffix, kMissing) != kMissing;
}

std::string BVVSlotPayTableBase::machineText(const std::string& suffix) const
{
    // A missing text gives an empty string, so a label filled from here is cleared and does not
    // show a key or placeholder.
    return hasMachineText(suffix) ? localizable("slots." + m_book.handle + suffix) : std::string();
}

std::string BVVSlotPayTableBase::machineOr(const std::string& suffix, const std::string& key) const
{
    return hasMachineText(suffix) ? machineText(suffix) : localizable(key);
}

void BVVSlotPayTableBase::put(const BVSlotLabel& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

void BVVSlotPayTableBase::activate(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// The shifts turn a symbol id into a list index: 0 suits a list whose entry 0 is unused, -1 a list
// whose first entry is symbol 1. The result counts the symbols that have the labels they need,
// even those that pay nothing; the pirates table uses it to learn whether it has a column at all.
int32_t BVVSlotPayTableBase::columns(const BVSlotLabels& counts, const BVSlotLabels& pays, int32_t countShift,
                                     int32_t payShift, ORDER_SORTING order, bool needCount)
{
    int32_t filled = 0;
    for (const auto* symbol : m_book.symbols) {
        const int32_t id = symbol->id;
        // A symbol numbered below 1 would read before the start of a list counted from 1.
        if (id + payShift < 0 || id + countShift < 0) {
            logErr("pay table: symbol id " + std::to_string(id) + " has no column");
            continue;
        }
        auto count = at(counts, id + countShift);
        auto pay = at(pays, id + payShift);
        // Both labels are emptied before the test below, so a symbol with only one of them does
        // not keep the template's sample text.
        put(count, "");
        put(pay, "");
        if (!pay || (needCount && !count))
            continue;
        ++filled;
        std::string countText, payText;
        const int32_t n = symbol->payCount();
        for (int32_t k = 0; k < n; ++k) {
            // With pays of 0, 0, 10, 50 and 200 for 1 to 5 symbols, descending order writes "5-",
            // "4-", "3-" beside "200", "50", "10". A count without a pay is left out of both
            // texts, so their rows stay level.
            const int32_t c = order == ASCENDING ? k + 1 : n - k;
            if (symbol->pay(c) <= 0)
                continue;
            countText += std::to_string(c) + "-\n";
            payText += std::to_string(symbol->pay(c)) + "\n";
        }
        put(pay, payText);
        put(count, countText);
    }
    return filled;
}

// ---------------------------------------------------------------- one page

std::shared_ptr<BVVSlotPayTable> BVVSlotPayTable::build(const Platform::BVNodePtr& n, int32_t symbols)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    // A modal over the whole machine: nothing of the reels shows or takes a press through it.
    Kit::backdrop(n, Style::scrim);
    // Only the layout is made here. The labels and pictures are handed to the table's members, and
    // its onCreate writes the texts into them.
    auto table = n->addComponent<BVVSlotPayTable>();
    auto panel = n->addChild("Panel");
    Kit::fill(panel, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::backdrop(panel, Style::surface);
    const int32_t perRow = 3;
    // Rounds up, so that 10 symbols at 3 a row take 4 rows. With no symbols there are no rows, and
    // the loop that divides by them does not run.
    const int32_t rows = (symbols + perRow - 1) / perRow;
    const float line = Style::textBody + Style::gap / 2.0f;
    // Below the cells: the two rule lines, and the close button at their right.
    const float below = Style::gap * 2.0f + std::max(Style::touchMin, line * 2.0f);
    const float closeWidth = 96.0f;
    // The panel's first label: the machine writes its general rule there.
    auto rule = panel->addChild("Rule");
    Kit::topBand(rule, line, Style::gap, Style::padding);
    Kit::label(rule, Style::textSmall);
    auto cells = panel->addChild("Symbols");
    Kit::fill(cells, Style::gap, below, Style::gap, Style::gap * 2.0f + line);
    // One entry more than there are symbols lets the id be the index. Entry 0 stays null, which
    // matches the zero shifts onCreate passes to columns().
    table->m_symbolNames.resize(static_cast<size_t>(symbols + 1));
    table->m_symbolPictures.resize(static_cast<size_t>(symbols + 1));
    table->m_txtCounts.resize(static_cast<size_t>(symbols + 1));
    table->m_txtPays.resize(static_cast<size_t>(symbols + 1));
    for (int32_t id = 1; id <= symbols; ++id) {
        auto cell = symbolCell(cells, id, perRow, rows);
        // The name where the picture stands, for a symbol without one.
        auto name = cell.node->addChild("Name");
        // The name lies over the picture's strip; onCreate fills the name or shows the picture,
        // not both.
        name->transform().setAnchors({0.02f, 0.0f}, {0.37f, 1.0f});
        name->transform().setSizeDelta({0.0f, -Style::gap});
        table->m_symbolNames[static_cast<size_t>(id)] = Kit::label(name, Style::textSmall);
        table->m_symbolPictures[static_cast<size_t>(id)] = cell.picture;
        table->m_txtCounts[static_cast<size_t>(id)] = cell.counts;
        table->m_txtPays[static_cast<size_t>(id)] = cell.pays;
    }
    auto rules = panel->addChild("Rules");
    rules->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    const float rulesRight = closeWidth + Style::gap * 2.0f;
    rules->transform().setSizeDelta({-(Style::padding + rulesRight), line * 2.0f});
    // The strip is stretched along the bottom edge, so its width is the panel's less both margins,
    // and its centre moves by half their difference. With padding 16 and gap 8 the right margin is
    // 112: the width shrinks by 128 and the centre moves by -48, leaving 16 free at the left and
    // 112 at the right.
    rules->transform().setAnchoredPosition(
        {(Style::padding - rulesRight) / 2.0f, Style::gap + std::max(Style::touchMin, line * 2.0f) / 2.0f});
    auto half = [&](const char* key, float from, float to) {
        auto l = rules->addChild(key);
        l->transform().setAnchors({0.0f, from}, {1.0f, to});
        l->transform().setSizeDelta({0.0f, 0.0f});
        return Kit::label(l, Style::textSmall);
    };
    // The wild rule takes the upper half of the strip and the scatter rule the lower.
    table->m_txtWild = half("Wild", 0.5f, 1.0f);
    table->m_txtScatterFreegame = half("ScatterFreegame", 0.0f, 0.5f);
    auto close = panel->addChild("Close");
    Kit::place(close, {1.0f, 0.0f}, {closeWidth, Style::touchMin}, {-Style::gap, Style::gap});
    Kit::button(close, Kit::ButtonKind::Secondary);
    auto caption = close->addChild("Label");
    Kit::fill(caption);
    Kit::label(caption, Style::textBody);
    return table;
}

std::vector<BVVSlotPayTable::Rule> BVVSlotPayTable::rules()
{
    // Each row points at the label member itself, so the label may still be null and a row can be
    // recognised by its address. A null key means that no shared text stands in when the machine
    // has none. The pointers are good only as long as this table lives.
    return {{&m_txtWild, ".wild", "slots.wild"},
            {&m_txtWildShort, ".wild_short", "slots.wild_short"},
            {&m_txtScatter, ".scatter", "slots.scatter"},
            {&m_txtBonus, ".bonus", "slots.bonus"},
            {&m_txtJackpotInfo, ".jackpot_info", "slots.jackpot_info"},
            {&m_txtBonusLine, ".bonus_line", "slots.bonus_line"},
            {&m_txtScatterFreegame, ".scatter_freegame", "slots.scatter_freegame"},
            {&m_txtFreespinShort, ".freespin_short", nullptr},
            {&m_txtDoublewin, ".doublewin", "slots.doublewin"},
            {&m_txtPaytableBottom, ".paytable_bottom", "slots.paytable_bottom"},
            {&m_txtBonus1, ".bonus1", nullptr},
            {&m_txtBonus2, ".bonus2", nullptr}};
}

void BVVSlotPayTable::onCreate()
{
    BVVSlotPayTableBase::onCreate();
    BVES::LogWarning("onCreatePAYTABLE");
    m_freegame = slotMachine(m_book.handle).payTableFreeGames;
    for (const auto& r : rules()) {
        // A template carries just some of these labels; the rest are skipped.
        if (!r.label || !*r.label)
            continue;
        std::string text;
        if (r.suffix && r.key)
            text = machineOr(r.suffix, r.key);
        else if (r.suffix)
            text = machineText(r.suffix);
        else if (r.key)
            text = localizable(r.key);
        // Found by the label's address, not by its text. In this one rule the placeholder gives
        // way to the machine's number of free games.
        if (r.label == &m_txtScatterFreegame)
            text = replaceAll(text, "#freegame#", BVMSlotUtil::points(m_freegame, true));
        (*r.label)->setText(text);
    }
    // Both labels are needed, because their texts are read row against row.
    if (m_txtBonusMoves && m_txtBonusCount) {
        std::string counts, moves;
        // Without a way to look up combinations both texts stay empty, and the labels are cleared
        // below.
        if (m_book.comb)
            for (const auto& p : m_book.bonusParams) {
                // Only match-3 bonuses with a combination give a row, and the first combination
                // supplies the symbol count. Three symbols and 10 steps give "3-" beside "10" and
                // the word for moves.
                if (!p || p->id != BVMSlotModel::BONUS_TYPE_MATCH3 || p->combinations.empty())
                    continue;
                const auto* comb = m_book.comb(p->combinations.front());
                if (!comb)
                    continue;
                counts += std::to_string(comb->symbolCount()) + "-\n";
                moves += std::to_string(p->steps()) + " " + localizable("slots.bonus_moves") + "\n";
            }
        m_txtBonusCount->setText(counts);
        m_txtBonusMoves->setText(moves);
    }
    columns(m_txtCounts, m_txtPays, 0, 0, DESCENDING, true);
    for (const auto* symbol : m_book.symbols) {
        const int32_t id = symbol->id;
        // The picture list comes from the template or from build(), so an id may lie outside it;
        // that symbol then gets its name instead.
        auto picture = id >= 0 && id < static_cast<int32_t>(m_symbolPictures.size())
                           ? m_symbolPictures[static_cast<size_t>(id)]
                           : nullptr;
        auto sprite = picture ? BVVSlotReel::pictureNamed(symbol->name) : nullptr;
        if (picture) {
            if (sprite)
                picture->setSprite(sprite);
            // A picture without a sprite is switched off, otherwise it would cover the name with
            // an empty image.
            picture->node()->setActive(sprite != nullptr);
        }
        // The name is written only when no sprite was found, and cleared otherwise, since the two
        // share one place.
        if (auto l = at(m_symbolNames, id))
            l->setText(sprite ? std::string() : symbol->name);
    }
}

// ---------------------------------------------------------------- one label a count

void BVVSlotPayTableModern::onCreate()
{
    BVVSlotPayTableBase::onCreate();
    // A missing label is reported and the table carries on, because put() ignores null.
    if (!m_txtWild || !m_txtBonus || !m_txtFreespin || !m_txtJackpot)
        logErr("pay table: a rule label is missing");
    // These four rules have no shared text to fall back on: a rule the machine lacks leaves its
    // label empty.
    put(m_txtWild, machineText(".wild"));
    put(m_txtBonus, machineText(".bonus"));
    put(m_txtFreespin, machineText(".freespin"));
    put(m_txtJackpot, machineText(".jackpot"));
    // The pays are read from the model here and not from the book, so without a model the rows
    // keep their template text.
    if (m_model)
        for (int32_t id : m_model->symbols()) {
            const auto* symbol = m_model->symbolObject(id);
            if (!symbol || id < 0 || id >= static_cast<int32_t>(m_txtPays.size()))
                continue;
            const auto& row = m_txtPays[static_cast<size_t>(id)].textArray;
            // An empty row means that the layout gives this symbol no place, which is not worth a
            // warning.
            if (row.empty())
                continue;
            // The count itself is the index and entry 0 is unused, so pays for up to 5 symbols
            // need a row of 6 labels. A shorter row is still filled as far as it goes, since at()
            // gives null beyond its end.
            if (static_cast<int32_t>(row.size()) <= symbol->payCount())
                logWrn("pay table: the row of symbol " + std::to_string(id) + " is shorter than its pays");
            for (int32_t c = 1; c <= symbol->payCount(); ++c)
                if (auto l = at(row, c))
                    l->setText(symbol->pay(c) >= 1 ? " - " + std::to_string(symbol->pay(c)) : std::string());
        }
    m_page_now = 1;
    setPage();
}

void BVVSlotPayTableModern::setPage()
{
    // A page number outside 1 to 3 leaves the pages as they are instead of hiding all three.
    if (m_page_now < 1 || m_page_now > 3)
        return;
    activate(m_page1, m_page_now == 1);
    activate(m_page2, m_page_now == 2);
    activate(m_page3, m_page_now == 3);
}

void BVVSlotPayTableModern::onNext()
{
    // Wraps round: after page 3 comes page 1, and onPrev goes from page 1 to page 3.
    m_page_now = m_page_now >= 3 ? 1 : m_page_now + 1;
    setPage();
}

void BVVSlotPayTableModern::onPrev()
{
    m_page_now = m_page_now <= 1 ? 3 : m_page_now - 1;
    setPage();
}

// ---------------------------------------------------------------- pages that hide the reels

void BVVSlotPayTablePirates::onCreate()
{
    BVVSlotPayTableBase::onCreate();
    BVES::LogWarning("onCreatePAYTABLEPirates");
    // The keys here name one machine outright, so the texts do not depend on the book's handle.
    put(m_txtWild, localizable("slots.slots_pirates.paytable_wild"));
    put(m_txtScatterFreegame, localizable("slots.slots_pirates.paytable_scatter_freegame"));
    for (const auto& l : {m_txtPaytableBottom1, m_txtPaytableBottom2, m_txtPaytableBottom3})
        put(l, localizable("slots.slots_pirates.paytable_bottom"));
    put(m_txtVariants, localizable("slots.slots_pirates.paytable_variants"));
    put(m_txtMiddle, localizable("slots.slots_pirates.paytable_middle"));
    // Only a table with a column at all follows the machine's opening and closing.
    if (columns(m_txtCounts, m_txtPays, 0, 0, DESCENDING, true) > 0 || m_followAlways) {
        eventSign(BVES::ePayTableShow, &BVVSlotPayTablePirates::onPayTableShow);
        eventSign(BVES::ePayTableHide, &BVVSlotPayTablePirates::onPayTableHide);
    }
}

void BVVSlotPayTablePirates::onRetire()
{
    eventUnsign(BVES::ePayTableShow, &BVVSlotPayTablePirates::onPayTableShow);
    eventUnsign(BVES::ePayTableHide, &BVVSlotPayTablePirates::onPayTableHide);
    BVVSlotPayTableBase::onRetire();
}

void BVVSlotPayTablePirates::onPayTableShow(const Common::BVEventPtr&)
{
    auto* state = BVVSlotState::state();
    // The reels are not hidden while they move. Without a slot state they count as standing still.
    if (state && state->isSpinOrStopping())
        return;
    for (const auto& n : {m_anims, m_reels, m_txtLinesLeft, m_txtLinesRight})
        activate(n, false);
}

void BVVSlotPayTablePirates::onPayTableHide(const Common::BVEventPtr&)
{
    // No spin test here: the nodes are turned on even when the matching show was refused, so they
    // cannot stay hidden after the table closes.
    for (const auto& n : {m_anims, m_reels, m_txtLinesLeft, m_txtLinesRight})
        activate(n, true);
}

int32_t BVVSlotPayTablePirates::pageShown() const
{
    // The page is read from the nodes and kept nowhere, so it follows whatever the template or
    // other code switched on. If several are active the lowest number wins, and 0 means that none
    // is.
    if (m_page1 && m_page1->activeSelf())
        return 1;
    if (m_page2 && m_page2->activeSelf())
        return 2;
    if (m_page3 && m_page3->activeSelf())
        return 3;
    return 0;
}

void BVVSlotPayTablePirates::pageSet(int32_t page)
{
    activate(m_page1, page == 1);
    activate(m_page2, page == 2);
    activate(m_page3, page == 3);
}

void BVVSlotPayTablePirates::onPageNext()
{
    // With no page showing, paging does nothing, so a press cannot open a page by itself.
    if (const int32_t p = pageShown(); p > 0)
        pageSet(p == 3 ? 1 : p + 1);
}

void BVVSlotPayTablePirates::onPagePrev()
{
    if (const int32_t p = pageShown(); p > 0)
        pageSet(p == 1 ? 3 : p - 1);
}

// ---------------------------------------------------------------- three pages of rules

void BVVSlotPayTableThreePages::onCreate()
{
    BVVSlotPayTableBase::onCreate();
    put(m_txtBonus, machineOr(".bonus", "slots.bonus"));
    // Two conditions must hold: the layout asks for bank rules and the machine plays bank rounds.
    // Otherwise the ordinary page texts are used.
    const bool roridu = m_bankRules && slotMachine(m_book.handle).bankRounds;
    const BVSlotLabel* page2[] = {&m_txt_p2t1, &m_txt_p2t2, &m_txt_p2t3, &m_txt_p2t4};
    for (int32_t k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        std::string text;
        // Bank rules replace the first two texts of page two; texts 3 and 4 follow the ordinary
        // path, the machine's own first and then the shared one.
        if (roridu && k <= 2)
            text = machineText(".rule_blackjack" + n);
        else {
            text = machineText(".page2text" + n);
            if (text.empty())
                text = localizable("slots.page2text" + n);
        }
        put(*page2[k - 1], text);
    }
    // Nothing shared stands in here, so a machine without this text leaves the label empty.
    put(m_txt_p3t1, machineText(roridu ? ".rule_jackpot" : ".page3text1"));
    // The two lists are numbered differently: symbol 1 has its count in entry 1 but its pay in
    // entry 0. A symbol with id 0 would need pay entry -1 and is reported and skipped. Count
    // labels are optional here.
    columns(m_txtCounts, m_txtPays, 0, -1, m_sortFieldsAscending, false);
    m_page_now = 1;
    setPage();
}

void BVVSlotPayTableThreePages::setPage()
{
    // Without a first page nothing is switched, neither the pages nor the background.
    if (!m_page1 || m_page_now < 1 || m_page_now > 3)
        return;
    activate(m_page1, m_page_now == 1);
    activate(m_page2, m_page_now == 2);
    activate(m_page3, m_page_now == 3);
    if (m_bg) {
        activate(m_bg->node(), true);
        const Platform::BVSpritePtr& sprite =
            m_page_now == 1 ? m_spriteBgPage1 : m_page_now == 2 ? m_spriteBgPage2 : m_spriteBgPage3;
        // A page without a background of its own keeps the sprite set before it.
        if (sprite)
            m_bg->setSprite(sprite);
    }
}

void BVVSlotPayTableThreePages::onNext()
{
    m_page_now = m_page_now >= 3 ? 1 : m_page_now + 1;
    setPage();
}

void BVVSlotPayTableThreePages::onPrev()
{
    m_page_now = m_page_now <= 1 ? 3 : m_page_now - 1;
    setPage();
}

void BVVSlotPayTableThreePages::show()
{
    BVVSlotPayTableBase::show();
    // m_page_now outlives a hide, so without m_reopenFirst the table keeps the page it was left
    // on.
    if (!m_reopenFirst)
        return;
    m_page_now = 1;
    setPage();
}

void BVVSlotPayTableThreePages::hide()
{
    BVVSlotPayTableBase::hide();
    if (m_bg)
        activate(m_bg->node(), false);
}

// ---------------------------------------------------------------- two pages

void BVVSlotPayTableTwoPages::onCreate()
{
    BVVSlotPayTableBase::onCreate();
    const BVSlotLabel* page2[] = {&m_txt_p2t1, &m_txt_p2t2, &m_txt_p2t3, &m_txt_p2t4};
    // This layout uses the shared texts alone and does not look for the machine's own.
    for (int32_t k = 1; k <= 4; ++k)
        put(*page2[k - 1], localizable("slots.page2text" + std::to_string(k)));
    columns(m_txtCounts, m_txtPays, 0, -1, m_sortFieldsAscending, false);
    // Reported once here; showPage() tests each part and works with those present.
    if (!m_page1 || !m_page2 || !m_btnNext || !m_btnPrev)
        logErr("pay table: a page or a page button is missing");
    showPage(true);
}

void BVVSlotPayTableTwoPages::onNext() { showPage(false); }

void BVVSlotPayTableTwoPages::onPrev() { showPage(true); }

// With two pages there is no wrapping and no page number to keep. Each button is enabled only on
// the page it leads away from, so Next works on the first and Prev on the second.
void BVVSlotPayTableTwoPages::showPage(bool first)
{
    activate(m_page1, first);
    activate(m_page2, !first);
    if (m_btnNext)
        m_btnNext->enable(first);
    if (m_btnPrev)
        m_btnPrev->enable(!first);
}

} // namespace BV::Game::Slots
