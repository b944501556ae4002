// The planet-centre window (window 82): one button per body of the solar system, and the choice
// of what a click on one does: centre the view on it, hover around it, or stand on it (attach
// the viewpoint); a further button lists the loaded comets, asteroids and spacecraft for the
// same choice.  Its radio buttons follow the viewing mode at every sky redraw.  Owns
// Planet_center_mode and the re-entry lock of the body actions.  Bound into the window table;
// its host item handler runs the same actions.
#pragma once

#include <cstdint>

struct Message_str;
struct State_str;

enum Planet_centre_item : short {
    kPcClose = 1,
    kPcHelp = 2,
    kPcCentre = 3,
    kPcHover = 4,
    kPcAttach = 5,
    kPcFirstBody = 6,  // Mercury, then the bodies in the order of Pnames
    kPcLastBody = 16,  // the Moon
    kPcOthers = 17,
};

// What a body button does: kPcCentre, kPcHover or kPcAttach.
extern std::int16_t Planet_center_mode;

// The body buttons agree with the viewpoint and exactly one radio button is set: hover in hover
// mode, else attach while the viewpoint rides on a body, else centre.  Planet_center_mode is
// left as it is.
void init_planet_center_window(State_str* state, long win);
// The redraw: the items and the ring around the default button.
void build_generic_window(State_str* state, long win);
// Radio button kPcCentre, kPcHover or kPcAttach chosen: the viewpoint no longer rides on a body
// (it stays where it is) unless hover is chosen off the Earth; the buttons are offered again.
void choose_planet_center_mode(State_str* state, long mode);
// Body button `body` (0 Mercury .. 10 the Moon) by Planet_center_mode; a click while a body
// action runs is dropped.
void planet_center_body(State_str* state, long body);
// The list of the loaded objects, to centre on or to stand on; refused in hover mode.
void planet_center_others(State_str* state);
// The action of item `item` of window 82 (the help button is the help buttons').
void planet_center_item_action(State_str* state, short item);
long process_planet_center_window(State_str* state, Message_str* message, long win);
void process_planet_center_mex(State_str* state, long win, long mode);
