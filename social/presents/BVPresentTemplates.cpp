#include "social/presents/BVPresentTemplates.h"

#include "lobby/entry/BVEntryTemplates.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/views/BVVContacts.h"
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

BVNodePtr part(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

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

BVTemplatePtr named(const char* name, BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(b));
}

// A vertically scrolling viewport over a grid; returns the grid's node.
BVNodePtr scrollingGrid(const BVNodePtr& viewport, const char* name, float cellHeight)
{
    Kit::backdrop(viewport, kClear)->setRaycastTarget(true);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, name);
    Kit::topBand(items, 0.0f);
    Kit::grid(items, {kCellWidth, cellHeight}, Style::gap, 1);
    scroll->content = items;
    return items;
}

BVTemplatePtr awardIcon()
{
    return named("UserAwardIcon", [] {
        auto n = BVNode::make("UserAwardIcon");
        Kit::fill(n);
        auto icon = n->addComponent<BVVAwardIcon>();
        // The picture over a plain mark, which stands in while none is loaded.
        icon->m_default = Kit::image(n, Style::Sprite::badge, Style::gold);
        icon->m_default->setRaycastTarget(false);
        auto picture = n->addChild("Picture");
        Kit::fill(picture);
        icon->m_mainImage = Kit::image(picture, Style::Sprite::badge, Style::gold);
        icon->m_mainImage->setPreserveAspect(true);
        icon->m_mainImage->setRaycastTarget(false);
        return n;
    });
}

BVTemplatePtr giftIcon()
{
    return named("UserGiftIcon", [] {
        auto n = BVNode::make("UserGiftIcon");
        Kit::fill(n);
        auto icon = n->addComponent<BVVGiftIcon>();
        // The picture over a plain mark, which stands in while none is loaded.
        icon->m_default = Kit::image(n, Style::Sprite::badge, Style::gold);
        icon->m_default->setRaycastTarget(false);
        auto picture = n->addChild("Picture");
        Kit::fill(picture);
        icon->m_mainImage = Kit::image(picture, Style::Sprite::badge, Style::gold);
        icon->m_mainImage->setPreserveAspect(true);
        icon->m_mainImage->setRaycastTarget(false);
        return n;
    });
}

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

BVTemplatePtr awardCell()
{
    return named("UserAwardCell", [] {
        auto r = row("UserAwardCell", kCellHeight);
        auto c = r.node->addComponent<BVVUserAwardCell>();
        c->AwardIconPlace = r.icon;
        c->m_iconTemplate = awardIcon();
        c->loader = r.loader;
        c->awardNameLabel = line(r.texts, "awardNameLabel", Style::textBody, Style::text);
        c->awardTextLabel = line(r.texts, "awardTextLabel", Style::textSmall, Style::textMuted);
        auto dates = part(r.texts, "Dates");
        Kit::prefer(dates, -1.0f, Style::textSmall + 6.0f);
        Kit::row(dates, Style::gap, 0.0f, false);
        c->awardDateTitleLabel = label(dates, "awardDateTitleLabel", Style::textSmall, Style::textMuted);
        Kit::prefer(c->awardDateTitleLabel->node(), 100.0f, -1.0f);
        c->awardDateLabel = label(dates, "awardDateLabel", Style::textSmall, Style::text);
        Kit::prefer(c->awardDateLabel->node(), 100.0f, -1.0f);
        std::weak_ptr<BVNode> w = r.node;
        c->buttonDelete = deleteButton(r.node, [w] {
            if (auto n = w.lock())
                if (auto cell = n->component<BVVUserAwardCell>())
                    cell->awardDelete();
        });
        return r.node;
    });
}

BVTemplatePtr giftCell()
{
    return named("UserGiftCell", [] {
        auto r = row("UserGiftCell", kCellHeight);
        auto c = r.node->addComponent<BVVUserGiftCell>();
        c->GiftIconPlace = r.icon;
        c->m_iconTemplate = giftIcon();
        c->loader = r.loader;
        c->nameLabel = line(r.texts, "nameLabel", Style::textBody, Style::text);
        c->textLabel = line(r.texts, "textLabel", Style::textSmall, Style::textMuted);
        auto dates = part(r.texts, "Dates");
        Kit::prefer(dates, -1.0f, Style::textSmall + 6.0f);
        Kit::row(dates, Style::gap, 0.0f, false);
        c->dateTitleLabel = label(dates, "dateTitleLabel", Style::textSmall, Style::textMuted);
        Kit::prefer(c->dateTitleLabel->node(), 100.0f, -1.0f);
        c->dateLabel = label(dates, "dateLabel", Style::textSmall, Style::text);
        Kit::prefer(c->dateLabel->node(), 100.0f, -1.0f);
        std::weak_ptr<BVNode> w = r.node;
        c->buttonDelete = deleteButton(r.node, [w] {
            if (auto n = w.lock())
                if (auto cell = n->component<BVVUserGiftCell>())
                    cell->giftDelete();
        });
        return r.node;
    });
}

BVTemplatePtr presentCell()
{
    return named("UserPresentCell", [] {
        auto r = row("UserPresentCell", kCellHeight);
        auto c = r.node->addComponent<BVVPresentCell>();
        auto touch = r.node->addComponent<Platform::BVButton>();
        std::weak_ptr<BVNode> w = r.node;
        touch->onClick.add([w] {
            if (auto n = w.lock())
                if (auto cell = n->component<BVVPresentCell>())
                    cell->onTouch();
        });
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
    auto& lib = Platform::BVTemplateLibrary::current();
    auto layout = lib.get(Lobby::BVEntryTemplates::layoutWithBars);
    n->addComponent<Views::BVVSceneLayout>()->m_layout = layout ? layout : lib.get(Lobby::BVEntryTemplates::layoutPlain);
    Kit::backdrop(n, Style::background)->setRaycastTarget(false);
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
        list->NoAwards = label(n, "NoAwards", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand(list->NoAwards->node(), Style::rowHeight, Style::padding, Style::padding);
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
        std::weak_ptr<BVNode> w = n;
        list->GiftBuyButton->onClick.add([w] {
            if (auto ln = w.lock())
                if (auto l = ln->component<BVVUserGiftList>())
                    l->onGiftBuyPress();
        });
        list->m_cellTemplate = giftCell();
        list->m_holderTemplate = holderTemplate("UserGiftHolder", false, kCellHeight);
        return n;
    });
}

BVTemplatePtr presentView()
{
    return named("UserPresentList", [] {
        auto n = BVNode::make("UserPresentList");
        Kit::fill(n);
        auto v = n->addComponent<BVVUserPresentList>();
        std::weak_ptr<BVNode> w = n;
        auto call = [w](void (BVVUserPresentList::*action)()) {
            return [w, action] {
                if (auto vn = w.lock())
                    if (auto view = vn->component<BVVUserPresentList>())
                        (view.get()->*action)();
            };
        };
        // The catalogue.
        v->ListView = part(n, "ListView");
        Kit::fill(v->ListView);
        auto viewport = part(v->ListView, "Viewport");
        Kit::fill(viewport);
        v->GiftCellPlace = scrollingGrid(viewport, "GiftCellPlace", kCellHeight);
        v->m_cellTemplate = presentCell();
        v->m_holderTemplate = holderTemplate("UserPresentHolder", true, kCellHeight);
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
        auto field = part(v->BuyView, "presentText");
        Kit::prefer(field, -1.0f, Style::fieldHeight);
        Kit::image(field, Style::Sprite::field, Style::field);
        v->presentText = field->addComponent<Platform::BVInputField>();
        auto typed = label(field, "Text", Style::textBody, Style::textOnField);
        Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        v->presentTextPlaceHolder = label(field, "presentTextPlaceHolder", Style::textBody, Style::hintOnField);
        Kit::fill(v->presentTextPlaceHolder->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto shown = field->addComponent<FieldText>();
        shown->typed = typed;
        shown->hint = v->presentTextPlaceHolder;
        auto buttons = part(v->BuyView, "Buttons");
        Kit::prefer(buttons, -1.0f, Style::buttonHeight);
        Kit::row(buttons, Style::gap, 0.0f, false);
        auto buy = part(buttons, "buyButton");
        Kit::prefer(buy, 140.0f, Style::buttonHeight);
        v->buyButton = Kit::button(buy, Kit::ButtonKind::Primary);
        v->buyButton->onClick.add(call(&BVVUserPresentList::onBuyTouch));
        v->buyButtonLabel = label(buy, "buyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(v->buyButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto cancel = part(buttons, "cancelButton");
        Kit::prefer(cancel, 140.0f, Style::buttonHeight);
        v->cancelButton = Kit::button(cancel, Kit::ButtonKind::Secondary);
        v->cancelButton->onClick.add(call(&BVVUserPresentList::onCancelTouch));
        v->cancelButtonLabel = label(cancel, "cancelButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(v->cancelButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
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

BVTemplatePtr giftPanel()
{
    return named("ContactsGiftPanel", [] {
        auto n = BVNode::make("ContactsGiftPanel");
        Kit::fill(n);
        auto v = n->addComponent<BVVContactsGiftPanel>();
        std::weak_ptr<BVNode> w = n;
        auto on = [w](auto action) {
            return [w, action] {
                if (auto vn = w.lock())
                    if (auto view = vn->component<BVVContactsGiftPanel>())
                        action(*view);
            };
        };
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
        v->presentNameLabel = line(head, "presentNameLabel", Style::textHeading, Style::text);
        v->presentGroups = options(head, "presentGroups",
                                   {{"0", "*"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}},
                                   on([](BVVContactsGiftPanel& p) { p.onGroupChange(0); }));
        auto viewport = part(panel, "Viewport");
        Kit::fill(viewport, Style::padding, Style::padding + footHeight + Style::gap, Style::padding,
                  Style::padding + headHeight + Style::gap);
        v->GiftCellPlace = scrollingGrid(viewport, "GiftCellPlace", kCellHeight);
        v->m_cellTemplate = presentCell();
        v->m_holderTemplate = holderTemplate("UserPresentHolder", true, kCellHeight);
        auto column = part(panel, "Foot");
        Kit::bottomBand(column, footHeight, Style::padding, Style::padding);
        Kit::column(column, Style::gap, 0.0f, false);
        v->presentTimes = options(column, "presentTimes", {{"1", ""}, {"3", ""}, {"7", ""}, {"30", ""}},
                                  on([](BVVContactsGiftPanel& p) { p.onPeriodChange(0); }));
        v->presentPriceLabel = line(column, "presentPriceLabel", Style::textBody, Style::gold);
        auto field = part(column, "presentText");
        Kit::prefer(field, -1.0f, Style::fieldHeight);
        Kit::image(field, Style::Sprite::field, Style::field);
        v->presentText = field->addComponent<Platform::BVInputField>();
        auto typed = label(field, "Text", Style::textBody, Style::textOnField);
        Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        v->presentTextPlaceHolder = label(field, "presentTextPlaceHolder", Style::textBody, Style::hintOnField);
        Kit::fill(v->presentTextPlaceHolder->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto shown = field->addComponent<FieldText>();
        shown->typed = typed;
        shown->hint = v->presentTextPlaceHolder;
        auto buttons = part(column, "Buttons");
        Kit::prefer(buttons, -1.0f, Style::buttonHeight);
        Kit::row(buttons, Style::gap, 0.0f, false);
        auto buy = part(buttons, "buyButton");
        Kit::prefer(buy, 160.0f, Style::buttonHeight);
        v->buyButton = Kit::button(buy, Kit::ButtonKind::Primary);
        v->buyButton->onClick.add(on([](BVVContactsGiftPanel& p) { p.onBuyTouch(); }));
        v->buyButtonLabel = label(buy, "buyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(v->buyButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto close = part(buttons, "closeButton");
        Kit::prefer(close, 160.0f, Style::buttonHeight);
        Kit::button(close, Kit::ButtonKind::Secondary)->onClick.add(on([](BVVContactsGiftPanel& p) { p.closePanelGifts(); }));
        auto closeLabel = label(close, "closeButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(closeLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        closeLabel->setText("X");
        return n;
    });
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
        auto icons = part(n, "AwardIconPlace");
        Kit::fill(icons);
        Kit::row(icons, 2.0f, 0.0f, false);
        c->AwardIconPlace = icons;
        c->m_iconTemplate = named("UserAchievementIcon", [] {
            auto i = awardIcon()->build();
            i->transform().setSizeDelta({Style::textBody, Style::textBody});
            return i;
        });
        auto count = part(n, "Count");
        Kit::place(count, {1.0f, 0.5f}, {Style::touchMin, Style::textSmall + 4.0f});
        Kit::backdrop(count, Style::surfaceRaised)->setRaycastTarget(false);
        c->awardDateLabel = label(count, "awardDateLabel", Style::textSmall, Style::text, Align::MiddleCenter);
        Kit::fill(c->awardDateLabel->node());
        count->setActive(false);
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
struct Tab {
    std::shared_ptr<BVLabel> label;
    BVNodePtr mark;
};

Tab tab(const BVNodePtr& bar, const char* name, float width, std::function<void()> press)
{
    auto b = part(bar, name);
    Kit::prefer(b, width, Style::touchMin);
    Kit::button(b, Kit::ButtonKind::Secondary)->onClick.add(std::move(press));
    Tab t;
    t.label = label(b, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
    Kit::fill(t.label->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    t.mark = part(b, "Selection");
    Kit::bottomBand(t.mark, 4.0f, 0.0f, Style::gap);
    Kit::backdrop(t.mark, Style::primary)->setRaycastTarget(false);
    return t;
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
    Kit::backdrop(viewport, kClear)->setRaycastTarget(true);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, name);
    Kit::topBand(items, 0.0f);
    Kit::column(items, Style::gap, 0.0f, true);
    scroll->content = items;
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
        std::weak_ptr<BVNode> w = n;
        auto call = [w](void (BVVUserAwardAchieves::*action)()) {
            return [w, action] {
                if (auto vn = w.lock())
                    if (auto view = vn->component<BVVUserAwardAchieves>())
                        (view.get()->*action)();
            };
        };
        const float bar = Style::touchMin;
        auto tabs = part(n, "Tabs");
        Kit::topBand(tabs, bar);
        Kit::row(tabs, Style::gap, 0.0f, false);
        auto achieves = tab(tabs, "achievesTabButton", 150.0f, call(&BVVUserAwardAchieves::achievesTabPress));
        v->achievesLabel = achieves.label;
        v->achievesSelection = achieves.mark;
        auto awards = tab(tabs, "awardsTabButton", 150.0f, call(&BVVUserAwardAchieves::awardsTabPress));
        v->awardsLabel = awards.label;
        v->awardsSelection = awards.mark;
        const float head = Style::textSmall + 6.0f;

        v->achievesTab = page(n, "achievesTab", bar);
        v->achievesTotalLabel = label(v->achievesTab, "achievesTotalLabel", Style::textSmall, Style::textMuted);
        Kit::topBand(v->achievesTotalLabel->node(), head, 0.0f, Style::padding);
        v->noAchieves = label(v->achievesTab, "noAchieves", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand(v->noAchieves->node(), Style::rowHeight, head + Style::gap, Style::padding);
        auto rows = part(v->achievesTab, "Viewport");
        Kit::fill(rows, 0.0f, 0.0f, 0.0f, head + Style::gap);
        v->awardStatsPlace = scrollingColumn(rows, "awardStatsPlace");
        v->m_rowTemplates = {achievesRow()};

        v->awardsTab = page(n, "awardsTab", bar);
        v->awardsTotalLabel = label(v->awardsTab, "awardsTotalLabel", Style::textSmall, Style::textMuted);
        Kit::topBand(v->awardsTotalLabel->node(), head, 0.0f, Style::padding);
        auto cells = part(v->awardsTab, "Viewport");
        Kit::fill(cells, 0.0f, 0.0f, 0.0f, head + Style::gap);
        v->AwardsPlace = scrollingGrid(cells, "AwardsPlace", kCellHeight);
        v->m_cellTemplates = {awardCell()};
        v->m_holderTemplate = holderTemplate("UserAwardHolder", false, kCellHeight);
        v->NoAwards = label(v->awardsTab, "NoAwards", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand(v->NoAwards->node(), Style::rowHeight, head + Style::gap, Style::padding);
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
            auto icons = part(c, "GiftIconPlace");
            Kit::fill(icons);
            Kit::row(icons, 2.0f, 0.0f, false);
            cell->GiftIconPlace = icons;
            cell->m_iconTemplate = named("UserGiftStatIcon", [] {
                auto i = giftIcon()->build();
                i->transform().setSizeDelta({Style::textBody, Style::textBody});
                return i;
            });
            auto count = part(c, "Count");
            Kit::place(count, {1.0f, 0.5f}, {Style::touchMin, Style::textSmall + 4.0f});
            Kit::backdrop(count, Style::surfaceRaised)->setRaycastTarget(false);
            cell->giftLabel = label(count, "giftLabel", Style::textSmall, Style::text, Align::MiddleCenter);
            Kit::fill(cell->giftLabel->node());
            count->setActive(false);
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
        std::weak_ptr<BVNode> w = n;
        auto call = [w](void (BVVUserGiftPresent::*action)()) {
            return [w, action] {
                if (auto vn = w.lock())
                    if (auto view = vn->component<BVVUserGiftPresent>())
                        (view.get()->*action)();
            };
        };
        auto on = [w](auto action) {
            return [w, action] {
                if (auto vn = w.lock())
                    if (auto view = vn->component<BVVUserGiftPresent>())
                        action(*view);
            };
        };
        const float bar = Style::touchMin;
        auto tabs = part(n, "Tabs");
        Kit::topBand(tabs, bar);
        Kit::row(tabs, Style::gap, 0.0f, false);
        auto gifts = tab(tabs, "giftsTabButton", 104.0f, call(&BVVUserGiftPresent::giftsTabPress));
        v->giftsLabel = gifts.label;
        v->giftsSelection = gifts.mark;
        auto stats = tab(tabs, "gifts2TabButton", 104.0f, call(&BVVUserGiftPresent::gifts2TabPress));
        v->gifts2Label = stats.label;
        v->gifts2Selection = stats.mark;
        auto presents = tab(tabs, "presentsTabButton", 104.0f, call(&BVVUserGiftPresent::presentsTabPress));
        v->presentsLabel = presents.label;
        v->presentsSelection = presents.mark;
        const float head = Style::textSmall + 6.0f;

        // Received gifts: the grid's fixed first entry opens the catalogue.
        v->giftsTab = page(n, "giftsTab", bar);
        v->presentsTotalLabel = label(v->giftsTab, "presentsTotalLabel", Style::textSmall, Style::textMuted);
        Kit::topBand(v->presentsTotalLabel->node(), head, 0.0f, Style::padding);
        auto giftsView = part(v->giftsTab, "Viewport");
        Kit::fill(giftsView, 0.0f, 0.0f, 0.0f, head + Style::gap);
        v->GiftsPlace = scrollingGrid(giftsView, "GiftsPlace", kCellHeight);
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
        v->NoGifts = label(v->giftsTab, "NoGifts", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand(v->NoGifts->node(), Style::rowHeight, head + kCellHeight + 2.0f * Style::gap, Style::padding);

        // Statistics by sender.
        v->gifts2Tab = page(n, "gifts2Tab", bar);
        auto titles = part(v->gifts2Tab, "Titles");
        Kit::topBand(titles, head, 0.0f, Style::padding);
        Kit::row(titles, Style::gap, 0.0f, false);
        v->giftStatFrom = label(titles, "giftStatFrom", Style::textSmall, Style::textMuted);
        Kit::prefer(v->giftStatFrom->node(), 120.0f, head);
        v->giftStatTitle = label(titles, "giftStatTitle", Style::textSmall, Style::textMuted);
        Kit::prefer(v->giftStatTitle->node(), 120.0f, head);
        v->giftsTotalLabel = label(titles, "giftsTotalLabel", Style::textSmall, Style::textMuted, Align::MiddleRight);
        Kit::prefer(v->giftsTotalLabel->node(), 120.0f, head);
        v->noGifts = label(v->gifts2Tab, "noGifts", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand(v->noGifts->node(), Style::rowHeight, head + Style::gap, Style::padding);
        auto statsView = part(v->gifts2Tab, "Viewport");
        Kit::fill(statsView, 0.0f, 0.0f, 0.0f, head + Style::gap);
        v->giftStatsPlace = scrollingColumn(statsView, "giftStatsPlace");
        v->m_statRowTemplates = {giftStatsRow()};
        v->gifts2Tab->setActive(false);
        v->gifts2Selection->setActive(false);

        // The catalogue and the purchase form side by side on a wide screen, the form over it
        // on a narrow one: the form takes the foot, the catalogue what is left.
        v->presentsTab = page(n, "presentsTab", bar);
        const float foot = Style::touchMin + Style::textBody + 6.0f + Style::fieldHeight + Style::buttonHeight +
                           3.0f * Style::gap;
        auto headRow = part(v->presentsTab, "Head");
        Kit::topBand(headRow, Style::touchMin + head + Style::gap, 0.0f, Style::padding);
        Kit::column(headRow, Style::gap, 0.0f, false);
        v->presentNameLabel = line(headRow, "presentNameLabel", Style::textBody, Style::text);
        v->presentGroups = options(headRow, "presentGroups",
                                   {{"0", "*"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}},
                                   on([](BVVUserGiftPresent& p) { p.onGroupChange(0); }));
        v->ListView = part(v->presentsTab, "ListView");
        Kit::fill(v->ListView, Style::padding, foot + Style::gap, Style::padding,
                  Style::touchMin + head + 2.0f * Style::gap);
        auto catalogue = part(v->ListView, "Viewport");
        Kit::fill(catalogue);
        v->GiftCellPlace = scrollingGrid(catalogue, "GiftCellPlace", kCellHeight);
        v->m_cellTemplate = presentCell();
        v->m_holderTemplate = holderTemplate("UserPresentHolder", true, kCellHeight);
        v->BuyView = part(v->presentsTab, "BuyView");
        Kit::bottomBand(v->BuyView, foot, 0.0f, Style::padding);
        Kit::column(v->BuyView, Style::gap, 0.0f, false);
        v->presentTimes = options(v->BuyView, "presentTimes", {{"1", ""}, {"3", ""}, {"7", ""}, {"30", ""}},
                                  on([](BVVUserGiftPresent& p) { p.onPeriodChange(0); }));
        v->presentPriceLabel = line(v->BuyView, "presentPriceLabel", Style::textBody, Style::gold);
        auto field = part(v->BuyView, "presentText");
        Kit::prefer(field, -1.0f, Style::fieldHeight);
        Kit::image(field, Style::Sprite::field, Style::field);
        v->presentText = field->addComponent<Platform::BVInputField>();
        auto typed = label(field, "Text", Style::textBody, Style::textOnField);
        Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        v->presentTextPlaceHolder = label(field, "presentTextPlaceHolder", Style::textBody, Style::hintOnField);
        Kit::fill(v->presentTextPlaceHolder->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        auto shown = field->addComponent<FieldText>();
        shown->typed = typed;
        shown->hint = v->presentTextPlaceHolder;
        auto buttons = part(v->BuyView, "Buttons");
        Kit::prefer(buttons, -1.0f, Style::buttonHeight);
        Kit::row(buttons, Style::gap, 0.0f, false);
        auto buy = part(buttons, "buyButton");
        Kit::prefer(buy, 160.0f, Style::buttonHeight);
        v->buyButton = Kit::button(buy, Kit::ButtonKind::Primary);
        v->buyButton->onClick.add(call(&BVVUserGiftPresent::onBuyTouch2));
        v->buyButtonLabel = label(buy, "buyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(v->buyButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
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
    Lobby::BVEntryTemplates::registerAll(); // the layouts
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
        auto n = screenNode(BVSUserAward::sceneName);
        auto s = n->addComponent<BVSUserAward>();
        s->UserAwardPlace = part(n, "UserAwardPlace");
        Kit::fill(s->UserAwardPlace, Style::padding, Style::padding, Style::padding, Style::padding);
        s->m_listTemplate = awardList();
        return n;
    });
    addToStorage(storage, BVSUserGift::sceneName, [] {
        auto n = screenNode(BVSUserGift::sceneName);
        auto s = n->addComponent<BVSUserGift>();
        s->UserGiftPlace = part(n, "UserGiftPlace");
        Kit::fill(s->UserGiftPlace, Style::padding, Style::padding, Style::padding, Style::padding);
        s->m_listTemplate = giftList();
        return n;
    });
    addToStorage(storage, BVSUserPresent::sceneName, [] {
        auto n = screenNode(BVSUserPresent::sceneName);
        auto s = n->addComponent<BVSUserPresent>();
        s->UserPresentPlace = part(n, "UserPresentPlace");
        Kit::fill(s->UserPresentPlace, Style::padding, Style::padding, Style::padding, Style::padding);
        s->m_viewTemplate = presentView();
        return n;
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
        std::weak_ptr<BVNode> owner = n;
        for (auto [name, word, caption] : {std::tuple{"prevButton", "albumLeft", "<"}, std::tuple{"nextButton", "albumRight", ">"},
                                           std::tuple{"addButton", "albumAdd", "+"}, std::tuple{"delButton", "albumDel", "-"}}) {
            auto b = part(bar, name);
            Kit::prefer(b, Style::buttonHeight * 1.5f, Style::buttonHeight);
            auto button = Kit::button(b, Kit::ButtonKind::Secondary);
            auto l = label(b, "Label", Style::textHeading, Style::text, Align::MiddleCenter);
            Kit::fill(l->node());
            l->setText(caption);
            const std::string said = word;
            button->onClick.add([owner, said] {
                if (auto sn = owner.lock())
                    if (auto screen = sn->component<BVSUserPhoto>())
                        screen->eventSend(Views::BVNavigatorBase::eventNavbar, Views::navigatorText(said), 0);
            });
        }
        Kit::backdrop(strip, kClear)->setRaycastTarget(true);
        strip->addComponent<Platform::BVRectMask>();
        auto scroll = strip->addComponent<Platform::BVScrollView>();
        scroll->vertical = false;
        auto content = part(strip, "Cells");
        // Anchored at the left edge, as high as the strip; the pager sets its width.
        content->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content->transform().setPivot({0.0f, 0.5f});
        content->transform().setSizeDelta({0.0f, 0.0f});
        auto grid = content->addComponent<Platform::BVGridLayoutGroup>();
        grid->spacing = {0.0f, 0.0f};
        grid->columns = 1;
        grid->fitContent = false;
        scroll->content = content;
        auto pager = strip->addComponent<BVVPager>();
        pager->Glg = grid;
        pager->m_scroll = scroll;
        auto album = n->addComponent<BVVPhotoAlbum>();
        album->m_cellTemplate = photoCell();
        album->m_cellPlace = content;
        album->Glg = grid;
        album->m_pager = pager;
        s->m_album = album;
        return n;
    });
    storage.create();
}

} // namespace BV::Social
