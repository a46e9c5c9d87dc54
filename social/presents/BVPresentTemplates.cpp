/*
 * Makes the cells, lists, screens and panels for awards, gifts, presents and photos, and registers
 * them. BVPresentTemplates::fill is the way in: it registers the templates by calling their
 * functions, adds the four screens to the storage and then has the storage create. A screen holds
 * its view as a template, the view holds its cells and holders as templates, and the cells hold
 * the icon template. The template library is the shared state: the first builder under a name
 * stays, and later calls get the same template. contactsLineItem stands apart, building an icon
 * straight into a chat line.
 */
#include "social/presents/BVPresentTemplates.h"
#include "social/presents/BVPresentTemplateParts.h"

#include "ui/screens/BVScreenLayout.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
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
#include "ui/style/BVVLabelFit.h"
#include "ui/view/BVVSelectable.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <functional>
#include <tuple>

namespace BV::Social::PresentParts {

// Shows what was typed in a field, and its hint while it is empty.
class FieldText : public Platform::BVComponent {
public:
    FieldText() : BVComponent("FieldText") {}
    // Weak, as both labels sit under the field's node, which owns them.
    std::weak_ptr<BVLabel> typed, hint;
    // Runs one update at the start, so the field does not show its text and hint together before
    // the first late update.
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        // Looked up on the component's own node, so this must be added to the node that has the
        // input field; without one it does nothing.
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        const bool empty = f->text().empty();
        if (auto t = typed.lock()) {
            t->setText(f->shownText());
            // The state is wrong when the label's activity equals `empty`: active while the field
            // is empty, or inactive while it has text. It is switched in those two cases alone,
            // not on each update.
            if (auto tn = t->node(); tn && tn->activeSelf() == empty)
                tn->setActive(!empty);
        }
        // The hint follows the opposite rule, so one of the two labels is active at a time.
        if (auto h = hint.lock())
            if (auto hn = h->node(); hn && hn->activeSelf() != empty)
                hn->setActive(empty);
    }
};

// Icon has to offer m_default and m_mainImage. The builder keeps the pointer `name`, not a copy of
// the text, so the text must outlive the template; both callers pass literals.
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
        // The place may be far from square, as in the purchase form where it is 96 high and as
        // wide as the column; the picture keeps its proportions there.
        icon->m_mainImage->setPreserveAspect(true);
        icon->m_mainImage->setRaycastTarget(false);
        return n;
    });
}

BVTemplatePtr awardIcon() { return iconTemplate<BVVAwardIcon>("UserAwardIcon"); }

BVTemplatePtr giftIcon() { return iconTemplate<BVVGiftIcon>("UserGiftIcon"); }

// The name alone identifies the template, so calls with one name must agree on `present` and
// `height`. The first call decides, and different values in a later one would be ignored without a
// sign.
BVTemplatePtr holderTemplate(const char* name, bool present, float height)
{
    return named(name, [name, present, height] {
        auto n = BVNode::make(name);
        n->transform().setSizeDelta({kCellWidth, height});
        // Held by the base type, so the code after the choice serves both kinds of holder.
        std::shared_ptr<Views::BVVScrollCellHolder> h;
        if (present)
            h = n->addComponent<BVVPresentCellHolder>();
        else
            h = n->addComponent<Views::BVVScrollCellHolder>();
        // kClear has zero alpha, so this graphic is not seen and takes no touches. It is there to
        // be handed to the holder as its CullListner.
        auto cull = Kit::backdrop(n, kClear);
        cull->setRaycastTarget(false);
        h->CullListner = cull;
        return n;
    });
}

// The picture on the left, the texts on its right, a button on the right edge.
struct Row {
    // `node` is the root and the other three are its children, so a caller has to return or keep
    // `node` for the rest to stay alive.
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
    // Anchored to the middle of the left edge, the picture takes the span from padding to padding
    // + 64.
    Kit::place(r.icon, {0.0f, 0.5f}, {kIcon, kIcon}, {Style::padding, 0.0f});
    r.loader = part(r.node, "loader");
    // Half the picture's size and centred on it: 16 of margin, 32 of loader and 16 of margin make
    // the 64 of the picture.
    Kit::place(r.loader, {0.0f, 0.5f}, {kIcon / 2.0f, kIcon / 2.0f}, {Style::padding + kIcon / 4.0f, 0.0f});
    Kit::image(r.loader, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
    r.texts = part(r.node, "Texts");
    // The left inset is the picture with padding on both sides. The right one keeps free the
    // delete button, which is touchMin wide and padding away from the edge, and a gap. Cells
    // without that button keep the same room.
    Kit::fill(r.texts, Style::padding * 2.0f + kIcon, Style::gap, Style::padding + Style::touchMin + Style::gap,
              Style::gap);
    Kit::column(r.texts, 0.0f, 0.0f, false);
    return r;
}

std::shared_ptr<Platform::BVButton> deleteButton(const BVNodePtr& cell, std::function<void()> press)
{
    auto b = part(cell, "buttonDelete");
    // The anchor is the right edge, so the shift is negative to bring the button inwards.
    Kit::place(b, {1.0f, 0.5f}, {Style::touchMin, Style::touchMin}, {-Style::padding, 0.0f});
    auto button = Kit::button(b, Kit::ButtonKind::Danger);
    auto x = part(b, "Icon");
    // The cross is inset by 12 on each side, so it is 24 smaller than the button while the whole
    // touchMin square can be pressed.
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

// The validity date beside its title, or under it where the two do not fit abreast (a cell on
// an upright window): at fixed widths the date ran past the cell's texts under its button.
class DatesFit : public Platform::BVComponent {
public:
    DatesFit() : BVComponent("DatesFit") {}
    // kPart is the width each label gets when abreast, and kLine the height of one line.
    // recordCell uses kLine too, for the height before the first layout.
    static constexpr float kPart = 100.0f, kLine = Style::textSmall + 6.0f;
    void sceneLayout() override
    {
        auto n = node();
        // Works on the first two children, by their order: title, then date. With fewer there is
        // nothing to arrange yet, and m_abreast stays as it was, so a later layout tries again.
        if (!n || n->children().size() < 2)
            return;
        // Two parts and the gap need 200 + gap. At exactly that width they still go side by side;
        // anything narrower stacks them.
        const bool abreast = n->localRect().width >= 2.0f * kPart + Style::gap;
        // Leaves when the arrangement has not changed. Without this each layout pass would set the
        // sizes again, and that could call for yet another pass.
        if (m_abreast && *m_abreast == abreast)
            return;
        m_abreast = abreast;
        const auto& kids = n->children();
        for (size_t i = 0; i < 2; ++i) {
            auto& t = kids[i]->transform();
            // 0 for the title and 1 for the date, so it serves as the multiplier of the offset in
            // both arrangements.
            const float k = static_cast<float>(i);
            if (abreast) {
                // Side by side: both are tied to the left edge over the full height, 100 wide, the
                // title at x = 0 and the date at x = 100 + gap.
                t.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
                t.setPivot({0.0f, 0.5f});
                t.setSizeDelta({kPart, 0.0f});
                t.setAnchoredPosition({k * (kPart + Style::gap), 0.0f});
            } else {
                // Stacked: both span the width from the top, one line high, the title at y = 0 and
                // the date one kLine lower, which is negative as y grows upwards.
                t.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                t.setPivot({0.5f, 1.0f});
                t.setSizeDelta({0.0f, kLine});
                t.setAnchoredPosition({0.0f, -k * kLine});
            }
        }
        // The column has to know the new height, or the second line would run out of the space
        // reserved. The width is left alone, and since the choice rests on the width, the new
        // height does not turn it back.
        Kit::prefer(n, -1.0f, abreast ? kLine : 2.0f * kLine);
    }

private:
    // Empty until the first arrangement, so the first layout with two children goes through
    // whichever way it decides.
    std::optional<bool> m_abreast;
};

// `labels` are node names in a fixed order: name, text, date title, date. Cell has to offer
// m_iconTemplate, loader and buttonDelete. Fields whose names differ between awards and gifts are
// returned in RecordCell for the caller to store.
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
    // Room for a second line: a narrow cell's text goes on two rather than being cut.
    Kit::prefer(r.text->node(), -1.0f, 2.0f * Style::textSmall + 6.0f);
    // line() has set up the label for one line, so the fit and the larger height above both come
    // after it.
    Views::BVVLabelFit::on(r.text, Views::BVVLabelFit::Mode::TwoLines);
    // The two date labels get a node of their own, so DatesFit can move them without the column of
    // texts placing them as lines.
    auto dates = part(r.row.texts, "Dates");
    Kit::prefer(dates, -1.0f, DatesFit::kLine);
    r.dateTitle = label(dates, labels[2], Style::textSmall, Style::textMuted);
    r.date = label(dates, labels[3], Style::textSmall, Style::text);
    // Reads its children by position, so the title must be made before the date and nothing else
    // may come before them in this node.
    dates->template addComponent<DatesFit>();
    // `remove` is called on the cell found on the row's node at the time of the press. Once the
    // node is gone, the press does nothing.
    r.cell->buttonDelete = deleteButton(r.row.node, onView<Cell>(r.row.node, remove));
    return r;
}

BVTemplatePtr awardCell()
{
    return named("UserAwardCell", [] {
        auto r = recordCell<BVVUserAwardCell>(
            "UserAwardCell", {"awardNameLabel", "awardTextLabel", "awardDateTitleLabel", "awardDateLabel"}, awardIcon(),
            &BVVUserAwardCell::awardDelete);
        // recordCell leaves the icon place and the labels to this function, because the award cell
        // has its own names for them.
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
        // part() has put the highlight after the picture and texts made by row(). As the first
        // child it lies beneath them instead of covering them.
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

// Registers the screen in the library and lists it in the storage. The storage is searched by
// name, with null entries passed over, so filling the same storage twice leaves one entry for each
// screen.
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
    // Screen supplies sceneName and the two members that the pointers name, so screens with
    // differently named fields share this one builder.
    BVNodePtr n = screenNode(Screen::sceneName);
    auto s = n->addComponent<Screen>();
    // The operator ->* does not work on a shared_ptr, hence the raw pointer from get().
    s.get()->*place = part(n, placeName);
    Kit::fill(s.get()->*place, Style::padding, Style::padding, Style::padding, Style::padding);
    // view() returns a template. The screen's node is finished here with an empty place, and the
    // list or form is not built into it.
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
        // There is no head line here, unlike in the profile tab, so the viewport takes the whole
        // of the list and the note below starts at the padding.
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
        // Made before any cell is added to the grid, so it keeps the first place. Unlike the
        // profile tab's button, this one and its label are kept in the view's fields.
        list->GiftBuyButton = Kit::button(buy, Kit::ButtonKind::Primary);
        list->GiftBuyButtonLabel = label(buy, "GiftBuyButtonLabel", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(list->GiftBuyButtonLabel->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        list->GiftBuyButton->onClick.add(onView<BVVUserGiftList>(n, &BVVUserGiftList::onGiftBuyPress));
        // The cell and holder names are shared with the gift tab of the profiles, so both show
        // gifts with the same templates.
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
    // This label is not returned: its node keeps it alive, and FieldText fills it. The hint does
    // go back, as the view owns its wording.
    auto typed = label(n, "Text", Style::textBody, Style::textOnField);
    Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    hint = label(n, "presentTextPlaceHolder", Style::textBody, Style::hintOnField);
    Kit::fill(hint->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    // Goes on the same node as the input field, because that is where FieldText looks for it.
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

FormButton formButton(const BVNodePtr& row, const char* name, float width, Kit::ButtonKind kind,
                      std::function<void()> press)
{
    auto b = part(row, name);
    Kit::prefer(b, width, Style::buttonHeight);
    FormButton f;
    f.button = Kit::button(b, kind);
    f.button->onClick.add(std::move(press));
    // The label's node takes the button's name with an ending, so "buyButton" gets
    // "buyButtonLabel". The std::string is needed, as two C strings cannot be joined with +.
    f.label = label(b, std::string(name) + "Label", Style::textBody, Style::text, Align::MiddleCenter);
    Kit::fill(f.label->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    return f;
}

// The catalogue of presents to give, in a scrolling grid over `viewport`.
void catalogue(const BVNodePtr& viewport, BVVUserPresentList& v)
{
    // Takes the base view, so the present screen, the profiles' gift tab and the contacts panel
    // can all pass theirs. The holder is made with `present` set, which gives the catalogue its
    // own holder class.
    v.GiftCellPlace = scrollingGrid(viewport, "GiftCellPlace", kCellHeight);
    v.m_cellTemplate = presentCell();
    v.m_holderTemplate = holderTemplate("UserPresentHolder", true, kCellHeight);
}

BVTemplatePtr presentView()
{
    return named("UserPresentList", [] {
        auto n = BVNode::make("UserPresentList");
        Kit::fill(n);
        // One view owns both the catalogue and the form. They fill the same area, so the form
        // starts inactive and one is to be shown in place of the other.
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
        // 64 * 1.5 = 96 high; the width is left to the column.
        Kit::prefer(v->GiftIconPlace, -1.0f, kIcon * 1.5f);
        v->m_iconTemplate = giftIcon();
        // A column stacks its children in the order they are made, so the order of these calls is
        // the order on the screen.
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
        // The form is switched off last, once its fields are set; the catalogue is what shows
        // first.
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
        // The bottom inset leaves room for the caption, whose band ends at textBody + 2 * gap from
        // the foot. The picture starts at padding + textBody + gap, so the two stay apart as long
        // as padding is not less than gap.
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
    // Compares the states on each late update instead of listening for changes. A toggle set
    // without notice sends no event, and options() sets its first one that way while the mark is
    // built inactive, so this is what makes that mark appear.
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
// The order matters: options() switches on the first entry, so a period of one day is the default,
// and the position in the list becomes the option's m_index.
const std::vector<std::pair<std::string, std::string>> kPeriodOptions{{"1", ""}, {"3", ""}, {"7", ""}, {"30", ""}};

// A row of options under one group; `changed` hears the option switched on.
std::shared_ptr<Views::BVVSelectableGroup> options(const BVNodePtr& parent, const char* name,
                                                   const std::vector<std::pair<std::string, std::string>>& values,
                                                   std::function<void()> changed)
{
    auto row = part(parent, name);
    Kit::prefer(row, -1.0f, Style::touchMin);
    Kit::row(row, Style::gap / 2.0f, 0.0f, false);
    // The group sits on the row and has two parts to play: it joins the toggles, and its m_toggles
    // lists the selections in the order of `values`.
    auto group = row->addComponent<Views::BVVSelectableGroup>();
    bool first = true;
    for (const auto& [value, caption] : values) {
        auto o = part(row, "Option" + value);
        // Seven groups take 7 * touchMin + 56 and six half gaps; four periods take 4 * touchMin +
        // 32 and three half gaps.
        Kit::prefer(o, Style::touchMin + 8.0f, Style::touchMin);
        Kit::image(o, Style::Sprite::button, Style::secondary);
        auto mark = part(o, "Checkmark");
        Kit::fill(mark);
        Kit::image(mark, Style::Sprite::button, Style::primary)->setRaycastTarget(false);
        mark->setActive(false);
        auto toggle = o->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        // The default choice is set without notice, since nobody has chosen anything and the view
        // is still being put together.
        if (first)
            toggle->setIsOnWithoutNotify(true);
        first = false;
        auto look = o->addComponent<OptionLook>();
        look->toggle = toggle;
        look->mark = mark;
        auto sel = o->addComponent<Views::BVVSelection>();
        sel->m_toggle = toggle;
        sel->m_value = value;
        // Taken before the push below, so the size is this option's own place: the period "30"
        // gets index 3 with value "30". After the push it would be one too high.
        sel->m_index = static_cast<int32_t>(group->m_toggles.size());
        group->m_toggles.push_back(sel);
        sel->m_text = label(o, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
        Kit::fill(sel->m_text->node(), 2.0f, 0.0f, 2.0f, 0.0f);
        sel->m_text->setText(caption);
        std::weak_ptr<Platform::BVToggle> w = toggle;
        // A switch within a group turns one option off and another on. Reacting to `on` alone
        // calls `changed` once for it, and an empty `changed` is passed over.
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
    // The name line is nameSize + 6 high, so the height a caller gives the head depends on the
    // size it passes.
    v.presentNameLabel = line(column, "presentNameLabel", nameSize, Style::text);
    v.presentGroups = options(column, "presentGroups", kGroupOptions, std::move(groupChanged));
}

// The foot of a giving form: the periods, the price, the greeting and the row for its buttons,
// which it returns.
BVNodePtr givingFoot(const BVNodePtr& column, BVVUserGiftPresent& v, std::function<void()> periodChanged)
{
    // The four parts stacked here are touchMin, textBody + 6, fieldHeight and buttonHeight high.
    // Both callers reserve that sum and three gaps, so a change here has to be carried over to
    // them.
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
        // The panel is a child and not the view's own node, so switching it off leaves the view
        // itself active.
        auto panel = part(n, "m_panelGifts");
        Kit::fill(panel);
        // Takes touches, so that one on a bare part of the panel does not go through to what lies
        // behind it.
        Kit::image(panel, Style::Sprite::panel, Style::surface)->setRaycastTarget(true);
        v->m_panelGifts = panel;
        // The name and groups at the top, the period, price, text and buttons at the foot, the
        // catalogue in what is left between them.
        const float headHeight = Style::textHeading + 6.0f + Style::gap + Style::touchMin;
        // The same sum as in giftPresent, since both feet are filled by givingFoot.
        const float footHeight = Style::touchMin + Style::textBody + 6.0f + Style::fieldHeight + Style::buttonHeight +
                                 3.0f * Style::gap;
        auto head = part(panel, "Head");
        Kit::topBand(head, headHeight, Style::padding, Style::padding);
        Kit::column(head, Style::gap, 0.0f, false);
        givingHead(head, *v, Style::textHeading, on([](BVVContactsGiftPanel& p) { p.onGroupChange(0); }));
        auto viewport = part(panel, "Viewport");
        // Above and below, the insets are the outer padding, the height of the head or foot, and a
        // gap, so the catalogue shrinks first when the panel gets lower.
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
        // Set here because no field of the view is given this label, while the buy button's label
        // is left for the view.
        close.label->setText("X");
        return n;
    });
}

} // namespace BV::Social::PresentParts

namespace BV::Social {

using namespace PresentParts;

// Builds a node straight into `place` for this one line, not through the library, and gives the
// line a callback that passes a record to the cell. Just one of m_award and m_gift is set, by
// `award`; the other is left as it was.
void BVPresentTemplates::contactsLineItem(BVVContactsMessage& line, const BVNodePtr& place, bool award)
{
    auto n = BVNode::make(award ? "AwardItem" : "GiftItem");
    Kit::fill(n);
    place->addChild(n);
    // The callbacks outlive this call inside the line. Held weakly, the node can go when `place`
    // lets go of it, and a record that comes later is dropped.
    std::weak_ptr<BVNode> w = n;
    if (award) {
        // The cell is given an icon place and an icon template but no labels, loader or delete
        // button, so in a chat line it has just the picture to show.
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
        // Ends the award case, so the gift cell below is not added to the same node.
        return;
    }
    auto c = n->addComponent<BVVUserGiftCell>();
    auto icon = n->addChild("Icon");
    Kit::fill(icon);
    // Points to the child and not to `n`, for the same reason as in the award case.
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
    // The layouts and the badge are registered before the templates below, which use them: the
    // gift statistics row looks the badge up by name and goes without it if it is not there.
    Views::BVScreenLayout::registerPlain();
    BVSocialTemplates::registerAll();       // the badge
    giftPanel();                            // the contacts view's gift panel
    achievesRow();                          // the achievements tab's rows
    awardAchieves();                        // the profiles' award tab
    giftPresent();                          // the profiles' gift tab
    photoCell();                            // the profiles' photo tab
    // The lists and their cells, for the profile tabs too.
    awardList();
    // The returned templates are dropped, as the calls are made to register them. Where a name is
    // already known, named() finds it and adds nothing, so the overlap between these calls does no
    // harm.
    awardCell();
    holderTemplate("UserAwardHolder", false, kCellHeight);
    giftList();
    giftCell();
    holderTemplate("UserGiftHolder", false, kCellHeight);
    presentView();
    presentCell();
    // The arguments have to match those in catalogue(), which asks for the same name.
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
        // Built by hand and not by placeScreen, because this screen has a strip with a bar under
        // it in place of a single view.
        auto n = screenNode(BVSUserPhoto::sceneName);
        auto s = n->addComponent<BVSUserPhoto>();
        auto strip = part(n, "Strip");
        // The bottom inset is the bar's own padding and height and one gap, so the strip ends just
        // above the bar.
        Kit::fill(strip, Style::padding, Style::padding + Style::buttonHeight + Style::gap, Style::padding,
                  Style::padding);
        // The album's own bar under the strip: previous, next, add and delete, as the album bar's
        // words; add and delete act on the own album only.
        auto bar = part(n, "AlbumButtons");
        Kit::bottomBand(bar, Style::buttonHeight, Style::padding, Style::padding);
        Kit::row(bar, Style::gap, 0.0f, false);
        // Each entry holds the node's name, the word sent when it is pressed, and the caption.
        for (auto [name, word, caption] : {std::tuple{"prevButton", "albumLeft", "<"}, std::tuple{"nextButton", "albumRight", ">"},
                                           std::tuple{"addButton", "albumAdd", "+"}, std::tuple{"delButton", "albumDel", "-"}}) {
            auto b = part(bar, name);
            // Each button is one and a half times as wide as high, so the four need 6 *
            // buttonHeight and three gaps.
            Kit::prefer(b, Style::buttonHeight * 1.5f, Style::buttonHeight);
            auto button = Kit::button(b, Kit::ButtonKind::Secondary);
            auto l = label(b, "Label", Style::textHeading, Style::text, Align::MiddleCenter);
            Kit::fill(l->node());
            l->setText(caption);
            // A string of its own for the handler to capture: `word` is a structured binding,
            // which C++17 does not let a lambda capture.
            const std::string said = word;
            // The press does not call the album. The screen sends the word as a navigation bar
            // event, so these buttons take the same path as the words of that bar.
            button->onClick.add(onView<BVSUserPhoto>(n, [said](BVSUserPhoto& screen) {
                screen.eventSend(Views::BVNavigatorBase::eventNavbar, Views::navigatorText(said), 0);
            }));
        }
        // The album view is on the screen's node while its strip is a child, and the screen keeps
        // a pointer to it in m_album.
        auto album = n->addComponent<BVVPhotoAlbum>();
        album->m_cellTemplate = photoCell();
        buildPhotoStrip(strip, *album);
        s->m_album = album;
        return n;
    });
    // Comes last, so that the four screens are in storage.scenes when the storage creates.
    storage.create();
}

} // namespace BV::Social
