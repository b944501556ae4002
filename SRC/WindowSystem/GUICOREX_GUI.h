// The start and the end of the user interface: the program's title strings, the screen's depth,
// the window table with the sky window, the status bar and the toolbox, the cursors and the
// off-screen back buffer (init_guiX); the sky window's drawing geometry (init_display_strX); and
// the shut-down that takes all of it down with every list, table and buffer of the program
// (close_guiX).  Owns Title, Date, Gui_active and Device_depth.  init_guiX is called by the
// start-up sequence before any catalogue is loaded, init_display_strX by the state's defaults
// and after every resize of the sky window, close_guiX once by cleanup.
#pragma once

struct State_str;
struct Display_str;

extern char* Title;         // string resource 1, owned
extern char* Date;          // string resource 2, the build date, owned
extern short Gui_active;    // 1 once the interface is up
extern short Device_depth;  // bits per pixel of the main screen

// Starts the interface; the program ends (getout) when the back buffer cannot be made or the
// screen has 7 bits per pixel or fewer.
void init_guiX(State_str* state);
// Reads the preferences, allocates the window records, creates the sky window, the status bar
// and the toolbox, and binds the windows' procedures.
void init_win_tableX();
// Window n's record keeps a copy of its dialog resource's name.
void init_dialogX(const char* name, long n);
// Fills `display` for the main screen and the sky window's client area, with the window shown
// (`front`) and the window drawn into (`draw`).
void init_display_strX(Display_str* display, long front, long draw);
// Takes the interface down (saving the preferences when they changed) and frees every list,
// table and buffer; only while the interface is up, so a second call does nothing.  Safe after a
// failed start-up.
void close_guiX();
// Makes a temporary font for the portable layer's callers; this host draws every text with the
// fonts of its font slots, so there is nothing to make and the arguments are not read.
void create_temp_fontX(...);
