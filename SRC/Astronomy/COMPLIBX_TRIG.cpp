// The trigonometry switch (see COMPLIBX_TRIG.h).  Reads the global State's math_flags; called
// throughout the astronomy engine.
#include "Astronomy/COMPLIBX_TRIG.h"

#include <cmath>

#include "Astronomy/Angles.h"
#include "Catalogues/STATE.h"

void sin_cosX(double* sin_out, double* cos_out, double angle_rad)
{
    if (State != nullptr && (State->math_flags & 0x0001) != 0) {
        *sin_out = fastsincos(cos_out, angle_rad);
        return;
    }
    *sin_out = std::sin(angle_rad);
    *cos_out = std::cos(angle_rad);
}
