// Start-up of the catalogues and the state: the state record's defaults (init_state_str), its
// consistency (consistify_state) and scratch copies (dupe_state).  The message table and the
// month table, which most readers of this header use, come with it.
#pragma once

#include "Catalogues/INIT_MESSAGES.h"

#include <cstdint>

struct State_str;

// Fills the defaults of a zero-filled (or previously used) state record, with the sky window's
// drawing geometry and two new pick buffers (star and object chains; the caller frees them).
void init_state_str(State_str* state);
// The defaults of every field but the sky window's geometry and the pick buffers (which stay
// as they were): the values a sky is made of, also where no screen exists (the data build).
void init_state_values(State_str* state);
// Brings the dependent fields of the state into agreement; returns set_turbo_vars's result.
std::int32_t consistify_state(State_str* state);
// A new copy of the record, owned by the caller (release it with free_X); null when refused.
State_str* dupe_state(State_str* state);
