/*
 * Gives the two state machines of the adapters their keys as named constants, so that a misspelt
 * state fails to compile instead of becoming a new, unknown one. Code that registers an action,
 * adds, tests or deletes a state goes through the same constant. Texts of the adapter machine
 * start with state_adapter_ and those of the connection machine with state_user_, so no name can
 * belong to both. Within a machine each text has to stay unique, or two states would become one.
 */
#pragma once
// State names of the adapters' two machines; each state's name is its own text.

namespace BV::Game::BVAdapterStates {

// ---- Adapter machine ("Adapter StateMachine")
inline constexpr const char* adapterDefault = "state_adapter_default";
inline constexpr const char* gameLoaded = "state_adapter_game_loaded";
inline constexpr const char* clientReady = "state_adapter_client_ready";
inline constexpr const char* intention = "state_adapter_intention";
// The text is worded differently from the constant, here and for conventionApplied, so a state
// seen in text has to be looked up by its value.
inline constexpr const char* noConvention = "state_adapter_there_is_no_convention";
inline constexpr const char* creator = "state_adapter_creator";
inline constexpr const char* applyConvention = "state_adapter_apply_convention";
inline constexpr const char* conventionApplied = "state_adapter_convention_has_already_been_applied";
inline constexpr const char* nonCreator = "state_adapter_non_creator";
inline constexpr const char* context = "state_adapter_context";
inline constexpr const char* waiterToPlayer = "state_adapter_waiter_to_player";
inline constexpr const char* waiterToWatcher = "state_adapter_waiter_to_watcher";
inline constexpr const char* watcherToPlayer = "state_adapter_watcher_to_player";
inline constexpr const char* playerToWatcher = "state_adapter_player_to_watcher";
inline constexpr const char* gameReady = "state_adapter_game_ready";
inline constexpr const char* gameOffer = "state_adapter_game_offer";
// Shares its name with an adapter method; inside the adapter classes the namespace prefix is
// needed to reach the state.
inline constexpr const char* gameAccept = "state_adapter_game_accept";
// Precondition for snapshots and votes in client-ruled games: without it those calls return
// without sending.
inline constexpr const char* gameRun = "state_adapter_game_run";
inline constexpr const char* saveRecoverData = "state_adapter_save_recover_data";
// Like random and shuffle, lasts from request to reply and so allows one request at a time.
inline constexpr const char* loadRecoverData = "state_adapter_load_recover_data";
inline constexpr const char* random = "state_adapter_random";
inline constexpr const char* shuffle = "state_adapter_shuffle";
// Added and deleted in one call, like saveRecoverData; it triggers the send and does not track the
// reply.
inline constexpr const char* gamePacket = "state_adapter_game_packet";
inline constexpr const char* roundOffer = "state_adapter_round_offer";
inline constexpr const char* roundAccept = "state_adapter_round_accept";
inline constexpr const char* roundDecline = "state_adapter_round_decline";
inline constexpr const char* roundRun = "state_adapter_round_run";
inline constexpr const char* roundEnd = "state_adapter_round_end";
inline constexpr const char* turnOffer = "state_adapter_turn_offer";
inline constexpr const char* turnMake = "state_adapter_turn_make";
// Covers only the wait for a reply to a vote request or answer; the next state covers the vote as
// a whole.
inline constexpr const char* voting = "state_adapter_voting";
// Set by an approved request or a /voting_request command, removed when the vote is closed or
// dropped.
inline constexpr const char* votingInProgress = "state_adapter_voting_in_progress";
inline constexpr const char* gameEnd = "state_adapter_game_end";
inline constexpr const char* gameDrop = "state_adapter_game_drop";
inline constexpr const char* error = "state_adapter_error";

// ---- Connection machine ("Connection StateMachine")
inline constexpr const char* userDefault = "state_user_default";
inline constexpr const char* userWaiter = "state_user_waiter";
inline constexpr const char* userCreatorEnter = "state_user_creator_enter";
inline constexpr const char* userCreatorLeave = "state_user_creator_leave";
inline constexpr const char* userNonCreatorEnter = "state_user_non_creator_enter";
inline constexpr const char* userNonCreatorLeave = "state_user_non_creator_leave";
inline constexpr const char* userChooserEnter = "state_user_chooser_enter";
inline constexpr const char* userChooserLeave = "state_user_chooser_leave";
inline constexpr const char* userPlayerEnter = "state_user_player_enter";
inline constexpr const char* userPlayerLeave = "state_user_player_leave";
inline constexpr const char* userWatcherEnter = "state_user_watcher_enter";
inline constexpr const char* userWatcherLeave = "state_user_watcher_leave";

} // namespace BV::Game::BVAdapterStates
