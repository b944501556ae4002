// Frees what init_messages filled: the message table, the month names, the body display names
// and the label tables, each entry left null.  Line 9 of the message table, the distance unit's
// name the sky window's opening puts there, is freed too: shut-down leaves it for the end of
// the process.
#pragma once

#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

inline void free_message_tables()
{
    free_text_array(Mess, Mess_count);
    for (Month_str& month : Months) {
        free_X(month.name);
        month.name = nullptr;
    }
    free_text_array(locPnames, Body_name_count);
    free_text_array(Color_labels, 7);
    free_text_array(Size_labels, 4);
    free_text_array(Dso_types, 4);
    free_text_array(Days, 7);
    free_text_array(Grid_size_labels, 7);
    free_text_array(SW_quality_labels, 4);
    free_text_array(Flyby_labels, 9);
    free_text_array(Orbit_shape, 4);
    free_text_array(Update_rate, 4);
    free_text_array(Update_increments, 4);
}
