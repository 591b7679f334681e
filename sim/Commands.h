#pragma once

namespace hexolo {

class SimDriver;

// One registration function per subsystem's command file. A new feature adds its file and one
// line here and in RegisterAllCommands.
void RegisterAppCommands(SimDriver& driver);      // frames, clock, store, button, key, state, the
                                                  // app's pause, resume, quit and restart
void RegisterHomeCommands(SimDriver& driver);     // start, wait-screen, next-record; screens
void RegisterLevelCommands(SimDriver& driver);    // level, record, tray, deal, wait-idle
void RegisterPointerCommands(SimDriver& driver);  // pointer, place, hover
void RegisterBoosterCommands(SimDriver& driver);  // tap, swap; the in-level buttons
void RegisterWalletCommands(SimDriver& driver);   // coins
void RegisterAdCommands(SimDriver& driver);       // ads, ad-close, ad-finish; the ad panels
void RegisterRemoteCommands(SimDriver& driver);   // remote, wait-remote
void RegisterWhereCommand(SimDriver& driver);     // where
void RegisterToolCommands(SimDriver& driver);     // tool, click, wait-rating; the tools' state
void RegisterDailyCommands(SimDriver& driver);    // the daily reward's buttons and state
void RegisterWheelCommands(SimDriver& driver);    // wins; the wheel's buttons and state
void RegisterStreakCommands(SimDriver& driver);   // the streak tower's buttons and state
// events, reminders, web, picture-page; the rating prompt's and the page view's buttons
void RegisterServicesCommands(SimDriver& driver);
void RegisterDrawingCommands(SimDriver& driver);     // pencils, draw-hold; the drawing screen
void RegisterCollectionCommands(SimDriver& driver);  // the collection's buttons and state
// wait-login, net-wait, rename, avatar, popup, rank; the pop-ups' and the rank screen's buttons;
// the account and tournament parts of state (online only)
void RegisterNetCommands(SimDriver& driver);
void RegisterCheckCommand(SimDriver& driver);  // check
void RegisterBotCommands(SimDriver& driver);   // bot-plan, bot-step

// setting; the settings panel's buttons and the home gear; the settings part of state
void RegisterSettingsCommands(SimDriver& driver);

// In the order their `state` sections are written.
void RegisterAllCommands(SimDriver& driver);

}  // namespace hexolo
