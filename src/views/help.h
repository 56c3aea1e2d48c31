// Help screens: the short texts of HELPFILE shown on F1, and typed in when the program runs with
// "INPUTHELP" (HelpEditMode).
#pragma once
#include <string>

// The 12-character key of a help screen: the topic left-justified in 8 characters, then the screen
// number as four digits with leading zeros ("SETUP" and 7 give "SETUP   0007").
std::string HelpKey(const std::string& topic, int screen);

// Shows the help screen of the topic (callers pass HelpContext) and screen number in a scrolling
// list, and returns when it is closed; a screen without records shows nothing. In HelpEditMode the
// screen's lines (title first) are edited in place and stored back in place of the old records.
// placement is accepted for the callers' form and has no effect. Errors of the help table are
// shown as messages; nothing is returned.
void ShowHelp(const std::string& topic, int screen, int placement);

// Makes F1 in the menus show help screens (fills the menus' HelpHook); called at start-up.
void InstallHelp();
