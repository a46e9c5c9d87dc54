/*
 * Builds the node trees of a table seat in code and registers a builder for each under a string
 * name. The small parts (glow, scores, clocks, base) are separate templates. The seat itself holds
 * only empty place nodes and, beside each, the template meant for it, looked up in the current
 * library by the same name it was registered under. Each builder puts a component on its root node
 * and fills that component's fields with the nodes, images, labels and buttons it creates. My seat
 * shares the common base and adds a row of action buttons, so it is larger than the others.
 */
#include "game/views/BVVGameTemplateParts.h"
#include "game/views/BVVGameTemplates.h"

#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameUser.h"

#include "ui/media/frame/BVVFrameViews.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Game::GameTemplateParts {

namespace {

// ---- Seats

// The clock: a bar over a darker track, with "mm:ss" on it.
BVNodePtr timerTemplate(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto timer = n->addComponent<BVVGamePlaceTimer>();
    timer->m_back = child(n, "Back");
    Kit::fill(timer->m_back);
    Kit::backdrop(timer->m_back, Style::bar)->setRaycastTarget(false);
    // The bar is a child of the track, not its sibling, so it is laid out inside the track and
    // starts by filling it.
    timer->m_color = child(timer->m_back, "Color");
    Kit::fill(timer->m_color);
    Kit::backdrop(timer->m_color, Style::primary)->setRaycastTarget(false);
    auto l = child(n, "Label");
    Kit::fill(l);
    timer->m_label = Kit::label(l, Style::textSmall);
    return n;
}

BVNodePtr shineTemplate()
{
    auto n = BVNode::make("GameSeatShine");
    // Negative insets push the glow out past its place by half a gap on every side. The two
    // "Active" images are inset by half a gap again, which brings them back to the place's own
    // edges: -gap / 2 + gap / 2 = 0.
    Kit::fill(n, -Style::gap / 2.0f, -Style::gap / 2.0f, -Style::gap / 2.0f, -Style::gap / 2.0f);
    auto s = n->addComponent<BVVGamePlaceShine>();
    auto glow = [&](const char* name, float inset) {
        auto g = child(n, name);
        Kit::fill(g, inset, inset, inset, inset);
        auto image = Kit::image(g, Style::Sprite::cellSelected, Style::gold);
        image->setRaycastTarget(false);
        return image;
    };
    s->m_shine = glow("Shine", 0.0f);
    s->m_shineActive = glow("ShineActive", 0.0f);
    s->m_active = glow("Active", Style::gap / 2.0f);
    s->m_activeActive = glow("ActiveActive", Style::gap / 2.0f);
    // The lamp is the small mark at the seat's corner that stays in every sub-state.
    auto lamp = child(n, "Lamp");
    // The corner it hangs from is already half a gap outside the place, so an offset of one gap
    // puts the lamp half a gap inside it.
    Kit::place(lamp, {1.0f, 1.0f}, {Style::gap * 1.5f, Style::gap * 1.5f}, {-Style::gap, -Style::gap});
    s->m_lamp = Kit::image(lamp, Style::Sprite::badge, Style::gold);
    s->m_lamp->setRaycastTarget(false);
    auto sprite = [](const char* colour) {
        // The kit's selected-cell sprite in every colour: the glow's tint tells them apart.
        auto sp = std::make_shared<Platform::BVSprite>(*Kit::sprite(Style::Sprite::cellSelected));
        // The name is set on a copy, so the kit's own shared sprite keeps its name.
        sp->name = std::string("shine_") + colour;
        return Platform::BVSpritePtr(sp);
    };
    // One call per colour: the glow and the lamp get the same sprite object.
    s->ShineGreen = s->LampGreen = sprite("green");
    s->ShineRed = s->LampRed = sprite("red");
    s->ShineYellow = s->LampYellow = sprite("yellow");
    s->ShineBlue = s->LampBlue = sprite("blue");
    s->ShineWhite = s->LampWhite = sprite("white");
    return n;
}

BVNodePtr scoreTemplate()
{
    auto n = BVNode::make("GameSeatScore");
    Kit::fill(n);
    auto s = n->addComponent<BVVGamePlaceScore>();
    Kit::row(n, Style::gap / 2.0f, 0.0f, false);
    // Pointers to the component's numbered fields let one loop fill them: i = 0 makes "Score1" and
    // sets m_color1 and m_label1.
    std::shared_ptr<BVLabel>* labels[] = {&s->m_label1, &s->m_label2, &s->m_label3};
    Platform::BVNodePtr* boxes[] = {&s->m_color1, &s->m_color2, &s->m_color3};
    for (int i = 0; i < 3; ++i) {
        auto b = child(n, "Score" + std::to_string(i + 1));
        // Three boxes of this width and the two half gaps between them come to 3 * touchMin + gap,
        // the width seatTemplate gives the score place. Change them together.
        b->transform().setSizeDelta({Style::touchMin, linesHigh(Style::textSmall, 1)});
        Kit::backdrop(b, Style::bar)->setRaycastTarget(false);
        *boxes[i] = b;
        *labels[i] = Kit::label(b, Style::textSmall);
        // The scores show while a game runs (the seat shows them at its begin).
        b->setActive(false);
    }
    return n;
}

// The base: the badge (avatar in its frame, nick), the join button and the empty seat's mark.
template <class Base>
BVNodePtr baseTemplate(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto base = n->addComponent<Base>();
    Kit::image(n, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    auto userNode = child(n, "User");
    Kit::fill(userNode);
    auto user = userNode->addComponent<BVVGameUser>();
    base->m_user = user;
    // The frame is held by the base while the avatar image and its button, on the same node, are
    // held by the user component.
    base->m_avatarFrame = child(userNode, "AvatarFrame");
    Kit::place(base->m_avatarFrame, {0.5f, 1.0f}, {kAvatar, kAvatar}, {0.0f, -Style::gap});
    user->m_avatar = Kit::image(base->m_avatarFrame, Style::Sprite::avatar);
    user->m_avatarButton = Kit::button(base->m_avatarFrame, Kit::ButtonKind::Flat);
    onPress<BVVGameUser>(user->m_avatarButton, userNode, &BVVGameUser::onUserInfo);
    auto nick = child(userNode, "Nick");
    auto join = child(n, "Join");
    // My base is stretched to kMyWidth, so its nick and join button get fixed widths taken from
    // kSeatWidth, centred at the top. The avatar ends at gap + kAvatar below the top, and the nick
    // starts half a gap under that.
    if constexpr (std::is_same_v<Base, BVVGamePlaceBaseMy>) {
        Kit::place(nick, {0.5f, 1.0f}, {kSeatWidth - 2.0f * Style::gap, linesHigh(Style::textBody, 1)},
                   {0.0f, -(kAvatar + Style::gap * 1.5f)});
        Kit::place(join, {0.5f, 1.0f}, {kSeatWidth - 2.0f * Style::padding, Style::buttonHeight},
                   {0.0f, -Style::gap * 2.0f});
    } else {
        // Another seat's nick and join button take its badge's width, which a narrow table narrows.
        Kit::topBand(nick, linesHigh(Style::textBody, 1), kAvatar + Style::gap * 1.5f, Style::gap);
        Kit::topBand(join, Style::buttonHeight, Style::gap * 2.0f, Style::padding);
    }
    user->m_nick = Kit::label(nick, Style::textBody);
    // Needs the label made just above: with a null label the call returns without attaching
    // anything.
    BVVGameTemplates::keepNickReadable(user->m_nick);
    textButton(join, Kit::ButtonKind::Primary, &base->m_joinButton)->setText("+");
    // Same anchor, size and offset as the avatar's frame, so the mark stands exactly where an
    // avatar would.
    base->m_joinNoButton = child(n, "JoinNo");
    Kit::place(base->m_joinNoButton, {0.5f, 1.0f}, {kAvatar, kAvatar}, {0.0f, -Style::gap});
    Kit::image(base->m_joinNoButton, Style::Sprite::iconUser, Style::textMuted)->setRaycastTarget(false);
    return n;
}

BVNodePtr baseMyTemplate()
{
    auto n = baseTemplate<BVVGamePlaceBaseMy>("GameSeatBaseMy");
    auto base = n->component<BVVGamePlaceBaseMy>();
    auto back = child(n, "Back");
    Kit::place(back, {0.5f, 0.0f}, {kMyWidth, Style::buttonHeight + Style::gap}, {0.0f, 0.0f});
    base->m_buttonBack = Kit::backdrop(back, Style::bar);
    base->m_buttonBack->setRaycastTarget(false);
    auto row = child(n, "Buttons");
    // The backdrop is one gap higher than the buttons, and the row is raised by half a gap, so the
    // bar shows evenly above and below them.
    Kit::place(row, {0.5f, 0.0f}, {kMyWidth - 2.0f * Style::padding, Style::buttonHeight}, {0.0f, Style::gap / 2.0f});
    Kit::row(row, Style::gap, 0.0f, false);
    // Pointers to members let the table say which fields of the component each button fills.
    struct B {
        const char* name;
        std::shared_ptr<BVButton> BVVGamePlaceBaseMy::*button;
        std::shared_ptr<BVLabel> BVVGamePlaceBaseMy::*label;
        Kit::ButtonKind kind;
    };
    const B buttons[] = {
        {"Empty", &BVVGamePlaceBaseMy::m_buttonEmpty, &BVVGamePlaceBaseMy::m_buttonEmptyLabel, Kit::ButtonKind::Danger},
        {"White", &BVVGamePlaceBaseMy::m_buttonWhite, &BVVGamePlaceBaseMy::m_buttonWhiteLabel,
         Kit::ButtonKind::Secondary},
        {"Red", &BVVGamePlaceBaseMy::m_buttonRed, &BVVGamePlaceBaseMy::m_buttonRedLabel, Kit::ButtonKind::Danger},
        {"Yellow", &BVVGamePlaceBaseMy::m_buttonYellow, &BVVGamePlaceBaseMy::m_buttonYellowLabel,
         Kit::ButtonKind::Secondary},
        {"Green", &BVVGamePlaceBaseMy::m_buttonGreen, &BVVGamePlaceBaseMy::m_buttonGreenLabel,
         Kit::ButtonKind::Primary},
    };
    for (const auto& b : buttons) {
        auto bn = child(row, b.name);
        // textButton writes the button through its last argument and returns the label, so one
        // call fills both fields.
        bn->transform().setSizeDelta({Style::buttonHeight, Style::buttonHeight});
        (*base).*(b.label) = textButton(bn, b.kind, &((*base).*(b.button)));
        // The game sets the coloured buttons' captions and shows them when it needs them.
        if (b.button != &BVVGamePlaceBaseMy::m_buttonEmpty)
            bn->setActive(false);
    }
    // Has to come after the loop, which creates this label.
    base->m_buttonEmptyLabel->setText("×");
    return n;
}

template <class Seat>
BVNodePtr seatTemplate(const std::string& name, bool mine,
                       const std::function<std::shared_ptr<Seat>(const BVNodePtr&)>& make = nullptr)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = BVNode::make(name);
    Kit::fill(n);
    // A caller may pass `make` to put its own component on the node; without it a plain Seat is
    // added.
    auto seat = make ? make(n) : n->addComponent<Seat>();
    seat->mainViewCanvasGroup = n->addComponent<Platform::BVCanvasGroup>();
    auto badge = child(n, "Badge");
    // Another seat's badge as wide as its place in the layout (narrower on a narrow table).
    if (mine)
        Kit::place(badge, {0.5f, 1.0f}, {kSeatWidth, kSeatHeight});
    else
        Kit::topBand(badge, kSeatHeight);
    seat->placeShinePlace = child(badge, "ShinePlace");
    Kit::fill(seat->placeShinePlace);
    seat->placeBasePlace = child(badge, "BasePlace");
    Kit::fill(seat->placeBasePlace);
    auto clocks = child(badge, "Clocks");
    // On my seat the clocks stand above the line of action buttons.
    const float lift = mine ? Style::buttonHeight + Style::gap * 2.0f : Style::gap;
    Kit::bottomBand(clocks, kClockHeight, lift, Style::gap);
    // The turn clock on the left half, the game clock on the right.
    auto half = [](const BVNodePtr& n, float from, float to) {
        // Each half gives up half a gap of width and shifts a quarter gap outwards, so its outer
        // edge stays put and one whole gap opens in the middle. With a band 100 wide and a gap of
        // 8, the clocks cover 0 to 46 and 54 to 100.
        auto& t = n->transform();
        t.setAnchors({from, 0.0f}, {to, 1.0f});
        t.setSizeDelta({-Style::gap / 2.0f, 0.0f});
        t.setAnchoredPosition({from == 0.0f ? -Style::gap / 4.0f : Style::gap / 4.0f, 0.0f});
    };
    seat->placeTimerTurnPlace = child(clocks, "Turn");
    half(seat->placeTimerTurnPlace, 0.0f, 0.5f);
    seat->placeTimerGamePlace = child(clocks, "Game");
    half(seat->placeTimerGamePlace, 0.5f, 1.0f);
    // Takes the whole band, so it overlaps both halves.
    seat->placeTimerSinglePlace = child(clocks, "Single");
    Kit::fill(seat->placeTimerSinglePlace);
    seat->placeScorePlace = child(badge, "Score");
    Kit::place(seat->placeScorePlace, {0.5f, 0.0f}, {3.0f * Style::touchMin + Style::gap, linesHigh(Style::textSmall, 1)},
               {0.0f, lift + kClockHeight + Style::gap / 2.0f});
    seat->placeShineTemplate = lib.get("GameSeatShine");
    seat->placeBaseTemplate = lib.get(mine ? "GameSeatBaseMy" : "GameSeatBase");
    seat->placeTimerTurnTemplate = lib.get("GameSeatTimerTurn");
    seat->placeTimerGameTemplate = lib.get("GameSeatTimerGame");
    seat->placeTimerSingleTemplate = lib.get("GameSeatTimerSingle");
    seat->placeScoreTemplate = lib.get("GameSeatScore");
    // Replaces the size given when the badge was placed; its anchor stays at the top middle. The
    // places stretched over the badge grow with it.
    if (mine) {
        // My seat's buttons go below the badge; the base fills the whole seat.
        badge->transform().setSizeDelta({kMyWidth, kMyHeight});
    }
    return n;
}

} // namespace

// The parts first: the seats take them from the library when they are built.
void addSeatTemplates(Platform::BVTemplateLibrary& lib)
{
    lib.add("GameSeatShine", shineTemplate);
    lib.add("GameSeatScore", scoreTemplate);
    lib.add("GameSeatTimerTurn", [] { return timerTemplate("GameSeatTimerTurn"); });
    lib.add("GameSeatTimerGame", [] { return timerTemplate("GameSeatTimerGame"); });
    lib.add("GameSeatTimerSingle", [] { return timerTemplate("GameSeatTimerSingle"); });
    lib.add("GameSeatBase", [] { return baseTemplate<BVVGamePlaceBase>("GameSeatBase"); });
    lib.add("GameSeatBaseMy", baseMyTemplate);
    lib.add("GameSeat_MY", [] { return seatTemplate<BVVGamePlaceMy>("GameSeat_MY", true); });
    // These keys and "MY" must cover everything seatKeys can return, as buildSeat appends such a
    // key to "GameSeat_". "DC" is the bottom position when the viewer is not a player.
    for (const char* key : {"DC", "DL", "DR", "L", "R", "UL", "UC", "UR"}) {
        std::string name = std::string("GameSeat_") + key;
        // The name is captured by value because the builder outlives this pass of the loop.
        lib.add(name, [name] { return seatTemplate<BVVGamePlace>(name, false); });
    }
}

} // namespace BV::Game::GameTemplateParts
