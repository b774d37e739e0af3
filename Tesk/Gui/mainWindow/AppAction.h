#pragma once

// The application actions that the main window owns and other GUI parts look up by value
// (CMainWindow::action). Values above 24 are the edit actions that the active view binds and
// enables; 24, 50 and 51 are not used, 36 and 37 have no action.

namespace P7742::GUI {

enum AppAction : int {
    AA_Help = 0,
    AA_HelpMenu = 1,
    AA_Home = 2,
    AA_NavigateLeft = 3,
    AA_NavigateRight = 4,
    AA_Preferences = 5,
    AA_ProjectNew = 6,
    AA_ProjectOpen = 7,
    AA_ProjectSave = 8,
    AA_ProjectSaveAs = 9,
    AA_ProjectSettings = 10,
    AA_ViewDevices = 11,
    AA_ViewGroups = 12,
    AA_ViewSnapshots = 13,
    AA_ModeConfiguration = 14,
    AA_ModeTuning = 15,
    AA_ModeShow = 16,
    AA_Online = 17,
    AA_CheckForUpdates = 18,
    AA_SystemInfo = 19,
    AA_SupportedAmplifiers = 20,
    AA_About = 21,
    AA_Colors = 22,
    AA_MainMenu = 23,
    AA_EditActionsAbove = 24, // the boundary, no action
    AA_Add = 25,
    AA_AlignLeft = 26,
    AA_AlignHCenter = 27,
    AA_AlignRight = 28,
    AA_AlignTop = 29,
    AA_AlignVCenter = 30,
    AA_AlignBottom = 31,
    AA_Copy = 32,
    AA_Cut = 33,
    AA_Delete = 34,
    AA_Escape = 35,
    AA_Export = 36,
    AA_Import = 37,
    AA_JoinSplit = 38,
    AA_New = 39,
    AA_Paste = 40,
    AA_Print = 41,
    AA_Redo = 42,
    AA_Remove = 43,
    AA_Reset = 44,
    AA_SameSize = 45,
    AA_SelectAll = 46,
    AA_SpaceEvenlyH = 47,
    AA_SpaceEvenlyV = 48,
    AA_Undo = 49,
    AA_ZoomIn = 52,
    AA_ZoomOut = 53,
    AA_ZoomReset = 54,
};

} // namespace P7742::GUI
