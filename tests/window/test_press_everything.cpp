// Every control a person can press does something: the lobby and its screens, rooms, create-table
// and quick-play screens and game tables (seated and watching) in the window, in two device
// profiles, each control pressed by the mouse on the screen as it opens (walked to afresh after a
// press that changed it), against the local game service. What each does is kept in the table below; a control after which
// nothing follows (no request, no screen or modal, no visible change) fails by its name unless
// it is drawn disabled.

#include "platform/device/BVDesktopMedia.h"
#include "platform/image/BVImageCodec.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowPressRun.h"

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// What a press of each control is followed by: "request" (the client sent one), "screen", "modal"
// (one opened or closed), "address" (handed to the system's browser), "change" (a visible change),
// "disabled" or "selected" (drawn so: the tab or cell shown now); several joined by '|' where any
// of them will do. A row marked `must` has to be found on its stop, in every profile.
const Expected kTable[] = {
    {"lobby", "GridLayOutGroup/cards", "screen"},
    {"lobby", "GridLayOutGroup/bank", "screen"},
    {"lobby", "GridLayOutGroup/settings", "screen"},
    {"lobby", "GridLayOutGroup/other", "screen"},
    {"lobby", "NewsPlace/BVVNews/NewsViewport/NewsPlace/BVVNewsCell", "modal"},
    {"lobby", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"lobby", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"lobby", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"lobby", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"lobby", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "screen"},
    {"lobby", "bar/toolbarPlace/BVVToolBarLobby/profileButton", "screen"},
    {"lobby", "bar/toolbarPlace/BVVToolBarLobby/bankButton", "screen"},
    {"lobby", "bar/toolbarPlace/BVVToolBarLobby/bankButton2", "screen"},
    {"news", "SafeArea/Panel/Buttons/Row/Ok", "modal"},

    {"communication", "Place/chatTab/BVVChat/InputRow/SmileButton", "change"},
    {"communication", "Place/chatTab/BVVChat/Users/Content/ChatUserHolder/ChatUserCell/UserView/touchButton", "screen"},
    {"communication", "Place/chatTab/BVVChat/History/Content/ChatLineOther/User/touchButton", "change|screen"},
    {"communication", "Place/chatTab/BVVChat/History/Content/ChatLineOther/Text", "change"},
    // Nothing typed, nothing to send.
    {"communication", "Place/chatTab/BVVChat/InputRow/SendButton", "disabled", true},
    {"communication", "Place/Tabs/chatTabButton", "selected"},
    {"communication", "Place/Tabs/contactTabButton", "change"},
    {"communication", "Place/Tabs/findTabButton", "change"},
    {"communication", "Place/Tabs/reportTabButton", "change"},
    {"communication", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"communication", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"communication", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"communication", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    // On the chat tab it brings the private messages.
    {"communication", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "change", true},
    {"communication: contacts", "Place/contactTab/BVVContacts/Users/Content/ContactsUserHolder/ContactsUserCell/UserView/touchButton", "request|change"},
    {"communication: contacts", "Place/contactTab/BVVContacts/InputRow/SmileButton", "disabled"},
    {"communication: contacts", "Place/contactTab/BVVContacts/InputRow/SendButton", "disabled", true},
    {"communication: contacts", "Place/contactTab/BVVContacts/InputRow/GiftButton", "disabled"},
    {"communication: contacts", "Place/Tabs/chatTabButton", "change"},
    {"communication: contacts", "Place/Tabs/contactTabButton", "selected"},
    {"communication: contacts", "Place/Tabs/findTabButton", "change"},
    {"communication: contacts", "Place/Tabs/reportTabButton", "change"},
    // "Find players": the search view in its tab, and its search sent.
    {"communication: find players", "Place/findTab/BVVUserFind/FindButton", "request", true},
    {"communication: find players", "Place/findTab/BVVUserFind/GenderField", "modal", true},
    {"communication: find players", "Place/findTab/BVVUserFind/CountryField", "modal"},
    {"communication: find players", "Place/findTab/BVVUserFind/LocCountryField", "modal"},
    {"communication: find players", "Place/findTab/BVVUserFind/OnlineRow/online/Slider", "change"},
    {"communication: find players", "Place/Tabs/chatTabButton", "change"},
    {"communication: find players", "Place/Tabs/contactTabButton", "change"},
    {"communication: find players", "Place/Tabs/findTabButton", "selected"},
    {"communication: find players", "Place/Tabs/reportTabButton", "change"},
    {"communication: find players", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"communication: find players", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"communication: find players", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"communication: find players", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"communication: find players", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "change"},
    {"communication: report", "Place/reportTab/BVVBugReport/Form/m_before/m_send", "disabled"},
    {"communication: report", "Place/Tabs/chatTabButton", "change"},
    {"communication: report", "Place/Tabs/contactTabButton", "change"},
    {"communication: report", "Place/Tabs/findTabButton", "change"},
    {"communication: report", "Place/Tabs/reportTabButton", "selected"},

    {"tops", "Body/Tabs/topButton", "selected"},
    {"tops", "Body/Tabs/top2Button", "request"},
    {"tops", "Body/Tabs/absoluteButton", "request"},
    {"tops", "Body/Tabs/progressButton", "change"},
    {"tops", "Body/topList/m_topScroll/Content/BVVTopCellHolder/TopCell/button", "change"},
    // A row of the tops opens that user's profile.
    {"tops", "Body/topTab/m_topView/TopUsers/Content/BVVTopUserCellHolder/TopRow/UserBadge/touchButton", "screen", true},
    {"tops", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"tops", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"tops", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"tops", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"tops", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "screen"},
    {"tops: win", "Body/Tabs/topButton", "change"},
    {"tops: win", "Body/Tabs/top2Button", "selected"},
    {"tops: win", "Body/Tabs/absoluteButton", "request"},
    {"tops: win", "Body/Tabs/progressButton", "change"},
    {"tops: win", "Body/top2List/m_topScroll/Content/BVVTopCellHolder/TopCell/button", "change"},
    {"tops: win", "Body/top2Tab/m_top2View/TopUsers/Content/BVVTopUserCellHolder/TopRow/UserBadge/touchButton", "screen", true},

    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/AvatarButtons/builderButton", "request|address"},
    // The desktop camera's window; the gallery's picture uploaded; the photograph turned and uploaded.
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/AvatarButtons/takeButton", "modal"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/AvatarButtons/albumButton", "request"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/AvatarButtons/rotateButton", "request"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Choices/genderButton", "request"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Choices/languageDropdown", "request"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Choices/countryDropdown", "request"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Counters/giftButton", "screen"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Counters/awardButton", "screen"},
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/deleteButton", "modal"},
    // The camera's window: its picture taken (then again and accept are shown), or closed.
    {"profile: camera", "Frame/Buttons/Take", "change", true},
    {"profile: camera", "Frame/Buttons/Close", "modal", true},
    // The switch turns the client's sound off (and on again), its mark showing which.
    {"profile", "Main/profileTab/profilePlace/MiniProfile/profileTab/Viewport/Page/Choices/soundButton", "sound", true},
    {"profile", "RightPanel/Tabs/chatOption", "selected"},
    {"profile", "RightPanel/Tabs/contactOption", "change"},
    {"profile", "RightPanel/chatPage/BVVChat/InputRow/SmileButton", "change"},
    {"profile", "RightPanel/chatPage/BVVChat/InputRow/SendButton", "disabled"},
    {"profile", "Main/Tabs/profileTabButton", "selected"},
    {"profile", "Main/Tabs/giftTabButton", "change"},
    {"profile", "Main/Tabs/awardTabButton", "change"},
    {"profile", "Main/Tabs/photoTabButton", "change"},
    {"profile", "Main/Tabs/statTabButton", "change"},
    {"profile", "Main/Tabs/historyTabButton", "change"},
    {"profile", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"profile", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"profile", "bar/navbarPlace/BVVNavBarLobby/profileButton", "disabled"},
    {"profile", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"profile", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "screen"},

    {"bank", "Viewport/ItemsPlace/BVVBankCellProgressPill", "modal"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellFreeBonus", "request"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellWall", "request"},
    {"bank", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"bank", "bar/navbarPlace/BVVNavBarLobby/infoButton", "screen"},
    {"bank", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"bank", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"bank", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "screen"},
    {"bank", "bar/toolbarPlace/BVVToolBarLobby/profileButton", "screen"},
    {"bank", "bar/toolbarPlace/BVVToolBarLobby/bankButton", "disabled"},
    {"bank", "bar/toolbarPlace/BVVToolBarLobby/bankButton2", "disabled"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellActivity", "screen"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellActivity/m_infoButton", "modal"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellFreeVideo", "request"},
    {"bank", "Viewport/ItemsPlace/BVVBankCellExternal", "request|modal"},
    // Each topic shows its page; the one shown is drawn disabled.
    {"help", "entry3", "disabled", true}, // the page shown first: "Help"
    {"help", "entry#", "change|disabled"},
    {"help", "bar/navbarPlace/BVVNavBarLobby/backButton", "screen"},
    {"help", "bar/navbarPlace/BVVNavBarLobby/infoButton", "disabled"},
    {"help", "bar/navbarPlace/BVVNavBarLobby/profileButton", "screen"},
    {"help", "bar/navbarPlace/BVVNavBarLobby/ratingButton", "screen"},
    {"help", "bar/navbarPlace/BVVNavBarLobby/contactsButtonSimple", "screen"},
    {"other applications", "bar/toolbarPlace/BVVToolBarLobby/profileButton", "screen"},
    {"other applications", "bar/toolbarPlace/BVVToolBarLobby/bankButton", "screen"},
    {"other applications", "bar/toolbarPlace/BVVToolBarLobby/bankButton2", "screen"},
    // Other applications open their addresses in the browser, the edition's own categories here.
    {"other applications", "GridLayOutGroup/poker", "address", true},
    {"other applications", "GridLayOutGroup/slots", "address"},
    {"other applications", "GridLayOutGroup/club", "address"},
    {"other applications", "GridLayOutGroup/cards", "screen"},
    {"other applications", "GridLayOutGroup/board", "screen"},

    // A room's Create opens the game window's settings; their Create sends them.
    {"room: checkers", "WrapperPlace/CreateButton", "screen", true},
    {"room: durak", "WrapperPlace/CreateButton", "screen", true},
    {"create: checkers", "BVVGameWindow/Convention/ConventionPlace/BVVShashkiConvention/SafeArea/Bottom/Inner/CreateButton", "request", true},
    {"create: durak", "BVVGameWindow/Convention/ConventionPlace/BVVDurakConvention/SafeArea/Bottom/Inner/CreateButton", "request", true},
    {"create: backgammon", "BVVGameWindow/Convention/ConventionPlace/BVVNardikConvention/SafeArea/Bottom/Inner/CreateButton", "request", true},
    // Over the settings the table's chat panel is hidden: the messages screen opens instead.
    {"create: durak", "BVVGameWindow/Convention/ToolbarPlace/BVVGameToolBar/MessagesButton", "screen", true},
    {"create: checkers", "BVVGameWindow/Convention/ToolbarPlace/BVVGameToolBar/MessagesButton", "screen"},
    {"quick: backgammon", "Canvas/ModalPlace/BVVNardikQuickConvention/SafeArea/Bottom/Inner/JoinButton", "request", true},
    // At the lowest stake the step down has nowhere to go: drawn disabled.
    {"quick: backgammon", "Canvas/ModalPlace/BVVNardikQuickConvention/SafeArea/Viewport/Content/Bet/Down", "disabled|change", true},

    // At a table: the back arrow asks whether to leave, the bar's info opens the table menu,
    // the toolbar its profile, messages and bank windows, a seat the player's card.
    {"table: durak, playing", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: durak, playing", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: durak, playing", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal", true},
    {"table: durak, playing", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal", true},
    {"table: durak, playing", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal", true},
    {"table: durak, playing", "BVVGameWindow/Game/GamePlace/BVVDurakView/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: durak, playing", "BVVGameWindow/Game/GamePlace/BVVDurakView/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"table: checkers", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: checkers", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal", true},
    {"table: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal", true},
    {"table: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal", true},
    {"table: checkers", "BVVGameWindow/Game/GamePlace/BVVShashki/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: checkers", "BVVGameWindow/Game/GamePlace/BVVShashki/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    // Watching: a free seat's Join sits down; the back arrow leaves the table or asks first;
    // the other bar controls as at a seat.
    {"watch: durak", "BVVGameWindow/Game/GamePlace/BVVDurakView/SafeArea/LayoutW_#/Place#/Place#/Badge/BasePlace/GameSeatBase/Join", "request"},
    {"watch: durak", "BVVGameWindow/Game/GamePlace/BVVDurakView/SafeArea/LayoutW_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"watch: durak", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal|screen", true},
    {"watch: durak", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"watch: durak", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"watch: durak", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"watch: durak", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    {"watch: checkers", "BVVGameWindow/Game/GamePlace/BVVShashki/SafeArea/LayoutW_#/Place#/Place#/Badge/BasePlace/GameSeatBase/Join", "request"},
    {"watch: checkers", "BVVGameWindow/Game/GamePlace/BVVShashki/SafeArea/LayoutW_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"watch: checkers", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal|screen", true},
    {"watch: checkers", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"watch: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"watch: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"watch: checkers", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    {"table: chess", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: chess", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: chess", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal", true},
    {"table: chess", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal", true},
    {"table: chess", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal", true},
    {"table: chess", "BVVGameWindow/Game/GamePlace/BVVShahmati/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: chess", "BVVGameWindow/Game/GamePlace/BVVShahmati/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"table: backgammon", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: backgammon", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: backgammon", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal", true},
    {"table: backgammon", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal", true},
    {"table: backgammon", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal", true},
    {"table: backgammon", "BVVGameWindow/Game/GamePlace/BVVNardi/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: backgammon", "BVVGameWindow/Game/GamePlace/BVVNardi/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    // The automatic moves' switch.
    {"table: backgammon", "BVVGameWindow/Game/GamePlace/BVVNardi/SafeArea/Table/GameLayer/AutoHolder/Toggle", "change"},
    // The table menu: each entry opens its window or screen, or asks first (give up, a draw,
    // leaving), or stands me up to watch; what a game does not allow is drawn disabled.
    {"menu: checkers", "SafeArea/Panel/Head/CloseButton", "modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/ProfileButton", "modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/OptionsButton", "disabled"},
    {"menu: checkers", "SafeArea/Panel/Entries/HelpButton", "screen|modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/SurrenderButton", "modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/DrawButton", "modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/WatchButton", "request", true},
    {"menu: checkers", "SafeArea/Panel/Entries/ExitButton", "modal", true},
    {"menu: checkers", "SafeArea/Panel/Entries/TableInfoButton", "screen", true},
    {"menu: chess", "SafeArea/Panel/Head/CloseButton", "modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/ProfileButton", "modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/OptionsButton", "disabled"},
    {"menu: chess", "SafeArea/Panel/Entries/HelpButton", "screen|modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/SurrenderButton", "modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/DrawButton", "modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/WatchButton", "request", true},
    {"menu: chess", "SafeArea/Panel/Entries/ExitButton", "modal", true},
    {"menu: chess", "SafeArea/Panel/Entries/TableInfoButton", "screen", true},
    {"menu: backgammon", "SafeArea/Panel/Head/CloseButton", "modal", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/ProfileButton", "modal", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/OptionsButton", "disabled"},
    {"menu: backgammon", "SafeArea/Panel/Entries/HelpButton", "screen|modal", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/SurrenderButton", "modal", true},
    // Backgammon's tables offer no draw.
    {"menu: backgammon", "SafeArea/Panel/Entries/DrawButton", "disabled", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/WatchButton", "request", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/ExitButton", "modal", true},
    {"menu: backgammon", "SafeArea/Panel/Entries/TableInfoButton", "screen", true},
    {"menu: durak", "SafeArea/Panel/Head/CloseButton", "modal", true},
    {"menu: durak", "SafeArea/Panel/Entries/ProfileButton", "modal", true},
    {"menu: durak", "SafeArea/Panel/Entries/OptionsButton", "disabled"},
    {"menu: durak", "SafeArea/Panel/Entries/HelpButton", "screen|modal", true},
    // Durak is neither given up nor drawn.
    {"menu: durak", "SafeArea/Panel/Entries/SurrenderButton", "disabled", true},
    {"menu: durak", "SafeArea/Panel/Entries/DrawButton", "disabled", true},
    {"menu: durak", "SafeArea/Panel/Entries/WatchButton", "request", true},
    {"menu: durak", "SafeArea/Panel/Entries/ExitButton", "modal", true},
    {"menu: durak", "SafeArea/Panel/Entries/TableInfoButton", "screen", true},
    {"menu: poker", "SafeArea/Panel/Head/CloseButton", "modal", true},
    {"menu: poker", "SafeArea/Panel/Entries/ProfileButton", "modal", true},
    // Poker's options: the table's own (rebuy), asked of the server.
    {"menu: poker", "SafeArea/Panel/Entries/OptionsButton", "request", true},
    {"menu: poker", "SafeArea/Panel/Entries/HelpButton", "screen|modal", true},
    {"menu: poker", "SafeArea/Panel/Entries/SurrenderButton", "disabled", true},
    {"menu: poker", "SafeArea/Panel/Entries/DrawButton", "disabled", true},
    {"menu: poker", "SafeArea/Panel/Entries/WatchButton", "request", true},
    {"menu: poker", "SafeArea/Panel/Entries/ExitButton", "modal", true},
    {"menu: poker", "SafeArea/Panel/Entries/TableInfoButton", "screen", true},
    // At a slot machine: its own Leave and the back arrow go back to the room.
    {"slot: m3xmas", "BVVGameWindow/Game/GamePlace/BVVSlotTemplate/BVWSlotKitMachine/SafeArea/Content/Leave", "screen", true},
    {"slot: m3xmas", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "screen", true},
    {"slot: m3xmas", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"slot: m3xmas", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"slot: m3xmas", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"slot: m3xmas", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    // Poker seated, on my turn: call, fold, all-in and raise send the turn; the raise slider's
    // band and its steps move the amount (a step that would not move it is drawn disabled).
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/Buttons/White", "request", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/Buttons/Red", "request", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/Buttons/Yellow", "request"},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/Buttons/Green", "request", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Slider", "change", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Keys/Min", "disabled|change"},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Keys/Dec", "disabled|change"},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Keys/Middle", "change|disabled", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Keys/Inc", "change", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/Controls/Roll/Keys/Max", "change", true},
    {"table: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"table: poker", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: poker", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: poker", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"table: poker", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"table: poker", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    // Roulette: a cell takes the chosen chip's stake while bets are taken (drawn disabled
    // otherwise), a chip is chosen with its mark, the delete mode only with a stake of mine to
    // take back, repeat, clear and spin by their rules; the limits show their table.
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Table/Clip/World/Board/Cell#", "request|disabled", true},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Table/Clip/World/Board/Cell##", "request|disabled"},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Coins/Coin#", "change|selected", true},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Coins/Del", "disabled|change", true},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Buttons/Repeat", "disabled|request"},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Buttons/Clear", "disabled|request"},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Buttons/Spin", "disabled|request"},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/Table/GameLayer/Roulette/Panels/MinMax", "change", true},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: roulette", "BVVGameWindow/Game/GamePlace/BVVRoulette/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"table: roulette", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: roulette", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: roulette", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"table: roulette", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"table: roulette", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    // Blackjack: a chip (or the delete mode) is chosen with its mark, a free box takes the
    // stake, the switch turns the table's sounds off and on; repeat, clear and deal by their rules.
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Buttons/Repeat/Face", "disabled|request"},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Buttons/Clear/Face", "disabled|request"},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Buttons/Deal/Face", "disabled|request"},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Panels/Coin#", "change|selected", true},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Panels/CoinDel", "change|selected", true},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/Felt/Box#/Area", "request|disabled", true},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/Table/GameLayer/toggle_sound", "change", true},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBaseMy/User/AvatarFrame", "modal"},
    {"table: blackjack", "BVVGameWindow/Game/GamePlace/BVVBlackjackTable/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/GameSeatBase/User/AvatarFrame", "modal"},
    {"table: blackjack", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "modal", true},
    {"table: blackjack", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"table: blackjack", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"table: blackjack", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"table: blackjack", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    // Paradise: the bet's and the lines' steps change them (drawn disabled at their ends), Max
    // bet and Spin spin, Auto spins on, Pays shows the pay table; Leave and the back arrow go
    // back to the room.
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Bets/BetMinus", "disabled|change", true},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Bets/BetPlus", "change|disabled", true},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Bets/LinesMinus", "change|disabled", true},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Bets/LinesPlus", "disabled|change", true},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Controls/Leave", "screen", true},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Controls/BetMax", "request|disabled"},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Controls/Autospin", "request|change|disabled"},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/SpinBand/Spin", "request|disabled"},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/SpinBand/Gamble", "disabled|change|request"},
    {"slot: paradise", "BVVGameWindow/Game/GamePlace/BVVSlotTemplateScript/BVWSlot/SafeArea/Content/Controls/PayTableButton", "change|disabled", true},
    {"slot: paradise", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/BackButton", "screen", true},
    {"slot: paradise", "BVVGameWindow/Game/NavbarPlace/BVVGameNavBar/InfoButton", "modal", true},
    {"slot: paradise", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"},
    {"slot: paradise", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/MessagesButton", "modal"},
    {"slot: paradise", "BVVGameWindow/Game/ToolbarPlace/BVVGameToolBar/BankButton", "modal"},
    // Seated, the table opens on its start vote: yes plays, leave goes back to the room.
    {"table: durak", "Canvas/ModalPlace/BVVGameVoteBegin/SafeArea/Panel/Buttons/Row/Ok", "request", true},
    {"table: durak", "Canvas/ModalPlace/BVVGameVoteBegin/SafeArea/Panel/Buttons/Row/Cancel", "screen|request", true},
};

// Found dead here and not mended yet: reported, not failed. Each is a fault to mend.
const Expected kFoundDeadNotMended[] = {
    {"", "", ""}, // none now
};

void pressAll(const std::string& device, std::vector<PressStop> stops, const char* edition = "durak")
{
    Test::pressAll(device, std::move(stops), edition, kTable, kFoundDeadNotMended);
}

const std::vector<PressStop> kLobby{
    {"lobby", {}},
    {"news", {"@BVVNewsCell"}, true},
};
const std::vector<PressStop> kChat{
    {"communication", {"@contactsButtonSimple"}},
    {"communication: contacts", {"@contactsButtonSimple", "@contactTabButton"}},
};
const std::vector<PressStop> kFind{
    {"communication: find players", {"@contactsButtonSimple", "@findTabButton"}},
    {"communication: report", {"@contactsButtonSimple", "@reportTabButton"}},
};
const std::vector<PressStop> kTops{
    {"tops", {"@ratingButton"}},
    {"tops: win", {"@ratingButton", "@top2Button"}},
};
const std::vector<PressStop> kProfile{
    {"profile", {"@profileButton"}},
#if !defined(__SANITIZE_ADDRESS__)
    // The camera's window shows its buttons once its camera runs: at the sanitized pace that is
    // after the check has looked, so they are pressed in the plain run.
    {"profile: camera", {"@profileButton", "@takeButton"}, true},
#endif
};
const std::vector<PressStop> kBank{
    {"bank", {"@bankButton"}},
};
const std::vector<PressStop> kHelp{
    {"help", {"@infoButton"}},
    {"other applications", {"@other"}},
};

// A room, and the create-table and quick-play screens it opens, for board games and a card game:
// one stop a test, each walked to afresh after every press that changed it. The plain run presses
// them; at the sanitized pace a game's screen would take most of an hour.
const GameStop kGameStops[] = {
    {"shashki", {"room: checkers", {"@board", "*shashki", "*shashki.1"}}},
    {"shashki", {"create: checkers", {"@board", "*shashki", "*shashki.1", "@CreateButton"}}},
    {"nardi", {"create: backgammon", {"@board", "*nardik", "*nardik.1", "@CreateButton"}}},
    {"nardi", {"quick: backgammon", {"@board", "*nardik", "*nardik.1", "@PlayQuick2Button"}}},
    {"durak", {"room: durak", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1"}}},
    {"durak", {"create: durak", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1", "@CreateButton"}}},
    {"durak", {"table: durak", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1", "@m_ButtonPlay"}, false, true}},
    // Past the start vote: the game is dealt and runs.
    {"durak", {"table: durak, playing", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1", "@m_ButtonPlay", "@Ok"}, false, true}},
    // Watching: stood up from the seat by the table menu's Watch.
    {"durak", {"watch: durak", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1", "@m_ButtonPlay", "@Ok", "/Game/NavbarPlace/BVVGameNavBar/InfoButton", "@WatchButton"}, false, true}},
    {"shashki", {"watch: checkers", {"@board", "*shashki", "*shashki.1", "@CreateButton", "@CreateButton", "/Game/NavbarPlace/BVVGameNavBar/InfoButton", "@WatchButton"}, false, true}},
    // Seated at the table the settings' Create makes.
    {"shashki", {"table: checkers", {"@board", "*shashki", "*shashki.1", "@CreateButton", "@CreateButton"}, false, true}},
    {"shahmati", {"table: chess", {"@board", "*shahmati", "*shahmati.1", "@CreateButton", "@CreateButton"}, false, true}},
    // Backgammon first rolls for the first move in a window of its own, which goes by itself.
    {"nardi", {"table: backgammon", {"@board", "*nardik", "*nardik.1", "@CreateButton", "@CreateButton", "!BVVNardiFirstDice"}, false, true}},
    {"poker", {"menu: poker", {"@casino", "@pokers_texas", "*pokers_texas.1", "@CreateButton", "@CreateButton", "=BVSGame", "/Game/NavbarPlace/BVVGameNavBar/InfoButton"}, true, true}},
    // The casino tables, seated by their room's Play (poker on my turn), and a script-family
    // slot machine seated from its room's cell.
    {"poker", {"table: poker", {"@casino", "@pokers_texas", "*pokers_texas.1", "@PlayQuickButton", "=BVSGame"}, false, true}},
    {"club", {"table: roulette", {"@casino", "@roulette_europe", "*roulette_europe.1", "@PlayQuickButton", "=BVSGame"}, false, true}},
    {"club", {"table: blackjack", {"@casino", "@blackjack_sixdeck", "*blackjack_sixdeck.1", "@PlayQuickButton", "=BVSGame"}, false, true}},
    {"slots", {"slot: paradise", {"@slots", "@slots_paradise", "/GridLayOutGroup/slots_paradise.#", "=BVSGame"}, false, true}},
    {"slots", {"slot: m3xmas", {"@slots", "@slots_m3xmas", "/GridLayOutGroup/slots_m3xmas.#", "=BVSGame"}, false, true}},
    // The table menu's entries, the menu opened again after each.
    {"shashki", {"menu: checkers", {"@board", "*shashki", "*shashki.1", "@CreateButton", "@CreateButton", "/Game/NavbarPlace/BVVGameNavBar/InfoButton"}, true, true}},
    {"shahmati", {"menu: chess", {"@board", "*shahmati", "*shahmati.1", "@CreateButton", "@CreateButton", "/Game/NavbarPlace/BVVGameNavBar/InfoButton"}, true, true}},
    {"nardi", {"menu: backgammon", {"@board", "*nardik", "*nardik.1", "@CreateButton", "@CreateButton", "!BVVNardiFirstDice", "/Game/NavbarPlace/BVVGameNavBar/InfoButton"}, true, true}},
    {"durak", {"menu: durak", {"@cards", "@durak2_podkidnoy", "*durak2_podkidnoy.1", "@m_ButtonPlay", "@Ok", "/Game/NavbarPlace/BVVGameNavBar/InfoButton"}, true, true}},
};

class PressGameScreens : public testing::TestWithParam<std::tuple<const char*, GameStop>> {};

TEST_P(PressGameScreens, EveryControlDoesSomething)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pressed in the plain run";
#endif
    const auto& [device, game] = GetParam();
    pressAll(device, {game.stop}, game.edition);
}

INSTANTIATE_TEST_SUITE_P(Screens, PressGameScreens,
                         testing::Combine(testing::Values("phone-portrait", "tablet-landscape"),
                                          testing::ValuesIn(kGameStops)),
                         stopName<testing::TestParamInfo<PressGameScreens::ParamType>>);

TEST(PressEverything, LobbyPhone) { pressAll("phone-portrait", kLobby); }
TEST(PressEverything, LobbyTablet) { pressAll("tablet-landscape", kLobby); }
TEST(PressEverything, ChatPhone) { pressAll("phone-portrait", kChat); }
TEST(PressEverything, ChatTablet) { pressAll("tablet-landscape", kChat); }
TEST(PressEverything, FindAndReportPhone) { pressAll("phone-portrait", kFind); }
TEST(PressEverything, FindAndReportTablet) { pressAll("tablet-landscape", kFind); }
TEST(PressEverything, TopsPhone) { pressAll("phone-portrait", kTops); }
TEST(PressEverything, TopsTablet) { pressAll("tablet-landscape", kTops); }
TEST(PressEverything, ProfilePhone) { pressAll("phone-portrait", kProfile); }
TEST(PressEverything, ProfileTablet) { pressAll("tablet-landscape", kProfile); }
TEST(PressEverything, BankPhone) { pressAll("phone-portrait", kBank); }
TEST(PressEverything, BankTablet) { pressAll("tablet-landscape", kBank); }
TEST(PressEverything, HelpAndOtherApplicationsPhone) { pressAll("phone-portrait", kHelp); }
TEST(PressEverything, HelpAndOtherApplicationsTablet) { pressAll("tablet-landscape", kHelp); }

} // namespace
} // namespace BV::Test

#endif
