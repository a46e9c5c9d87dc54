#include "social/presents/BVPresentTemplates.h"

#include "ui/screens/BVScreenLayout.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/views/BVVContacts.h"
#include "social/presents/BVPhotoStrip.h"
#include "social/presents/BVPresentScreens.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "social/views/BVSocialTemplates.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "social/views/BVVIconCache.h"
#include "social/views/BVVUser.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVSelectable.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

namespace BV::Social {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kIcon = 64.0f;
constexpr float kCellHeight = kIcon + 2.0f * Style::padding + Style::textSmall + Style::gap;
constexpr float kCellWidth = 320.0f;
// A tabbed view's bar, and the head line of a page under it.
constexpr float kTabBar = Style::touchMin;
constexpr float kHead = Style::textSmall + 6.0f;

using Kit::part;

// Shows what was typed in a field, and its hint while it is empty.
class FieldText : public Platform::BVComponent {
public:
    FieldText() : BVComponent("FieldText") {}
    std::weak_ptr<BVLabel> typed, hint;
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        const bool empty = f->text().empty();
        if (auto t = typed.lock()) {
            t->setText(f->shownText());
            if (auto tn = t->node(); tn && tn->activeSelf() == empty)
                tn->setActive(!empty);
        }
        if (auto h = hint.lock())
            if (auto hn = h->node(); hn && hn->activeSelf() != empty)
                hn->setActive(empty);
    }
};

std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleLeft)
{
    return Kit::label(part(parent, name), size, colour, align, Overflow::Shrink);
}

// A press that hands the view of type View on `n` to `action` (a member or a callable) while
// both live.
template <class View, class Action>
std::function<void()> onView(const BVNodePtr& n, Action action)
{
    std::weak_ptr<BVNode> w = n;
    return [w, action] {
        if (auto vn = w.lock())
            if (auto view = vn->component<View>())
                std::invoke(action, *view);
    };
}

BVTemplatePtr named(const char* name, BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(b));
}

// A vertically scrolling viewport over content that grows from its top; returns the content.
BVNodePtr scrolling(const BVNodePtr& viewport, const char* name)
{
    Kit::backdrop(viewport, kClear)->setRaycastTarget(true);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, name);
    Kit::topBand(items, 0.0f);
    scroll->content = items;
    return items;
}

// A vertically scrolling viewport over a grid; returns the grid's node.
BVNodePtr scrollingGrid(const BVNodePtr& viewport, const char* name, float cellHeight)
{
    auto items = scrolling(viewport, name);
    Kit::grid(items, {kCellWidth, cellHeight}, Style::gap, 1);
    return items;
}

template <class Icon>
BVTemplatePtr iconTemplate(const char* name)
{
    return named(name, [name] {
        auto n = BVNode::make(name);
        Kit::fill(n);
        auto icon = n->addComponent<Icon>();
        // The picture over a plain mark, which stands in while none is loaded. The mark has a
        // node of its own: hiding it while a picture loads must not hide the icon.
        auto mark = n->addChild("Default");
        Kit::fill(mark);
        icon->m_default = Kit::image(mark, Style::Sprite::badge, Style::gold);
        icon->m_default->setRaycastTarget(false);
        auto picture = n->addChild("Picture");
        Kit::fill(picture);
        icon->m_mainImage = Kit::image(picture, Style::Sprite::badge, Style::gold);
        icon->m_mainImage->setPreserveAspect(true);
        icon->m_mainImage->setRaycastTarget(false);
        return n;
    });
}

BVTemplatePtr awardIcon() { return iconTemplate<BVVAwardIcon>("UserAwardIcon"); }

BVTemplatePtr giftIcon() { return iconTemplate<BVVGiftIcon>("UserGiftIcon"); }

BVTemplatePtr holderTemplate(const char* name, bool present, float height)
{
    return named(name, [name, present, height] {
        auto n = BVNode::make(name);
        n->transform().setSizeDelta({kCellWidth, height});
        std::shared_ptr<Views::BVVScrollCellHolder> h;
        if (present)
            h = n->addComponent<BVVPresentCellHolder>();
        else
            h = n->addComponent<Views::BVVScrollCellHolder>();
        auto cull = Kit::backdrop(n, kClear);
        cull->setRaycastTarget(false);
        h->CullListner = cull;
        return n;
    });
}

// The picture on the left, the texts on its right, a button on the right edge.
struct Row {
    BVNodePtr node, icon, texts, loader;
};

Row row(const char* name, float height)
{
    Row r;
    r.node = BVNode::make(name);
    Kit::fill(r.node); // the whole of its holder
    (void)height;
    Kit::image(r.node, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
    r.icon = part(r.node, "IconPlace");
    Kit::place(r.icon, {0.0f, 0.5f}, {kIcon, kIcon}, {Style::padding, 0.0f});
    r.loader = part(r.node, "loader");
    Kit::place(r.loader, {0.0f, 0.5f}, {kIcon / 2.0f, kIcon / 2.0f}, {Style::padding + kIcon / 4.0f, 0.0f});
    Kit::image(r.loader, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
    r.texts = part(r.node, "Texts");
    Kit::fill(r.texts, Style::padding * 2.0f + kIcon, Style::gap, Style::padding + Style::touchMin + Style::gap,
              Style::gap);
    Kit::column(r.texts, 0.0f, 0.0f, false);
    return r;
}

std::shared_ptr<BVLabel> line(const BVNodePtr& column, const char* name, float size, Platform::BVColor colour)
{
    auto l = label(column, name, size, colour);
    Kit::prefer(l->node(), -1.0f, size + 6.0f);
    return l;
}

// A page's head line (its total), the viewport under it, and the note shown `top` below the
// page's top while there is nothing to list.
std::shared_ptr<BVLabel> headLine(const BVNodePtr& page, const char* name)
{
    auto l = label(page, name, Style::textSmall, Style::textMuted);
    Kit::topBand(l->node(), kHead, 0.0f, Style::padding);
    return l;
}

BVNodePtr underHead(const BVNodePtr& page)
{
    auto viewport = part(page, "Viewport");
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, kHead + Style::gap);
    return viewport;
}

std::shared_ptr<BVLabel> emptyNote(const BVNodePtr& page, const char* name, float top)
{
    auto l = label(page, name, Style::textBody, Style::textMuted, Align::MiddleCenter);
    Kit::topBand(l->node(), Style::rowHeight, top, Style::padding);
    return l;
}

std::shared_ptr<Platform::BVButton> deleteButton(const BVNodePtr& cell, std::function<void()> press)
{
    auto b = part(cell, "buttonDelete");
    Kit::place(b, {1.0f, 0.5f}, {Style::touchMin, Style::touchMin}, {-Style::padding, 0.0f});
    auto button = Kit::button(b, Kit::ButtonKind::Danger);
    auto x = part(b, "Icon");
    Kit::fill(x, 12.0f, 12.0f, 12.0f, 12.0f);
    Kit::image(x, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    button->onClick.add(std::move(press));
    return button;
}

// A received award's or gift's cell: the picture, the name and text, the validity date under its
// title, and the delete button that asks the cell's `remove`. The labels go by their given names.
template <class Cell>
struct RecordCell {
    Row row;
    std::shared_ptr<Cell> cell;
    std::shared_ptr<BVLabel> name, text, dateTitle, date;
};

template <class Cell>
RecordCell<Cell> recordCell(const char* name, const std::array<const char*, 4>& labels, BVTemplatePtr icon,
                            void (Cell::*remove)())
{
    RecordCell<Cell> r;
    r.row = row(name, kCellHeight);
    r.cell = r.row.node->template addComponent<Cell>();
    r.cell->m_iconTemplate = std::move(icon);
    r.cell->loader = r.row.loader;
    r.name = line(r.row.texts, labels[0], Style::textBody, Style::text);
    r.text = line(r.row.texts, labels[1], Style::textSmall, Style::textMuted);
    auto dates = part(r.row.texts, "Dates");
    Kit::prefer(dates, -1.0f, Style::textSmall + 6.0f);
    Kit::row(dates, Style::gap, 0.0f, false);
    r.dateTitle = label(dates, labels[2], Style::textSmall, Style::textMuted);
    Kit::prefer(r.dateTitle->node(), 100.0f, -1.0f);
    r.date = label(dates, labels[3], Style::textSmall, Style::text);
    Kit::prefer(r.date->node(), 100.0f, -1.0f);
    r.cell->buttonDelete = deleteButton(r.row.node, onView<Cell>(r.row.node, remove));
    return r;
}

BVTemplatePtr awardCell()
{
    return named("UserAwardCell", [] {
        auto r = recordCell<BVVUserAwardCell>(
            "UserAwardCell", {"awardNameLabel", "awardTextLabel", "awardDateTitleLabel", "awardDateLabel"}, awardIcon(),
            &BVVUserAwardCell::awardDelete);
        r.cell->AwardIconPlace = r.row.icon;
        r.cell->awardNameLabel = r.name;
        r.cell->awardTextLabel = r.text;
        r.cell->awardDateTitleLabel = r.dateTitle;
        r.cell->awardDateLabel = r.date;
        return r.row.node;
    });
}

BVTemplatePtr giftCell()
{
    return named("UserGiftCell", [] {
        auto r = recordCell<BVVUserGiftCell>("UserGiftCell", {"nameLabel", "textLabel", "dateTitleLabel", "dateLabel"},
                                             giftIcon(), &BVVUserGiftCell::giftDelete);
        r.cell->GiftIconPlace = r.row.icon;
        r.cell->nameLabel = r.name;
        r.cell->textLabel = r.text;
        r.cell->dateTitleLabel = r.dateTitle;
        r.cell->dateLabel = r.date;
        return r.row.node;
    });
}

BVTemplatePtr presentCell()
{
    return named("UserPresentCell", [] {
        auto r = row("UserPresentCell", kCellHeight);
        auto c = r.node->addComponent<BVVPresentCell>();
        auto touch = r.node->addComponent<Platform::BVButton>();
        touch->onClick.add(onView<BVVPresentCell>(r.node, &BVVPresentCell::onTouch));
        auto high = part(r.node, "HighlightSelection");
        Kit::fill(high);
        Kit::image(high, Style::Sprite::cellSelected, Style::primary)->setRaycastTarget(false);
        high->setActive(false);
        high->setSiblingIndex(0);
        c->HighlightSelection = high;
        c->GiftIconPlace = r.icon;
        c->m_iconTemplate = giftIcon();
        c->loader = r.loader;
        c->nameLabel = line(r.texts, "nameLabel", Style::textBody, Style::text);
        c->giftPrice = line(r.texts, "giftPrice", Style::textSmall, Style::gold);
        c->giftPeriod = line(r.texts, "giftPeriod", Style::textSmall, Style::textMuted);
        return r.node;
    });
}

void addToStorage(Views::BVVPrefabStorage& storage, const char* name, BVTemplate::Builder b)
{
    auto t = named(name, std::move(b));
    const bool held = std::any_of(storage.scenes.begin(), storage.scenes.end(),
                                  [&](const BVTemplatePtr& s) { return s && s->name() == name; });
    if (t && !held)
        storage.scenes.push_back(t);
}

// The screen's node over the layout's content, and a padded viewport in it.
BVNodePtr screenNode(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    n->addComponent<Views::BVVSceneLayout>()->m_layout = Views::BVScreenLayout::forScreens();
    Kit::backdrop(n, Style::background)->setRaycastTarget(false);
    return n;
}

// A screen whose one view, made from `view`'s template, fills its padded place.
template <class Screen>
BVNodePtr placeScreen(const char* placeName, BVNodePtr Screen::*place, BVTemplatePtr Screen::*viewTemplate,
                      BVTemplatePtr (*view)())
{
    BVNodePtr n = screenNode(Screen::sceneName);
    auto s = n->addComponent<Screen>();
    s.get()->*place = part(n, placeName);
    Kit::fill(s.get()->*place, Style::padding, Style::padding, Style::padding, Style::padding);
    s.get()->*viewTemplate = view();
    return n;
}

BVTemplatePtr awardList()
{
    return named("UserAwardList", [] {
        auto n = BVNode::make("UserAwardList");
        Kit::fill(n);
        auto list = n->addComponent<BVVUserAwardList>();
        list->m_align = true;
        auto viewport = part(n, "Viewport");
        Kit::fill(viewport, 0.0f, 0.0f, 0.0f, 0.0f);
        list->AwardsPlace = scrollingGrid(viewport, "AwardsPlace", kCellHeight);
        list->m_cellTemplates = {awardCell()};
        list->m_holderTemplate = holderTemplate("UserAwardHolder", false, kCellHeight);
        list->NoAwards = emptyNote(n, "NoAwards", Style::padding);
        return n;
    });
}

BVTemplatePtr giftList()
{
    return named("UserGiftList", [] {
        auto n = BVNode::make("UserGiftList");
        Kit::fill(n);
        auto list = n->addComponent<BVVUserGiftList>();
        auto viewport = part(n, "Viewport");
        Kit::fill(viewport);
        list->GiftsPlace = scrollingGrid(viewport, "GiftsPlace", kCellHeight);
        // The fixed first entry: the button to the present catalogue.
        auto buy = part(list->GiftsPlace, "GiftBuyButton");
        list->GiftBuyButton = Kit::button(buy, Kit::ButtonKind::Primary);
        list->GiftBuyButtonLabel = label(buy, "GiftBuyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(list->GiftBuyButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        list->GiftBuyButton->onClick.add(onView<BVVUserGiftList>(n, &BVVUserGiftList::onGiftBuyPress));
        list->m_cellTemplate = giftCell();
        list->m_holderTemplate = holderTemplate("UserGiftHolder", false, kCellHeight);
        return n;
    });
}

// The greeting of a purchase form: what is typed shows over the field, the hint while it is empty.
void greetingField(const BVNodePtr& column, std::shared_ptr<Platform::BVInputField>& field,
                   std::shared_ptr<BVLabel>& hint)
{
    auto n = part(column, "presentText");
    Kit::prefer(n, -1.0f, Style::fieldHeight);
    Kit::image(n, Style::Sprite::field, Style::field);
    field = n->addComponent<Platform::BVInputField>();
    auto typed = label(n, "Text", Style::textBody, Style::textOnField);
    Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    hint = label(n, "presentTextPlaceHolder", Style::textBody, Style::hintOnField);
    Kit::fill(hint->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    auto shown = n->addComponent<FieldText>();
    shown->typed = typed;
    shown->hint = hint;
}

// The row of a purchase form's buttons.
BVNodePtr buttonRow(const BVNodePtr& column)
{
    auto buttons = part(column, "Buttons");
    Kit::prefer(buttons, -1.0f, Style::buttonHeight);
    Kit::row(buttons, Style::gap, 0.0f, false);
    return buttons;
}

// A button of a purchase form's row, its label named after it.
struct FormButton {
    std::shared_ptr<Platform::BVButton> button;
    std::shared_ptr<BVLabel> label;
};

FormButton formButton(const BVNodePtr& row, const char* name, float width, Kit::ButtonKind kind,
                      std::function<void()> press)
{
    auto b = part(row, name);
    Kit::prefer(b, width, Style::buttonHeight);
    FormButton f;
    f.button = Kit::button(b, kind);
    f.button->onClick.add(std::move(press));
    f.label = label(b, std::string(name) + "Label", Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(f.label->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    return f;
}

// The catalogue of presents to give, in a scrolling grid over `viewport`.
void catalogue(const BVNodePtr& viewport, BVVUserPresentList& v)
{
    v.GiftCellPlace = scrollingGrid(viewport, "GiftCellPlace", kCellHeight);
    v.m_cellTemplate = presentCell();
    v.m_holderTemplate = holderTemplate("UserPresentHolder", true, kCellHeight);
}

BVTemplatePtr presentView()
{
    return named("UserPresentList", [] {
        auto n = BVNode::make("UserPresentList");
        Kit::fill(n);
        auto v = n->addComponent<BVVUserPresentList>();
        auto call = [n](auto action) { return onView<BVVUserPresentList>(n, action); };
        // The catalogue.
        v->ListView = part(n, "ListView");
        Kit::fill(v->ListView);
        auto viewport = part(v->ListView, "Viewport");
        Kit::fill(viewport);
        catalogue(viewport, *v);
        // The purchase form, one column.
        v->BuyView = part(n, "BuyView");
        Kit::fill(v->BuyView, Style::padding, Style::padding, Style::padding, Style::padding);
        Kit::column(v->BuyView, Style::gap, 0.0f, false);
        v->GiftIconPlace = part(v->BuyView, "GiftIconPlace");
        Kit::prefer(v->GiftIconPlace, -1.0f, kIcon * 1.5f);
        v->m_iconTemplate = giftIcon();
        v->presentNameTitleLabel = line(v->BuyView, "presentNameTitleLabel", Style::textSmall, Style::textMuted);
        v->presentNameLabel = line(v->BuyView, "presentNameLabel", Style::textHeading, Style::text);
        v->presentPriceTitleLabel = line(v->BuyView, "presentPriceTitleLabel", Style::textSmall, Style::textMuted);
        v->presentPriceLabel = line(v->BuyView, "presentPriceLabel", Style::textBody, Style::gold);
        v->presentPeriodTitleLabel = line(v->BuyView, "presentPeriodTitleLabel", Style::textSmall, Style::textMuted);
        greetingField(v->BuyView, v->presentText, v->presentTextPlaceHolder);
        auto buttons = buttonRow(v->BuyView);
        auto buy =
            formButton(buttons, "buyButton", 140.0f, Kit::ButtonKind::Primary, call(&BVVUserPresentList::onBuyTouch));
        v->buyButton = buy.button;
        v->buyButtonLabel = buy.label;
        auto cancel = formButton(buttons, "cancelButton", 140.0f, Kit::ButtonKind::Secondary,
                                 call(&BVVUserPresentList::onCancelTouch));
        v->cancelButton = cancel.button;
        v->cancelButtonLabel = cancel.label;
        v->BuyView->setActive(false);
        return n;
    });
}

BVTemplatePtr photoCell()
{
    return named("UserPhotoCell", [] {
        auto n = BVNode::make("UserPhotoCell");
        auto c = n->addComponent<BVVUserPhotoCell>();
        auto pic = part(n, "Picture");
        Kit::fill(pic, Style::padding, Style::padding + Style::textBody + Style::gap, Style::padding, Style::padding);
        c->m_mainImage = Kit::image(pic, Style::Sprite::panel, Style::surface);
        c->m_mainImage->setPreserveAspect(true);
        c->m_mainImage->setRaycastTarget(false);
        c->Label = label(n, "Label", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::bottomBand(c->Label->node(), Style::textBody + Style::gap, Style::gap, Style::padding);
        return n;
    });
}

// Shows an option's mark while its toggle is on.
class OptionLook : public Platform::BVComponent {
public:
    OptionLook() : BVComponent("OptionLook") {}
    std::weak_ptr<Platform::BVToggle> toggle;
    std::weak_ptr<BVNode> mark;
    void sceneLateUpdate() override
    {
        auto t = toggle.lock();
        auto m = mark.lock();
        if (t && m && m->activeSelf() != t->isOn())
            m->setActive(t->isOn());
    }
};

// The present groups (all, then one to six) and the periods in days a present is bought for.
const std::vector<std::pair<std::string, std::string>> kGroupOptions{{"0", "*"}, {"1", "1"}, {"2", "2"}, {"3", "3"},
                                                                     {"4", "4"}, {"5", "5"}, {"6", "6"}};
const std::vector<std::pair<std::string, std::string>> kPeriodOptions{{"1", ""}, {"3", ""}, {"7", ""}, {"30", ""}};

// A row of options under one group; `changed` hears the option switched on.
std::shared_ptr<Views::BVVSelectableGroup> options(const BVNodePtr& parent, const char* name,
                                                   const std::vector<std::pair<std::string, std::string>>& values,
                                                   std::function<void()> changed)
{
    auto row = part(parent, name);
    Kit::prefer(row, -1.0f, Style::touchMin);
    Kit::row(row, Style::gap / 2.0f, 0.0f, false);
    auto group = row->addComponent<Views::BVVSelectableGroup>();
    bool first = true;
    for (const auto& [value, caption] : values) {
        auto o = part(row, "Option" + value);
        Kit::prefer(o, Style::touchMin + 8.0f, Style::touchMin);
        Kit::image(o, Style::Sprite::button, Style::secondary);
        auto mark = part(o, "Checkmark");
        Kit::fill(mark);
        Kit::image(mark, Style::Sprite::button, Style::primary)->setRaycastTarget(false);
        mark->setActive(false);
        auto toggle = o->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        if (first)
            toggle->setIsOnWithoutNotify(true);
        first = false;
        auto look = o->addComponent<OptionLook>();
        look->toggle = toggle;
        look->mark = mark;
        auto sel = o->addComponent<Views::BVVSelection>();
        sel->m_toggle = toggle;
        sel->m_value = value;
        sel->m_index = static_cast<int32_t>(group->m_toggles.size());
        group->m_toggles.push_back(sel);
        sel->m_text = label(o, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
        Kit::fill(sel->m_text->node(), 2.0f, 0.0f, 2.0f, 0.0f);
        sel->m_text->setText(caption);
        std::weak_ptr<Platform::BVToggle> w = toggle;
        toggle->onValueChanged.add([w, changed](bool on) {
            if (on && changed)
                changed();
        });
    }
    return group;
}

// The head of a giving form: the chosen present's name over the present groups.
void givingHead(const BVNodePtr& column, BVVUserGiftPresent& v, float nameSize, std::function<void()> groupChanged)
{
    v.presentNameLabel = line(column, "presentNameLabel", nameSize, Style::text);
    v.presentGroups = options(column, "presentGroups", kGroupOptions, std::move(groupChanged));
}

// The foot of a giving form: the periods, the price, the greeting and the row for its buttons,
// which it returns.
BVNodePtr givingFoot(const BVNodePtr& column, BVVUserGiftPresent& v, std::function<void()> periodChanged)
{
    v.presentTimes = options(column, "presentTimes", kPeriodOptions, std::move(periodChanged));
    v.presentPriceLabel = line(column, "presentPriceLabel", Style::textBody, Style::gold);
    greetingField(column, v.presentText, v.presentTextPlaceHolder);
    return buttonRow(column);
}

BVTemplatePtr giftPanel()
{
    return named("ContactsGiftPanel", [] {
        auto n = BVNode::make("ContactsGiftPanel");
        Kit::fill(n);
        auto v = n->addComponent<BVVContactsGiftPanel>();
        auto on = [n](auto action) { return onView<BVVContactsGiftPanel>(n, action); };
        auto panel = part(n, "m_panelGifts");
        Kit::fill(panel);
        Kit::image(panel, Style::Sprite::panel, Style::surface)->setRaycastTarget(true);
        v->m_panelGifts = panel;
        // The name and groups at the top, the period, price, text and buttons at the foot, the
        // catalogue in what is left between them.
        const float headHeight = Style::textHeading + 6.0f + Style::gap + Style::touchMin;
        const float footHeight = Style::touchMin + Style::textBody + 6.0f + Style::fieldHeight + Style::buttonHeight +
                                 3.0f * Style::gap;
        auto head = part(panel, "Head");
        Kit::topBand(head, headHeight, Style::padding, Style::padding);
        Kit::column(head, Style::gap, 0.0f, false);
        givingHead(head, *v, Style::textHeading, on([](BVVContactsGiftPanel& p) { p.onGroupChange(0); }));
        auto viewport = part(panel, "Viewport");
        Kit::fill(viewport, Style::padding, Style::padding + footHeight + Style::gap, Style::padding,
                  Style::padding + headHeight + Style::gap);
        catalogue(viewport, *v);
        auto column = part(panel, "Foot");
        Kit::bottomBand(column, footHeight, Style::padding, Style::padding);
        Kit::column(column, Style::gap, 0.0f, false);
        auto buttons = givingFoot(column, *v, on([](BVVContactsGiftPanel& p) { p.onPeriodChange(0); }));
        auto buy = formButton(buttons, "buyButton", 160.0f, Kit::ButtonKind::Primary,
                              on([](BVVContactsGiftPanel& p) { p.onBuyTouch(); }));
        v->buyButton = buy.button;
        v->buyButtonLabel = buy.label;
        auto close = formButton(buttons, "closeButton", 160.0f, Kit::ButtonKind::Secondary,
                                on(&BVVContactsGiftPanel::closePanelGifts));
        close.label->setText("X");
        return n;
    });
}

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
    std::shared_ptr<BVLabel> count;
};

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
        Kit::place(r->m_pos->node(), {0.0f, 0.5f}, {Style::section, Style::textSmall + 4.0f}, {Style::gap, 0.0f});
        auto game = part(n, "m_game");
        Kit::place(game, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {Style::gap + Style::section, 0.0f});
        r->m_game = Kit::image(game, Style::Sprite::badge, Style::text);
        r->m_game->setRaycastTarget(false);
        auto none = part(n, "m_brisvane");
        Kit::place(none, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {Style::gap + Style::section, 0.0f});
        Kit::image(none, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
        none->setActive(false);
        r->m_brisvane = none;
        r->m_name = label(n, "m_name", Style::textSmall, Style::text);
        Kit::topBand(r->m_name->node(), Style::textSmall + 6.0f, Style::gap, Style::gap);
        auto& t = r->m_name->node()->transform();
        t.setOffsetMin({Style::section + Style::iconButton + 2.0f * Style::gap, t.offsetMin().y});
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
    std::string key, fallback;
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
    auto b = part(bar, name);
    Kit::prefer(b, width, Style::touchMin);
    Kit::button(b, Kit::ButtonKind::Secondary)->onClick.add(std::move(press));
    caption = label(b, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
    Kit::fill(caption->node(), Style::gap, 0.0f, Style::gap, 0.0f);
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
    Kit::fill(p, 0.0f, 0.0f, 0.0f, barHeight + Style::gap);
    return p;
}

// A scrolling column of rows that span its width; returns the column's node.
BVNodePtr scrollingColumn(const BVNodePtr& viewport, const char* name)
{
    auto items = scrolling(viewport, name);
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
        auto call = [n](auto action) { return onView<BVVUserAwardAchieves>(n, action); };
        auto tabs = tabBar(n);
        tab(tabs, "achievesTabButton", 150.0f, call(&BVVUserAwardAchieves::achievesTabPress), v->achievesLabel,
            v->achievesSelection);
        tab(tabs, "awardsTabButton", 150.0f, call(&BVVUserAwardAchieves::awardsTabPress), v->awardsLabel,
            v->awardsSelection);

        v->achievesTab = page(n, "achievesTab", kTabBar);
        v->achievesTotalLabel = headLine(v->achievesTab, "achievesTotalLabel");
        v->noAchieves = emptyNote(v->achievesTab, "noAchieves", kHead + Style::gap);
        v->awardStatsPlace = scrollingColumn(underHead(v->achievesTab), "awardStatsPlace");
        v->m_rowTemplates = {achievesRow()};

        v->awardsTab = page(n, "awardsTab", kTabBar);
        v->awardsTotalLabel = headLine(v->awardsTab, "awardsTotalLabel");
        v->AwardsPlace = scrollingGrid(underHead(v->awardsTab), "AwardsPlace", kCellHeight);
        v->m_cellTemplates = {awardCell()};
        v->m_holderTemplate = holderTemplate("UserAwardHolder", false, kCellHeight);
        v->NoAwards = emptyNote(v->awardsTab, "NoAwards", kHead + Style::gap);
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
        Kit::prefer(n, -1.0f, Style::rowHeight);
        n->transform().setSizeDelta({kCellWidth, Style::rowHeight});
        auto r = n->addComponent<BVVGiftStatsCell>();
        r->m_back = Kit::backdrop(n, Style::surfaceRaised);
        r->m_back->setRaycastTarget(false);
        r->m_pos = label(n, "m_pos", Style::textSmall, Style::textMuted);
        Kit::place(r->m_pos->node(), {0.0f, 0.5f}, {Style::section, Style::textSmall + 4.0f}, {Style::gap, 0.0f});
        auto who = part(n, "m_user");
        Kit::place(who, {0.0f, 0.5f}, {kIcon * 2.0f, Style::touchMin}, {Style::gap + Style::section, 0.0f});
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
        tab(tabs, "giftsTabButton", 104.0f, call(&BVVUserGiftPresent::giftsTabPress), v->giftsLabel, v->giftsSelection);
        tab(tabs, "gifts2TabButton", 104.0f, call(&BVVUserGiftPresent::gifts2TabPress), v->gifts2Label,
            v->gifts2Selection);
        tab(tabs, "presentsTabButton", 104.0f, call(&BVVUserGiftPresent::presentsTabPress), v->presentsLabel,
            v->presentsSelection);

        // Received gifts: the grid's fixed first entry opens the catalogue.
        v->giftsTab = page(n, "giftsTab", kTabBar);
        v->presentsTotalLabel = headLine(v->giftsTab, "presentsTotalLabel");
        v->GiftsPlace = scrollingGrid(underHead(v->giftsTab), "GiftsPlace", kCellHeight);
        auto give = part(v->GiftsPlace, "GiftBuyButton");
        Kit::button(give, Kit::ButtonKind::Primary)->onClick.add(call(&BVVUserGiftPresent::presentsTabPress));
        auto giveLabel = label(give, "GiftBuyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(giveLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto giveText = give->addComponent<LocalizedText>();
        giveText->key = "gifts.present";
        giveText->fallback = "Make a gift";
        giveText->target = giveLabel;
        v->m_giftCellTemplates = {giftCell()};
        v->m_giftHolderTemplate = holderTemplate("UserGiftHolder", false, kCellHeight);
        v->NoGifts = emptyNote(v->giftsTab, "NoGifts", kHead + kCellHeight + 2.0f * Style::gap);

        // Statistics by sender.
        v->gifts2Tab = page(n, "gifts2Tab", kTabBar);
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
        const float foot = Style::touchMin + Style::textBody + 6.0f + Style::fieldHeight + Style::buttonHeight +
                           3.0f * Style::gap;
        auto headRow = part(v->presentsTab, "Head");
        Kit::topBand(headRow, Style::touchMin + kHead + Style::gap, 0.0f, Style::padding);
        Kit::column(headRow, Style::gap, 0.0f, false);
        givingHead(headRow, *v, Style::textBody, call([](BVVUserGiftPresent& p) { p.onGroupChange(0); }));
        v->ListView = part(v->presentsTab, "ListView");
        Kit::fill(v->ListView, Style::padding, foot + Style::gap, Style::padding,
                  Style::touchMin + kHead + 2.0f * Style::gap);
        auto catalogueView = part(v->ListView, "Viewport");
        Kit::fill(catalogueView);
        catalogue(catalogueView, *v);
        v->BuyView = part(v->presentsTab, "BuyView");
        Kit::bottomBand(v->BuyView, foot, 0.0f, Style::padding);
        Kit::column(v->BuyView, Style::gap, 0.0f, false);
        auto buttons = givingFoot(v->BuyView, *v, call([](BVVUserGiftPresent& p) { p.onPeriodChange(0); }));
        auto buy = formButton(buttons, "buyButton", 160.0f, Kit::ButtonKind::Primary,
                              call(&BVVUserGiftPresent::onBuyTouch2));
        v->buyButton = buy.button;
        v->buyButtonLabel = buy.label;
        v->presentsTab->setActive(false);
        v->presentsSelection->setActive(false);
        return n;
    });
}

} // namespace

void BVPresentTemplates::contactsLineItem(BVVContactsMessage& line, const BVNodePtr& place, bool award)
{
    auto n = BVNode::make(award ? "AwardItem" : "GiftItem");
    Kit::fill(n);
    place->addChild(n);
    std::weak_ptr<BVNode> w = n;
    if (award) {
        auto c = n->addComponent<BVVUserAwardCell>();
        // The icon goes in a child: the cell holding its own node would keep both alive.
        auto icon = n->addChild("Icon");
        Kit::fill(icon);
        c->AwardIconPlace = icon;
        c->m_iconTemplate = awardIcon();
        line.m_award = [w](const Models::BVMUserAwardPtr& a) {
            if (auto at = w.lock())
                if (auto cell = at->component<BVVUserAwardCell>())
                    cell->setItem(a);
        };
        return;
    }
    auto c = n->addComponent<BVVUserGiftCell>();
    auto icon = n->addChild("Icon");
    Kit::fill(icon);
    c->GiftIconPlace = icon;
    c->m_iconTemplate = giftIcon();
    line.m_gift = [w](const Models::BVMUserGiftPtr& g) {
        if (auto at = w.lock())
            if (auto cell = at->component<BVVUserGiftCell>())
                cell->setItem(g);
    };
}

void BVPresentTemplates::fill(Views::BVVPrefabStorage& storage)
{
    Views::BVScreenLayout::registerPlain();
    BVSocialTemplates::registerAll();       // the badge
    giftPanel();                            // the contacts view's gift panel
    achievesRow();                          // the achievements tab's rows
    awardAchieves();                        // the profiles' award tab
    giftPresent();                          // the profiles' gift tab
    photoCell();                            // the profiles' photo tab
    // The lists and their cells, for the profile tabs too.
    awardList();
    awardCell();
    holderTemplate("UserAwardHolder", false, kCellHeight);
    giftList();
    giftCell();
    holderTemplate("UserGiftHolder", false, kCellHeight);
    presentView();
    presentCell();
    holderTemplate("UserPresentHolder", true, kCellHeight);
    addToStorage(storage, BVSUserAward::sceneName, [] {
        return placeScreen("UserAwardPlace", &BVSUserAward::UserAwardPlace, &BVSUserAward::m_listTemplate, awardList);
    });
    addToStorage(storage, BVSUserGift::sceneName, [] {
        return placeScreen("UserGiftPlace", &BVSUserGift::UserGiftPlace, &BVSUserGift::m_listTemplate, giftList);
    });
    addToStorage(storage, BVSUserPresent::sceneName, [] {
        return placeScreen("UserPresentPlace", &BVSUserPresent::UserPresentPlace, &BVSUserPresent::m_viewTemplate,
                           presentView);
    });
    addToStorage(storage, BVSUserPhoto::sceneName, [] {
        auto n = screenNode(BVSUserPhoto::sceneName);
        auto s = n->addComponent<BVSUserPhoto>();
        auto strip = part(n, "Strip");
        Kit::fill(strip, Style::padding, Style::padding + Style::buttonHeight + Style::gap, Style::padding,
                  Style::padding);
        // The album's own bar under the strip: previous, next, add and delete, as the album bar's
        // words; add and delete act on the own album only.
        auto bar = part(n, "AlbumButtons");
        Kit::bottomBand(bar, Style::buttonHeight, Style::padding, Style::padding);
        Kit::row(bar, Style::gap, 0.0f, false);
        for (auto [name, word, caption] : {std::tuple{"prevButton", "albumLeft", "<"}, std::tuple{"nextButton", "albumRight", ">"},
                                           std::tuple{"addButton", "albumAdd", "+"}, std::tuple{"delButton", "albumDel", "-"}}) {
            auto b = part(bar, name);
            Kit::prefer(b, Style::buttonHeight * 1.5f, Style::buttonHeight);
            auto button = Kit::button(b, Kit::ButtonKind::Secondary);
            auto l = label(b, "Label", Style::textHeading, Style::text, Align::MiddleCenter);
            Kit::fill(l->node());
            l->setText(caption);
            const std::string said = word;
            button->onClick.add(onView<BVSUserPhoto>(n, [said](BVSUserPhoto& screen) {
                screen.eventSend(Views::BVNavigatorBase::eventNavbar, Views::navigatorText(said), 0);
            }));
        }
        auto album = n->addComponent<BVVPhotoAlbum>();
        album->m_cellTemplate = photoCell();
        buildPhotoStrip(strip, *album);
        s->m_album = album;
        return n;
    });
    storage.create();
}

} // namespace BV::Social
