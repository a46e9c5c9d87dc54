/*
 * Builds the node trees of the profiles' award and gift tabs as named templates. Each goes through
 * named(), which returns the template already held under that name or adds the given builder. A
 * builder lays out nodes with the style kit, adds the view component, and stores in its fields the
 * nodes, labels and cell templates it works with; rows and cells are handed over as templates, so
 * the lists start without records. Presses reach the view through onView, which holds the node
 * weakly. The first page starts active, the others are switched off together with their marks.
 */
#include "social/presents/BVPresentTemplateParts.h"

#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "social/views/BVVUser.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Social::PresentParts {

// A record icon at the size of a line of text.
BVNodePtr smallIcon(const BVTemplatePtr& icon)
{
    auto i = icon->build();
    i->transform().setSizeDelta({Style::textBody, Style::textBody});
    return i;
}

// What a kind of a statistics row shows: its icons in a row, and at the right end the box of
// its count, hidden until the count is cut.
struct KindParts {
    BVNodePtr icons;
    BVTemplatePtr icon;
    // This is the label, not its box: the box is the parent of the label's node, and it is the box
    // that starts inactive.
    std::shared_ptr<BVLabel> count;
};

// Shared by the achievement cell and the gift statistics cell, which differ in node names and
// icon. The count box is a child of the cell and not of the icon row, so it is placed by its
// anchor at the right end and takes no width from the icons.
KindParts kindParts(const BVNodePtr& cell, const char* iconsName, BVTemplatePtr icon, const char* countName)
{
    KindParts k;
    k.icons = part(cell, iconsName);
    Kit::fill(k.icons);
    Kit::row(k.icons, 2.0f, 0.0f, false);
    k.icon = std::move(icon);
    auto count = part(cell, "Count");
    Kit::place(count, {1.0f, 0.5f}, {Style::touchMin, Style::textSmall + 4.0f});
    Kit::backdrop(count, Style::surfaceRaised)->setRaycastTarget(false);
    k.count = label(count, countName, Style::textSmall, Style::text, Align::MiddleCenter);
    Kit::fill(k.count->node());
    // Switching off the box hides its backdrop and the label in it together.
    count->setActive(false);
    return k;
}

// One award kind of an achievement row: up to its capacity of icons, and its count when cut.
BVTemplatePtr achievementCell()
{
    return named("UserAchievementCell", [] {
        auto n = BVNode::make("UserAchievementCell");
        n->transform().setSizeDelta({Style::touchMin * 3.0f, Style::touchMin});
        auto c = n->addComponent<BVVUserAchievementCell>();
        c->m_capacity = 10;
        c->m_textSize = 2;
        // The small icon needs a template name of its own. Under "UserAwardIcon" named() would
        // hand back the full-size icon, because the name alone decides what is returned.
        auto k = kindParts(n, "AwardIconPlace", named("UserAchievementIcon", [] { return smallIcon(awardIcon()); }),
                           "awardDateLabel");
        c->AwardIconPlace = k.icons;
        c->m_iconTemplate = k.icon;
        c->awardDateLabel = k.count;
        return n;
    });
}

// One game's row of the achievements tab.
BVTemplatePtr achievesRow()
{
    return named("UserAchievesRow", [] {
        auto n = BVNode::make("UserAchievesRow");
        n->transform().setSizeDelta({kCellWidth, Style::rowHeight});
        auto r = n->addComponent<BVVAchievesCell>();
        r->m_back = Kit::backdrop(n, Style::text);
        r->m_back->setRaycastTarget(false);
        r->m_pos = label(n, "m_pos", Style::textSmall, Style::textMuted);
        // The columns run from the left: the position takes gap to gap + section, the badge the
        // next iconButton, and after one more gap the texts start at section + iconButton + 2 *
        // gap. The insets below repeat this sum, so a changed width must be changed there too.
        Kit::place(r->m_pos->node(), {0.0f, 0.5f}, {Style::section, Style::textSmall + 4.0f}, {Style::gap, 0.0f});
        auto game = part(n, "m_game");
        Kit::place(game, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {Style::gap + Style::section, 0.0f});
        r->m_game = Kit::image(game, Style::Sprite::badge, Style::text);
        r->m_game->setRaycastTarget(false);
        // Lies on the same rectangle as m_game, so it starts inactive; with both active the two
        // badges would cover each other.
        auto none = part(n, "m_brisvane");
        Kit::place(none, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {Style::gap + Style::section, 0.0f});
        Kit::image(none, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
        none->setActive(false);
        r->m_brisvane = none;
        r->m_name = label(n, "m_name", Style::textSmall, Style::text);
        Kit::topBand(r->m_name->node(), Style::textSmall + 6.0f, Style::gap, Style::gap);
        // Moves just the left edge of the name past the badge. The y is read back because it holds
        // the lower edge that topBand has set, so this has to follow topBand.
        auto& t = r->m_name->node()->transform();
        t.setOffsetMin({Style::section + Style::iconButton + 2.0f * Style::gap, t.offsetMin().y});
        // The top inset is where the name's band ends: gap above it plus its height of textSmall +
        // 6.
        auto kinds = part(n, "m_achievements");
        Kit::fill(kinds, Style::section + Style::iconButton + 2.0f * Style::gap, Style::gap, Style::gap,
                  Style::textSmall + 6.0f + Style::gap);
        Kit::row(kinds, Style::gap, 0.0f, false);
        r->m_achievements = kinds;
        r->m_cellTemplate = achievementCell();
        r->m_capacity = 24;
        return n;
    });
}

// Gives a label its localized text when the view wakes (for a label no view field holds).
class LocalizedText : public Views::BVVObject {
public:
    LocalizedText() : BVVObject("LocalizedText") {}
    // Read when the view wakes, so they have to be set before that; a value set later does not
    // reach the label by itself.
    std::string key, fallback;
    // Weak, since the label belongs to its own node. If it is gone by the time the view wakes,
    // nothing is set.
    std::weak_ptr<BVLabel> target;
    void onAwake() override
    {
        BVVObject::onAwake();
        if (auto l = target.lock())
            l->setText(localizable(key, fallback));
    }
};

// A tab of a tab bar: its button, the label on it and the mark under it while its page shows.
void tab(const BVNodePtr& bar, const char* name, float width, std::function<void()> press,
         std::shared_ptr<BVLabel>& caption, BVNodePtr& mark)
{
    // `caption` and `mark` are references to the view's own fields, filled here so that the view
    // can set the text and switch the mark later.
    auto b = part(bar, name);
    Kit::prefer(b, width, Style::touchMin);
    Kit::button(b, Kit::ButtonKind::Secondary)->onClick.add(std::move(press));
    caption = label(b, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
    Kit::fill(caption->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    // The mark is left active. The callers switch it off for the tabs that do not open first.
    mark = part(b, "Selection");
    Kit::bottomBand(mark, 4.0f, 0.0f, Style::gap);
    Kit::backdrop(mark, Style::primary)->setRaycastTarget(false);
}

// The bar of a tabbed view's tabs, along its top.
BVNodePtr tabBar(const BVNodePtr& view)
{
    auto tabs = part(view, "Tabs");
    Kit::topBand(tabs, kTabBar);
    Kit::row(tabs, Style::gap, 0.0f, false);
    return tabs;
}

// A page under a tab bar of `barHeight`.
BVNodePtr page(const BVNodePtr& parent, const char* name, float barHeight)
{
    auto p = part(parent, name);
    // The page covers its parent except for the bar and one gap at the top, so pages of one view
    // lie on the same place and one should be active at a time.
    Kit::fill(p, 0.0f, 0.0f, 0.0f, barHeight + Style::gap);
    return p;
}

// A scrolling column of rows that span its width; returns the column's node.
BVNodePtr scrollingColumn(const BVNodePtr& viewport, const char* name)
{
    auto items = scrolling(viewport, name);
    // The column goes on the scrolled content, not on the viewport, because the content is what
    // grows with its rows and moves.
    Kit::column(items, Style::gap, 0.0f, true);
    return items;
}

// The award tab of a profile: the achievements (award statistics by game) and the awards.
BVTemplatePtr awardAchieves()
{
    return named("UserAwardAchieves", [] {
        auto n = BVNode::make("UserAwardAchieves");
        Kit::fill(n);
        auto v = n->addComponent<BVVUserAwardAchieves>();
        v->m_align = true;
        // This helper holds `n` strongly, but it lives no longer than the build. The handlers it
        // makes keep a weak pointer, so a button inside the tree does not keep the whole tree
        // alive.
        auto call = [n](auto action) { return onView<BVVUserAwardAchieves>(n, action); };
        auto tabs = tabBar(n);
        tab(tabs, "achievesTabButton", 150.0f, call(&BVVUserAwardAchieves::achievesTabPress), v->achievesLabel,
            v->achievesSelection);
        tab(tabs, "awardsTabButton", 150.0f, call(&BVVUserAwardAchieves::awardsTabPress), v->awardsLabel,
            v->awardsSelection);

        v->achievesTab = page(n, "achievesTab", kTabBar);
        v->achievesTotalLabel = headLine(v->achievesTab, "achievesTotalLabel");
        // kHead + gap is also where the viewport of underHead starts, so the note stands at the
        // top of the empty list.
        v->noAchieves = emptyNote(v->achievesTab, "noAchieves", kHead + Style::gap);
        v->awardStatsPlace = scrollingColumn(underHead(v->achievesTab), "awardStatsPlace");
        v->m_rowTemplates = {achievesRow()};

        v->awardsTab = page(n, "awardsTab", kTabBar);
        v->awardsTotalLabel = headLine(v->awardsTab, "awardsTotalLabel");
        v->AwardsPlace = scrollingGrid(underHead(v->awardsTab), "AwardsPlace", kCellHeight);
        v->m_cellTemplates = {awardCell()};
        // The holder has the same height as the grid's cell, and the award cell fills its holder.
        // The three uses of kCellHeight must therefore change together.
        v->m_holderTemplate = holderTemplate("UserAwardHolder", false, kCellHeight);
        v->NoAwards = emptyNote(v->awardsTab, "NoAwards", kHead + Style::gap);
        // The page and its mark go off as a pair, which leaves the achievements as the tab shown
        // first.
        v->awardsTab->setActive(false);
        v->awardsSelection->setActive(false);
        return n;
    });
}

// One sender's row of the gift statistics.
BVTemplatePtr giftStatsRow()
{
    return named("UserGiftStatsRow", [] {
        auto n = BVNode::make("UserGiftStatsRow");
        // The width of -1 leaves the width to the column, which stretches its rows; the height is
        // fixed at rowHeight.
        Kit::prefer(n, -1.0f, Style::rowHeight);
        n->transform().setSizeDelta({kCellWidth, Style::rowHeight});
        auto r = n->addComponent<BVVGiftStatsCell>();
        r->m_back = Kit::backdrop(n, Style::surfaceRaised);
        r->m_back->setRaycastTarget(false);
        r->m_pos = label(n, "m_pos", Style::textSmall, Style::textMuted);
        Kit::place(r->m_pos->node(), {0.0f, 0.5f}, {Style::section, Style::textSmall + 4.0f}, {Style::gap, 0.0f});
        auto who = part(n, "m_user");
        // The badge is 2 * 64 = 128 wide and starts at gap + section, so the gifts begin one gap
        // after it, at section + 128 + 2 * gap.
        Kit::place(who, {0.0f, 0.5f}, {kIcon * 2.0f, Style::touchMin}, {Style::gap + Style::section, 0.0f});
        // The badge comes from the library by name and has to be registered before a row is built.
        // If it is missing or builds nothing, the row is still made, with an empty place and
        // m_user not set.
        if (auto t = Platform::BVTemplateLibrary::current().get("UserBadge"))
            if (auto b = t->build()) {
                Kit::fill(b);
                who->addChild(b);
                r->m_user = b->component<BVVUser>();
            }
        auto kinds = part(n, "m_gifts");
        Kit::fill(kinds, Style::section + kIcon * 2.0f + 2.0f * Style::gap, Style::gap, Style::gap, Style::gap);
        Kit::row(kinds, Style::gap, 0.0f, false);
        r->m_gifts = kinds;
        // The same parts as an achievement cell, under the names of the gift statistics view. The
        // cell and its small icon are each registered under their own name.
        r->m_cellTemplate = named("UserGiftStatCell", [] {
            auto c = BVNode::make("UserGiftStatCell");
            c->transform().setSizeDelta({Style::touchMin * 3.0f, Style::touchMin});
            auto cell = c->addComponent<BVVUserGiftStatCell>();
            auto k = kindParts(c, "GiftIconPlace", named("UserGiftStatIcon", [] { return smallIcon(giftIcon()); }),
                               "giftLabel");
            cell->GiftIconPlace = k.icons;
            cell->m_iconTemplate = k.icon;
            cell->giftLabel = k.count;
            return c;
        });
        r->m_capacity = 24;
        return n;
    });
}

// The gift tab of a profile: the received gifts, their statistics by sender, and the catalogue
// to give one from.
BVTemplatePtr giftPresent()
{
    return named("UserGiftPresent", [] {
        auto n = BVNode::make("UserGiftPresent");
        Kit::fill(n);
        auto v = n->addComponent<BVVUserGiftPresent>();
        auto call = [n](auto action) { return onView<BVVUserGiftPresent>(n, action); };
        auto tabs = tabBar(n);
        // Three tabs of 104 take 312 and two gaps, about the width of the award view's two tabs of
        // 150, which take 300 and one gap.
        tab(tabs, "giftsTabButton", 104.0f, call(&BVVUserGiftPresent::giftsTabPress), v->giftsLabel, v->giftsSelection);
        tab(tabs, "gifts2TabButton", 104.0f, call(&BVVUserGiftPresent::gifts2TabPress), v->gifts2Label,
            v->gifts2Selection);
        tab(tabs, "presentsTabButton", 104.0f, call(&BVVUserGiftPresent::presentsTabPress), v->presentsLabel,
            v->presentsSelection);

        // Received gifts: the grid's fixed first entry opens the catalogue.
        v->giftsTab = page(n, "giftsTab", kTabBar);
        v->presentsTotalLabel = headLine(v->giftsTab, "presentsTotalLabel");
        v->GiftsPlace = scrollingGrid(underHead(v->giftsTab), "GiftsPlace", kCellHeight);
        // Made a child of the grid while the grid is still empty, which is what puts it before the
        // cells added later.
        auto give = part(v->GiftsPlace, "GiftBuyButton");
        // The same handler as the third tab's button, so both ways into the catalogue behave
        // alike.
        Kit::button(give, Kit::ButtonKind::Primary)->onClick.add(call(&BVVUserGiftPresent::presentsTabPress));
        auto giveLabel = label(give, "GiftBuyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(giveLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto giveText = give->addComponent<LocalizedText>();
        giveText->key = "gifts.present";
        giveText->fallback = "Make a gift";
        giveText->target = giveLabel;
        v->m_giftCellTemplates = {giftCell()};
        v->m_giftHolderTemplate = holderTemplate("UserGiftHolder", false, kCellHeight);
        // The list is not blank without gifts, since the button keeps the first place. The
        // viewport starts at kHead + gap and the button ends kCellHeight lower; one more gap puts
        // the note just under it.
        v->NoGifts = emptyNote(v->giftsTab, "NoGifts", kHead + kCellHeight + 2.0f * Style::gap);

        // Statistics by sender.
        v->gifts2Tab = page(n, "gifts2Tab", kTabBar);
        // This band takes the place of headLine on this page. It is kHead high as well, so
        // underHead and the note below fit it unchanged.
        auto titles = part(v->gifts2Tab, "Titles");
        Kit::topBand(titles, kHead, 0.0f, Style::padding);
        Kit::row(titles, Style::gap, 0.0f, false);
        v->giftStatFrom = label(titles, "giftStatFrom", Style::textSmall, Style::textMuted);
        Kit::prefer(v->giftStatFrom->node(), 120.0f, kHead);
        v->giftStatTitle = label(titles, "giftStatTitle", Style::textSmall, Style::textMuted);
        Kit::prefer(v->giftStatTitle->node(), 120.0f, kHead);
        v->giftsTotalLabel = label(titles, "giftsTotalLabel", Style::textSmall, Style::textMuted, Align::MiddleRight);
        Kit::prefer(v->giftsTotalLabel->node(), 120.0f, kHead);
        v->noGifts = emptyNote(v->gifts2Tab, "noGifts", kHead + Style::gap);
        v->giftStatsPlace = scrollingColumn(underHead(v->gifts2Tab), "giftStatsPlace");
        v->m_statRowTemplates = {giftStatsRow()};
        v->gifts2Tab->setActive(false);
        v->gifts2Selection->setActive(false);

        // The catalogue and the purchase form side by side on a wide screen, the form over it
        // on a narrow one: the form takes the foot, the catalogue what is left.
        v->presentsTab = page(n, "presentsTab", kTabBar);
        // Adds up what givingFoot stacks: the periods (touchMin), the price line (textBody + 6),
        // the greeting field, the buttons, and three gaps between these four. A part added there
        // must be added here and in the same sum of giftPanel.
        const float foot = Style::touchMin + Style::textBody + 6.0f + Style::fieldHeight + Style::buttonHeight +
                           3.0f * Style::gap;
        auto headRow = part(v->presentsTab, "Head");
        Kit::topBand(headRow, Style::touchMin + kHead + Style::gap, 0.0f, Style::padding);
        Kit::column(headRow, Style::gap, 0.0f, false);
        // The handler gets 0 whichever option was switched on, so the argument carries no choice;
        // the options themselves are in the view's presentGroups.
        givingHead(headRow, *v, Style::textBody, call([](BVVUserGiftPresent& p) { p.onGroupChange(0); }));
        v->ListView = part(v->presentsTab, "ListView");
        // The catalogue keeps one gap from both neighbours: its bottom inset is the form's height
        // plus a gap, its top inset the head band's height plus a gap.
        Kit::fill(v->ListView, Style::padding, foot + Style::gap, Style::padding,
                  Style::touchMin + kHead + 2.0f * Style::gap);
        auto catalogueView = part(v->ListView, "Viewport");
        Kit::fill(catalogueView);
        // The gift tab's view is itself a BVVUserPresentList, so the catalogue is set up by the
        // same function as in the present screen.
        catalogue(catalogueView, *v);
        v->BuyView = part(v->presentsTab, "BuyView");
        Kit::bottomBand(v->BuyView, foot, 0.0f, Style::padding);
        Kit::column(v->BuyView, Style::gap, 0.0f, false);
        auto buttons = givingFoot(v->BuyView, *v, call([](BVVUserGiftPresent& p) { p.onPeriodChange(0); }));
        auto buy = formButton(buttons, "buyButton", 160.0f, Kit::ButtonKind::Primary,
                              call(&BVVUserGiftPresent::onBuyTouch2));
        v->buyButton = buy.button;
        v->buyButtonLabel = buy.label;
        // Both the catalogue and the purchase form are inside this page, so one switch hides them
        // until the tab is opened.
        v->presentsTab->setActive(false);
        v->presentsSelection->setActive(false);
        return n;
    });
}

} // namespace BV::Social::PresentParts
