// Start-up of the main window, the reference sets of DATA.CD, and the question
// asked when the main window is closed.
#pragma once

#include <string>

#include "workbench/platform/ui.h"
#include "workbench/state/workspace.h"

namespace ellipton {

// Reads AppDir/DATA.CD into the five reference sets. On any error: the message
// "Fail to find <AppDir> Data.cd" and "&Least square fit" greyed for the run;
// sets read before the error stay as read.
void LoadReferenceSets(Workspace& ws, Ui& ui);

// Parses the DATA.CD text into the five reference sets; throws a ParseError on a
// missing field or a block beyond the tables.
void ParseReferenceSets(const std::string& text, Workspace& ws);

// The workbench's start: defaults, the program folder, DATA.CD and the menu
// items that wait for a spectrum (window placement is the window's own).
void initialiseWorkspace(Workspace& ws, Ui& ui, const std::string& appDir);

// Close reasons of a window.
enum class UnloadMode { ControlMenu = 0, Code = 1, WindowsShutdown = 2, TaskManager = 3 };

// Asks whether to quit when the user or the task manager closes the main window.
// Returns true when the close is cancelled (the window stays open).
bool ConfirmQuit(Ui& ui, UnloadMode unloadMode);

// The quit question, shared with File > Quit.
MsgAnswer AskQuit(Ui& ui);

}  // namespace ellipton
