// What the window hands to the scene: mouse events as touches, keys, typing. Events are
// synthesised into SDL's queue at window pixels and reach the scene through the window's pump.

#include "tests/window/BVWindowFixture.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"

#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/BVTempDir.h"

#include <cmath>
#include <map>

namespace BV::Test {
namespace {

class WindowInput : public WindowFixture {
protected:
    // A button with a picture to take the touch, counting its clicks.
    Platform::BVNodePtr button(const std::string& name, float x, float y, int& clicks)
    {
        auto n = place(name, x, y, 120.0f, 60.0f);
        n->addComponent<Platform::BVImageGraphic>();
        n->addComponent<Platform::BVButton>()->onClick.add([&clicks] { ++clicks; });
        return n;
    }

    // The window pixel at the middle of a node as the probe reports it.
    SDL_Point middleOf(const std::string& path)
    {
        auto r = m_probe.read(path).rect;
        auto p = m_window->toPixels({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }

    void mouse(Uint32 type, SDL_Point p)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = m_window->windowId();
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = m_window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void click(SDL_Point p)
    {
        mouse(SDL_MOUSEBUTTONDOWN, p);
        mouse(SDL_MOUSEBUTTONUP, p);
    }

    void key(SDL_Keycode sym, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = m_window->windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = m_window->windowId();
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    Platform::BVWindow::Requests frame()
    {
        auto r = m_window->pump();
        m_scene.frame();
        m_window->draw();
        return r;
    }
};

TEST_F(WindowInput, AClickInsideAButtonsRectanglePressesThatButton)
{
    int ok = 0, other = 0;
    button("Ok", 40.0f, 100.0f, ok);
    button("Other", 240.0f, 100.0f, other);
    frame();
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(other, 0);
    // Outside every button nothing is pressed.
    click({200, 20});
    frame();
    EXPECT_EQ(ok + other, 1);
}

TEST_F(WindowInput, ASheetAboveTheButtonTakesTheClick)
{
    int ok = 0;
    button("Ok", 40.0f, 100.0f, ok);
    auto blocker = place("Block", 0.0f, 0.0f, 400.0f, 800.0f);
    blocker->addComponent<Platform::BVImageGraphic>()->setColor({0, 0, 0, 0.01f});
    frame();
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 0);
    blocker->setActive(false);
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 1);
}

// A small screen laid out as the templates do it, in a window of two pixels a unit: a safe
// area inset from the top, a bar anchored to its top with a button, a caption over the
// button's edge, a scrolled list clipped by its viewport, a sheet with a button of its own.
// Each click lands at a point given in units of the laid-out screen, pushed at the window's
// pixels for it.
TEST_F(WindowInput, ClicksPressWhatIsDrawnWhereTheyLand)
{
    m_scene.setSize(200.0f, 400.0f); // the window stays 400 x 800 pixels
    auto safe = m_scene.root()->addChild("Safe");
    safe->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    safe->transform().setOffsetMin({0.0f, 0.0f});
    safe->transform().setOffsetMax({0.0f, -40.0f}); // 40 units of cutout at the top
    std::map<std::string, int> clicks;
    auto counted = [&](const Platform::BVNodePtr& n) {
        n->addComponent<Platform::BVButton>()->onClick.add([&clicks, name = n->name()] { ++clicks[name]; });
    };
    auto bar = safe->addChild("Bar");
    bar->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->transform().setPivot({0.5f, 1.0f});
    bar->transform().setSizeDelta({0.0f, 60.0f});
    bar->addComponent<Platform::BVImageGraphic>();
    auto back = bar->addChild("Back");
    back->transform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    back->transform().setPivot({0.0f, 0.5f});
    back->transform().setAnchoredPosition({10.0f, 0.0f});
    back->transform().setSizeDelta({50.0f, 44.0f});
    back->addComponent<Platform::BVImageGraphic>();
    counted(back);
    // A caption that reaches over the back button's right half, and an empty label over its left.
    auto caption = bar->addChild("Caption");
    caption->transform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    caption->transform().setPivot({0.0f, 0.5f});
    caption->transform().setAnchoredPosition({40.0f, 0.0f});
    caption->transform().setSizeDelta({150.0f, 44.0f});
    caption->addComponent<Platform::BVLabel>("Lobby");
    auto empty = bar->addChild("Empty");
    empty->transform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    empty->transform().setPivot({0.0f, 0.5f});
    empty->transform().setAnchoredPosition({0.0f, 0.0f});
    empty->transform().setSizeDelta({40.0f, 44.0f});
    empty->addComponent<Platform::BVLabel>("");
    // A list of ten 50-unit rows in a 200-unit viewport, scrolled down by 75 units.
    auto view = safe->addChild("List");
    view->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    view->transform().setPivot({0.5f, 0.0f});
    view->transform().setAnchoredPosition({0.0f, 50.0f});
    view->transform().setSizeDelta({0.0f, 200.0f});
    view->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
    view->addComponent<Platform::BVRectMask>();
    auto content = view->addChild("Content");
    content->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->transform().setPivot({0.5f, 1.0f});
    content->transform().setSizeDelta({0.0f, 500.0f});
    content->transform().setAnchoredPosition({0.0f, 75.0f});
    for (int i = 0; i < 10; ++i) {
        auto row = content->addChild("Row" + std::to_string(i));
        row->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        row->transform().setPivot({0.5f, 1.0f});
        row->transform().setAnchoredPosition({0.0f, -50.0f * static_cast<float>(i)});
        row->transform().setSizeDelta({-20.0f, 46.0f});
        row->addComponent<Platform::BVImageGraphic>();
        counted(row);
        auto bet = row->addChild("Bet"); // fills the row
        bet->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        bet->transform().setSizeDelta({0.0f, 0.0f});
        bet->addComponent<Platform::BVLabel>("5000");
    }
    frame();

    struct Case {
        const char* what;
        Platform::BVVector2 at; // units of the laid-out screen (y up)
        const char* pressed;    // nullptr: nothing
    };
    // The bar: 300..360 (the safe area ends at 360); the list's viewport: 50..250, its rows
    // from 250 + 75 down in steps of 50, so row 1 spans 229..275 and row 2 179..225.
    for (const auto& c : std::initializer_list<Case>{
             {"the back button's middle", {35.0f, 330.0f}, "Back"},
             {"the caption over the back button's right half", {55.0f, 330.0f}, "Back"},
             {"the empty label over its left", {15.0f, 330.0f}, "Back"},
             {"the bar beside the button", {120.0f, 330.0f}, nullptr},
             {"above the bar, outside the safe area", {35.0f, 380.0f}, nullptr},
             {"row 2's middle after the scroll", {100.0f, 202.0f}, "Row2"},
             {"row 2's bet text", {20.0f, 202.0f}, "Row2"},
             {"between rows 2 and 3", {100.0f, 177.0f}, nullptr},
             {"row 1 where the viewport shows it", {100.0f, 240.0f}, "Row1"},
             {"row 1 where the viewport clips it", {100.0f, 265.0f}, nullptr},
             {"row 0, scrolled out of sight", {100.0f, 290.0f}, nullptr},
             {"the list's margin beside a row", {5.0f, 202.0f}, nullptr},
             {"below the list", {100.0f, 25.0f}, nullptr},
         }) {
        clicks.clear();
        auto px = m_window->toPixels(c.at);
        click({static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y))});
        frame();
        if (c.pressed) {
            EXPECT_EQ(clicks[c.pressed], 1) << c.what;
            EXPECT_EQ(clicks.size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(clicks.empty()) << c.what << ": pressed " << (clicks.empty() ? "" : clicks.begin()->first);
        }
    }
    // A sheet over the list takes the clicks there, its own button included.
    auto sheet = safe->addChild("Sheet");
    sheet->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    sheet->transform().setPivot({0.5f, 0.0f});
    sheet->transform().setSizeDelta({0.0f, 260.0f});
    sheet->addComponent<Platform::BVImageGraphic>();
    auto ok = sheet->addChild("Ok");
    ok->transform().setSizeDelta({80.0f, 44.0f});
    ok->addComponent<Platform::BVImageGraphic>();
    counted(ok);
    frame();
    clicks.clear();
    auto at = [&](Platform::BVVector2 p) {
        auto px = m_window->toPixels(p);
        return SDL_Point{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y))};
    };
    click(at({100.0f, 202.0f}));
    frame();
    EXPECT_TRUE(clicks.empty()) << "the sheet covers row 2";
    click(at({100.0f, 130.0f})); // the sheet's middle, where its button is
    frame();
    EXPECT_EQ(clicks["Ok"], 1);
}

TEST_F(WindowInput, ARightButtonNeitherPressesNorEndsALeftPress)
{
    int ok = 0;
    button("Ok", 40.0f, 100.0f, ok);
    frame();
    auto p = middleOf("Ok");
    // The display's own pointer stands where the press is, so a motion it reports between the
    // pushed events is no drag away from the button.
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(m_window->windowId()), p.x, p.y);
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, p);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.windowID = m_window->windowId();
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = p.x;
    e.button.y = p.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    frame();
    EXPECT_EQ(ok, 0);
    mouse(SDL_MOUSEBUTTONUP, p);
    frame();
    EXPECT_EQ(ok, 1) << "the left button's own release clicks";
}

TEST_F(WindowInput, APressThatDragsAwayIsNoClick)
{
    int ok = 0;
    button("Ok", 40.0f, 100.0f, ok);
    frame();
    auto p = middleOf("Ok");
    mouse(SDL_MOUSEBUTTONDOWN, p);
    mouse(SDL_MOUSEMOTION, {p.x + 50, p.y});
    mouse(SDL_MOUSEBUTTONUP, {p.x + 50, p.y});
    frame();
    EXPECT_EQ(ok, 0);
}

TEST_F(WindowInput, DragAndWheelScrollAList)
{
    // A viewport of 400 x 400 over a list four times as tall, its top at the viewport's top.
    auto view = place("List", 0.0f, 200.0f, 400.0f, 400.0f);
    view->addComponent<Platform::BVImageGraphic>();
    auto content = view->addChild("Content");
    content->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->transform().setPivot({0.5f, 1.0f});
    content->transform().setSizeDelta({0.0f, 1600.0f});
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    frame();
    float top = content->transform().anchoredPosition().y;

    // The finger pushes the list up by 100 pixels.
    auto p = middleOf("List");
    mouse(SDL_MOUSEBUTTONDOWN, p);
    for (int i = 1; i <= 4; ++i)
        mouse(SDL_MOUSEMOTION, {p.x, p.y - 25 * i});
    mouse(SDL_MOUSEBUTTONUP, {p.x, p.y - 100});
    frame();
    float dragged = content->transform().anchoredPosition().y;
    EXPECT_NEAR(dragged - top, 100.0f, 1.0f);

    // A wheel turned towards the user shows what is further down: the list moves up again.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = m_window->windowId();
    e.wheel.y = -1;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = p.x;
    e.wheel.mouseY = p.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    frame();
    EXPECT_GT(content->transform().anchoredPosition().y, dragged);
}

TEST_F(WindowInput, TypingGoesIntoTheFocusedFieldAndEnterEndsTheEdit)
{
    auto n = place("Name", 40.0f, 300.0f, 300.0f, 50.0f);
    n->addComponent<Platform::BVImageGraphic>();
    auto field = n->addComponent<Platform::BVInputField>();
    field->characterLimit = 4;
    int ended = 0;
    std::string endedWith;
    field->onEndEdit.add([&](const std::string& t) {
        ++ended;
        endedWith = t;
    });
    frame();
    text("lost"); // no field has the focus yet
    frame();
    EXPECT_EQ(field->text(), "");
    click(middleOf("Name"));
    text("Жу");
    text("k");
    key(SDLK_BACKSPACE, true);
    text("рав");
    frame();
    EXPECT_EQ(field->text(), "Жура") << "within the limit of four characters";
    EXPECT_EQ(ended, 0) << "the edit stays open while typing";
    key(SDLK_RETURN, true);
    frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedWith, "Жура");
    EXPECT_EQ(m_scene.input().selected(), nullptr);
}

TEST_F(WindowInput, EscapeIsTheBackKeyAndF9AsksForPause)
{
    key(SDLK_ESCAPE, true);
    auto r = frame();
    EXPECT_TRUE(m_scene.input().getKeyDown(Platform::BVKey::Escape));
    EXPECT_FALSE(r.togglePause);
    key(SDLK_ESCAPE, false);
    key(SDLK_F9, true);
    r = frame();
    EXPECT_TRUE(m_scene.input().getKeyUp(Platform::BVKey::Escape));
    EXPECT_TRUE(r.togglePause);
}

TEST_F(WindowInput, TabMovesTheFocusToTheNextFieldAndThePasswordShowsMasked)
{
    auto login = place("login", 40.0f, 500.0f, 300.0f, 50.0f);
    login->addComponent<Platform::BVImageGraphic>();
    auto l = login->addComponent<Platform::BVInputField>();
    auto password = place("password", 40.0f, 400.0f, 300.0f, 50.0f);
    password->addComponent<Platform::BVImageGraphic>();
    auto p = password->addComponent<Platform::BVInputField>();
    p->password = true;
    int loginEnded = 0;
    l->onEndEdit.add([&](const std::string&) { ++loginEnded; });
    frame();
    // The first Tab brings the keyboard to the first field; the screen does not hear it.
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    frame();
    EXPECT_EQ(m_scene.input().selected(), login);
    EXPECT_FALSE(m_scene.input().getKeyDown(9));
    text("bob");
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    text("pw");
    frame();
    EXPECT_EQ(l->text(), "bob");
    EXPECT_EQ(p->text(), "pw");
    EXPECT_EQ(loginEnded, 1) << "leaving a field ends its edit";
    EXPECT_EQ(m_scene.input().selected(), password);
    EXPECT_EQ(m_probe.read("password").text, "\u2022\u2022");
    EXPECT_TRUE(m_scene.input().getKeyUp(9)) << "the scene hears Tab too";
    key(SDLK_TAB, true);
    frame();
    EXPECT_EQ(m_scene.input().selected(), login) << "from the last field back to the first";
}

TEST_F(WindowInput, PausedShowsOverTheFrameUntilResumed)
{
    auto n = place("Sheet", 0.0f, 0.0f, 400.0f, 800.0f);
    n->addComponent<Platform::BVImageGraphic>()->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    frame();
    BVTempDir dir;
    auto bright = [&](const char* file) {
        EXPECT_TRUE(m_window->draw(dir.path() / file));
        SDL_Surface* s = IMG_Load((dir.path() / file).c_str());
        EXPECT_TRUE(s);
        if (!s)
            return 0.0;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        double sum = 0;
        auto* px = static_cast<const Uint32*>(rgb->pixels);
        for (int i = 0; i < rgb->w * rgb->h; i += 97)
            sum += (px[i] >> 8) & 0xFF;
        double mean = sum / (rgb->w * rgb->h / 97);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
        return mean;
    };
    double before = bright("running.png");
    m_window->setPaused(true);
    double paused = bright("paused.png");
    m_window->setPaused(false);
    double after = bright("resumed.png");
    EXPECT_LT(paused, before * 0.6) << "the paused frame is dimmed";
    EXPECT_NEAR(after, before, 1.0);
}

// The support chord (Insert, right Control, End, F12), letters and modifiers reach the scene;
// letters typed into a field stay the field's.
TEST_F(WindowInput, TheSceneHearsLettersModifiersAndTheSupportChordKeys)
{
    using Platform::BVKey;
    for (SDL_Keycode k : {SDLK_INSERT, SDLK_RCTRL, SDLK_END, SDLK_F12, SDLK_LSHIFT, SDLK_p})
        key(k, true);
    frame();
    auto& in = m_scene.input();
    for (BVKey k : {BVKey::Insert, BVKey::RightControl, BVKey::End, BVKey::F12, BVKey::LeftShift})
        EXPECT_TRUE(in.getKey(k)) << static_cast<int>(k);
    EXPECT_TRUE(in.getKeyDown('p'));
    for (SDL_Keycode k : {SDLK_INSERT, SDLK_RCTRL, SDLK_END, SDLK_F12, SDLK_LSHIFT, SDLK_p})
        key(k, false);
    frame();
    EXPECT_FALSE(in.getKey(BVKey::F12));
    EXPECT_TRUE(in.getKeyUp('p'));

    auto field = place("Field", 0, 0, 200.0f, 60.0f);
    field->addComponent<Platform::BVImageGraphic>();
    field->addComponent<Platform::BVInputField>();
    frame();
    click(middleOf("Field"));
    frame();
    key(SDLK_q, true);
    text("q");
    frame();
    EXPECT_FALSE(in.getKeyDown('q'));
    EXPECT_EQ(field->component<Platform::BVInputField>()->text(), "q");
    key(SDLK_q, false);
    frame();
}

TEST(WindowSize, TheDeviceFitsTheDesktopInItsOwnShapeNeverLarger)
{
    struct Case {
        int32_t w, h, deskW, deskH, wantW, wantH;
    };
    for (auto c : std::initializer_list<Case>{{1080, 2340, 1920, 1050, 436, 945},
                                              {2340, 1080, 1920, 1050, 1728, 798},
                                              {400, 800, 1280, 1024, 400, 800},
                                              {2560, 1600, 3840, 2100, 2560, 1600}}) {
        auto [w, h] = Platform::BVWindow::fitted(c.w, c.h, c.deskW, c.deskH);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h << " on " << c.deskW << "x" << c.deskH;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h << " on " << c.deskW << "x" << c.deskH;
    }
}

// A window narrower than any screen the layouts are made for shows the narrowest such screen of
// its own shape, drawn smaller; a wide enough one is its own screen.
TEST(WindowSize, AWindowUnderTheNarrowestScreenShowsThatScreenScaledDown)
{
    using Kind = Platform::BVDeviceKind;
    struct Case {
        int32_t w, h;
        Kind kind;
        int32_t wantW, wantH;
    };
    for (auto c : std::initializer_list<Case>{
             {286, 620, Kind::Phone, 420, 910},    // a phone held upright on a 689-px desktop
             {620, 286, Kind::Phone, 910, 420},    // the same window held sideways
             {425, 921, Kind::Phone, 425, 921},    // on a 1024-px desktop: its own pixels
             {1152, 532, Kind::Phone, 1152, 532},  // a phone held sideways
             {388, 620, Kind::Tablet, 560, 895},   // a tablet held upright on a 689-px desktop
             {576, 922, Kind::Tablet, 576, 922},   // the same on a 1024-px desktop
             {0, 0, Kind::Phone, 420, 420}}) {     // a window being made: never a zero screen
        auto [w, h] = Platform::BVWindow::screenFor(c.w, c.h, c.kind);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
}

TEST_F(WindowInput, AResizedWindowIsReportedWithItsNewPixels)
{
    SDL_SetWindowSize(SDL_GetWindowFromID(m_window->windowId()), 300, 600);
    bool resized = false;
    for (int i = 0; i < 200 && !resized; ++i)
        resized = frame().resized;
    ASSERT_TRUE(resized);
    EXPECT_EQ(m_window->pixelWidth(), 300);
    EXPECT_EQ(m_window->pixelHeight(), 600);
}

TEST_F(WindowInput, ClosingTheWindowIsAskedOnce)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = m_window->windowId();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(frame().close);
    EXPECT_FALSE(frame().close);
}

} // namespace
} // namespace BV::Test
