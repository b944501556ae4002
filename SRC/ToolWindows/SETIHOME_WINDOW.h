// The SETI@home window (window 72): where the middle of the SETI@home slit (SETIHOME.h) stands
// now (right ascension, declination, altitude and azimuth, and while it is below the horizon
// when and where it rises), the layer's two options of the preferences, and two commands that
// turn the view to the slit.  No globals: the options live in gThePreferences.  Bound into the
// window table; opened by the Expert menu; its items are clicked through the host's item
// handler (DoSETIItem).
#pragma once

struct State_str;

// The items of window 72.  Items 7 to 10 are the labels of the position.
enum Seti_item : short {
    kSetiClose = 1,
    kSetiHorizonView = 2,
    kSetiLineAcross1 = 3,
    kSetiLineDown1 = 4,
    kSetiLineAcross2 = 5,
    kSetiLineDown2 = 6,
    kSetiBelowNote = 11,
    kSetiLineAcross3 = 12,
    kSetiRa = 13,
    kSetiDec = 14,
    kSetiAlt = 15,
    kSetiAz = 16,
    kSetiRise = 17,
    kSetiRiseLabel = 18,
    kSetiShowSlit = 19,
    kSetiShowEarlier = 20,
    kSetiCentre = 21,
};

// The check boxes from the options.
void init_SETI_window(State_str* state, long win);
void build_SETI_windowX(State_str* state, long win);
// Redraws the items and the lines, outlines Close, and shows the rise items only while the
// middle of the slit is below the horizon.
void setiAtHome_build_window(State_str* state, long win);
// What an item does: 1 closes; 2 turns to the horizon frame with the landscape, redraws and
// centres on the slit; 19 and 20 flip their option, redraw and mark the preferences changed;
// 21 redraws and centres on the slit.  The slit is highlighted on the sky window itself.
void seti_item_action(State_str* state, short item);
