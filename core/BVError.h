/*
 * Gives failures one numbering, as 64-bit constants grouped by area, and wraps a single code in an
 * object. The object stores nothing of its own: the base class holds the code as its id, and the
 * success tests read it back from there. The constants can be used without an object, for instance
 * as the error argument of BVEvent::bvEvent. knownError is static and works on the bare number
 * too, so a code can be checked at its full 64-bit width before anything narrows it.
 */
#pragma once
// BVError: the numeric failure codes that travel on events and request answers (0 is
// success), and a small error record whose code is its id.

#include "core/BVMObject.h"

#include <cstdint>

namespace BV::Common {

// The id is 32 bits wide while the constants are int64_t, the width of BVEvent::m_error. Code that
// carries a failure on an event therefore passes the number itself, and only building a BVError
// narrows it.
class BVError : public BVMObject {
public:
    // Starts with id 0, the value of errorNone, so isNone() is true for a default-made record.
    BVError();
    // Both one-argument constructors are explicit, so a bare number does not turn into an error
    // object by implicit conversion. A plain int selects this one; the constants below are int64_t
    // and select the other.
    explicit BVError(int32_t code);
    // Keeps the lower 32 bits as the id; every defined code fits.
    explicit BVError(int64_t code);

    // Any id other than 0 counts as a failure, negative ones included. This is the same rule
    // BVEvent::isError applies to its own 64-bit code.
    bool isError() const { return id() != 0; }
    // Exact opposite of isError(), so one of the two is true for whatever id the record has.
    bool isNone() const { return id() == 0; }
    // Whether the error screen may show the code unchanged.
    static bool knownError(int64_t error);

    // ---- General
    static constexpr int64_t errorNone = 0;
    // BVData::loadDone reports a failed load with a literal 1, so its listeners see this value.
    // Changing the number here would separate the two. knownError gives false for it, as it does
    // for 0.
    static constexpr int64_t errorUnknown = 1;

    // ---- Session
    static constexpr int64_t errorSessionConnection = 10001;
    static constexpr int64_t errorSessionCreate = 10002;
    static constexpr int64_t errorSessionRestore = 10003;
    static constexpr int64_t errorSessionRegister = 10004;
    static constexpr int64_t errorSessionLogon = 10005;
    static constexpr int64_t errorSessionLost = 10006;
    // This code, the next one and errorSessionConnection are the session codes knownError accepts,
    // each by name. The others in the group, such as 10006 or 10020, give false, and a new session
    // code stays unaccepted until it is added to that function.
    static constexpr int64_t errorSessionEmergency = 10007;
    static constexpr int64_t errorSessionVersion = 10008;
    static constexpr int64_t errorSessionSleep = 10009;
    static constexpr int64_t errorSessionSleepWhileWake = 10010;
    static constexpr int64_t errorSessionWake = 10011;
    static constexpr int64_t errorSessionLogonGuest = 10012;
    static constexpr int64_t errorSessionLogonQuick = 10013;
    static constexpr int64_t errorSessionLogonGamecenter = 10014;
    static constexpr int64_t errorSessionLogonBrisvane = 10015;
    static constexpr int64_t errorSessionLogonLast = 10016;
    static constexpr int64_t errorSessionLogonExternal = 10017;
    static constexpr int64_t errorSessionLoginPassword = 10018;
    static constexpr int64_t errorSessionLogonKey = 10019;
    static constexpr int64_t errorSessionNetwork = 10020;

    // ---- Localized texts
    static constexpr int64_t errorLocalizator = 10501;

    // ---- User
    static constexpr int64_t errorUserPasswordRemind = 11001;
    // knownError tests the user group by number, as the closed range 11001 to 11016. Both ends
    // count, and a code numbered inside the range is accepted without a change to the function.
    static constexpr int64_t errorUserLogon = 11002;
    static constexpr int64_t errorUserLogout = 11003;
    static constexpr int64_t errorUserRegister = 11004;
    static constexpr int64_t errorUserBalanceLoad = 11005;
    static constexpr int64_t errorUserProfileLoad = 11006;
    static constexpr int64_t errorUserProfileSave = 11007;
    static constexpr int64_t errorUserAvatarChange = 11008;
    static constexpr int64_t errorUserPermission = 11009;
    static constexpr int64_t errorUserChatBan = 11010;
    static constexpr int64_t errorUserBlock = 11011;
    static constexpr int64_t errorUserKill = 11012;
    static constexpr int64_t errorUserDrop = 11013;
    static constexpr int64_t errorUserTimeout = 11014;
    static constexpr int64_t errorUserPhotoUpload = 11015;

    // ---- Bank
    static constexpr int64_t errorBankgetList = 12001;
    // Also accepted through a closed range, 12001 to 12003.
    static constexpr int64_t errorBankgetListOffline = 12002;

    // ---- Web bridge
    static constexpr int64_t errorTargetShowFailed = 13001;

    // ---- Game services
    static constexpr int64_t errorGameCenterUnknown = 15000;
    // No code of this group is in knownError's set, so 15000 to 15010 all give false.
    static constexpr int64_t errorGameCenterUserCancel = 15001;
    static constexpr int64_t errorGameCenterDeviceCancel = 15002;
    static constexpr int64_t errorGameCenterItunesCancel = 15003;
    static constexpr int64_t errorGameCenterNoPhoto = 15004;
    static constexpr int64_t errorGameCenterNoFriends = 15005;
    static constexpr int64_t errorGameCenterForbidden = 15006;
    static constexpr int64_t errorGameCenterScoreNotSent = 15007;
    static constexpr int64_t errorGameCenterAchievementNotSent = 15008;
    static constexpr int64_t errorGameCenterNoLeaderBoards = 15009;
    static constexpr int64_t errorGameCenterNoAchievements = 15010;

    // ---- Tables
    static constexpr int64_t errorTableCreate = 20001;
    static constexpr int64_t errorTableJoin = 20002;
    // The numbering skips from 20002 to here and then to 20008, but knownError tests the whole
    // span 20001 to 20008. A number between the constants, such as 20003, is therefore accepted as
    // well.
    static constexpr int64_t errorServerVersionMismatch = 20005;
    static constexpr int64_t errorNotImplementedGame = 20008;
    // Lies outside the span used for its neighbours, so knownError(101128) is false: acceptance
    // follows the number, not the heading a constant stands under.
    static constexpr int64_t errorTableQuick = 101128;

    // ---- State machines
    static constexpr int64_t errorStateMachineTimeout = 30001;

    // ---- Game server, general
    static constexpr int64_t errorGameUnknown = 9001001;
    static constexpr int64_t errorGameNotImplemented = 9001002;
    static constexpr int64_t errorGameUnknownCommand = 9001003;
    static constexpr int64_t errorGamePlayerNull = 9001004;
    // Of the 9001001 to 9001028 codes, knownError accepts this one alone, by name.
    static constexpr int64_t errorGameNotEnoughMoney = 9001005;
    static constexpr int64_t errorGameIncorrectGameLogId = 9001006;
    static constexpr int64_t errorGameGameResultSave = 9001007;
    static constexpr int64_t errorGameTurnMakeCommand = 9001008;
    static constexpr int64_t errorGameInitMakeCommand = 9001009;
    static constexpr int64_t errorGameIncorrectReplaceUser = 9001010;
    static constexpr int64_t errorGamePlaceCommand = 9001011;
    static constexpr int64_t errorGameNoEmptyPlaces = 9001012;
    static constexpr int64_t errorGameOccupiedPlace = 9001013;
    static constexpr int64_t errorGameIncorrectPlaceId = 9001014;
    static constexpr int64_t errorGameLeaveWrongPlace = 9001015;
    static constexpr int64_t errorGameNonOccupiedPlace = 9001016;
    static constexpr int64_t errorGameCantLeaveSinglePlace = 9001017;
    static constexpr int64_t errorGameNotYourPlace = 9001018;
    static constexpr int64_t errorGameIncorrectOptions = 9001019;
    static constexpr int64_t errorGameIncorrectConvention = 9001020;
    static constexpr int64_t errorGameWaiterToPlayer = 9001021;
    static constexpr int64_t errorGameWaiterToWatcher = 9001022;
    static constexpr int64_t errorGamePlayerToWatcher = 9001023;
    static constexpr int64_t errorGameWatcherToPlayer = 9001024;
    static constexpr int64_t errorGameNoUsers = 9001025;
    static constexpr int64_t errorGameIncorrectSaveData = 9001026;
    static constexpr int64_t errorGameIncorrectCommand = 9001027;
    static constexpr int64_t errorGameIncorrectVersion = 9001028;

    // ---- Game server, turns, offers and votes
    static constexpr int64_t errorGameNotUserWait = 9002002;
    static constexpr int64_t errorGameNotGameWait = 9002003;
    static constexpr int64_t errorGameGameIsNotRunning = 9002004;
    static constexpr int64_t errorGameNotRoundWait = 9002005;
    static constexpr int64_t errorGameNotRoundInit = 9002006;
    static constexpr int64_t errorGameNotRoundRun = 9002007;
    static constexpr int64_t errorGameNotSurrenderOffer = 9002008;
    static constexpr int64_t errorGameMultipleSurrender = 9002009;
    static constexpr int64_t errorGameSurrenderExpired = 9002010;
    static constexpr int64_t errorGameSurrenderForbidden = 9002011;
    static constexpr int64_t errorGameNotDrawOffer = 9002012;
    static constexpr int64_t errorGameMultipleDraw = 9002013;
    static constexpr int64_t errorGameDrawExpired = 9002014;
    static constexpr int64_t errorGameDrawForbidden = 9002015;
    static constexpr int64_t errorGameNotExitOffer = 9002016;
    static constexpr int64_t errorGameMultipleExit = 9002017;
    static constexpr int64_t errorGameExitExpired = 9002018;
    static constexpr int64_t errorGameExitForbidden = 9002019;
    static constexpr int64_t errorGameNotFinishOffer = 9002020;
    static constexpr int64_t errorGameMultipleFinish = 9002021;
    static constexpr int64_t errorGameFinishExpired = 9002022;
    static constexpr int64_t errorGameFinishForbidden = 9002023;
    static constexpr int64_t errorGameSelfDecline = 9002024;
    static constexpr int64_t errorGameNotYourTurn = 9002025;
    static constexpr int64_t errorGameRemakeTurn = 9002026;
    static constexpr int64_t errorGameOneActionPerTurn = 9002027;
    static constexpr int64_t errorGameTurnCanceled = 9002028;
    static constexpr int64_t errorGameTurnNonTimely = 9002029;
    static constexpr int64_t errorGameConventionAlreadyApplied = 9002030;
    static constexpr int64_t errorGameCantVote = 9002031;

    // ---- Game server, voting
    static constexpr int64_t errorGameVotingIncorrectSuggestion = 9011001;
    // The voting codes are not accepted by knownError; 9011001 to 9011010 all give false.
    static constexpr int64_t errorGameVotingIncorrectSubject = 9011002;
    static constexpr int64_t errorGameVotingAlreadyActivated = 9011003;
    static constexpr int64_t errorGameVotingNotActivated = 9011004;
    static constexpr int64_t errorGameVotingNotInvolved = 9011005;
    static constexpr int64_t errorGameVotingAlreadyVoted = 9011006;
    static constexpr int64_t errorGameVotingTimeIsUp = 9011007;
    static constexpr int64_t errorGameVotingIncorrectVotingType = 9011008;
    static constexpr int64_t errorGameVotingAlreadyClosed = 9011009;
    static constexpr int64_t errorGameVotingNotCreator = 9011010;

    // ---- Game server, game and round start
    static constexpr int64_t errorGameCantBeginGame = 9100001;
    // The largest value in the class. It is far below the int32_t limit of 2147483647, so
    // BVError(int64_t) keeps it whole.
    static constexpr int64_t errorGameCantBeginRound = 9100002;
};

} // namespace BV::Common
