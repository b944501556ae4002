// The program's start-up sequence: folders, texts, the observer's date, colours, preferences,
// the user interface, every catalogue list, the first solar system, the sky window and its
// first frame.  Owns Ready_to_draw.
// init_stuff is called once by the program's entry, after the host has started.
#pragma once

#include <cstdint>

struct State_str;

// 0 until start-up is over; the sky is not drawn before.
extern std::int16_t Ready_to_draw;

// Starts the program on the freshly allocated, zero-filled state record.  A missing essential
// data file ends the program inside it.
void init_stuff(State_str* State);
