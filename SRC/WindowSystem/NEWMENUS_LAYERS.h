// The menu handler routines of the sky's layers: constellations, deep-sky lists, names, the
// markers, star trails, twinkling and the star colours.  Each flips its switches, draws what
// changed and sets its items' marks.  Owns the switch block kept while star trails run
// (kept in place: nothing is allocated for it).
// Called by the menu-command dispatcher and the shut-down.
#pragma once

#include <cstdint>

struct State_str;
struct Switch_block;

// 0xd201 borders, 0xd202 names, 0xd203 figures: toggled; turned on from the Earth, names and
// borders are drawn over the sky as it is, anything else redraws it.
void process_const_menu(State_str* state, std::uint16_t code);
// 0xd301 Messier, 0xd302 NGC objects (the deep-sky lists loaded the first time), 0xd303 the
// deep-sky legend.
void process_dso_menu(State_str* state, std::uint16_t code);
// The legend's build procedure: the symbols of globular and open clusters, bright and
// planetary nebulae and galaxies in their colours, with their names, and Close outlined.
void build_legend_window(State_str* state, long window);
// 0xd401 object labels, 0xd402 star names.
void process_star_names_menu(State_str* state, std::uint16_t code);
// 0xd601 to 0xd607: the crosshair, ecliptic, celestial equator, sky grid, horizon line,
// altitude lines and altitude-azimuth grid.
void process_markers(State_str* state, std::uint16_t code);
// Star trails on: every switch but the stars, the landscape and the horizon line goes off and
// the back buffer keeps what was drawn; off: the switches come back and the sky is redrawn
// clean.  Nothing starts when the switches cannot be kept.
void process_star_trails(State_str* state);
// Star trails off without a redraw, the user's switches back: before the frame turns
// equatorial (where trails cannot be switched off) and before the state is saved at shut-down.
void end_star_trails(State_str* state);
// The switches the user had before star trails began, while they run; else null.
const Switch_block* switches_before_trails();
// Twinkling on or off; at noon on 13 August it starts with a fanfare.
void process_twinkle(State_str* state);
// 0xdc01 to 0xdc03: star colour map 1 (bright), 2 (coloured) or 3 (natural).
void process_colormap_menu(State_str* state, std::uint16_t code);
