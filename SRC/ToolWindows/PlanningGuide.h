// The planning guide (window 59): an observing plan for a date, a span of local time and a
// faintest magnitude -- the Sun's and the Moon's rise and set, the planets up during the span,
// and the Messier and NGC galaxies, nebulae and star clusters that are up, climb above the
// horizon and are bright enough -- saved as a text file.  No globals.  Bound into the window
// table; opened from the Observing menu.
#pragma once

struct State_str;
struct Message_str;

enum Planning_item : short {
    kPlanClose = 1,
    kPlanHelp = 2,
    kPlanSave = 3,
    kPlanPrint = 4,
    kPlanPlanets = 5,
    kPlanNebulae = 6,
    kPlanGalaxies = 7,
    kPlanClusters = 8,
    kPlanDate = 9,
    kPlanStart = 10,
    kPlanEnd = 11,
    kPlanMagnitude = 12,
    kPlanFirstArrow = 13,
    kPlanLastArrow = 20,
    kPlanStatus = 25,
};

void init_planning_window(State_str* state, long win);
void build_planning_window(State_str* state, long win);
long process_planning_window(State_str* state, Message_str* message, long win);
// The plan to the numbered file: 1 when written, 0 when the date or the times were refused
// (said to the user; nothing written then).
long dump_planning_dataX(State_str* state, long dev);
// Saves the plan through the save dialog: the fields are checked first, and the file is
// written anew, replacing an old one only when the whole plan was written.
void save_planning_data(State_str* state);
// Prints the plan through the print dialogs, after the same checks.
void print_planning_data(State_str* state);
// The start (item 10) or end (item 11) time one minute later or earlier, round the clock.
void step_planning_time(long item, int minutes);
