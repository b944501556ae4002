// The portable layer's small shared routines.  For now: the sine and cosine switch between
// table and library trigonometry, read by every routine of the engine that names it.
#pragma once

// Sine and cosine of an angle (radians): from the table (fastsincos) when bit 0x0001 of the
// global State's math_flags is set, else from the library.
void sin_cosX(double* sin_out, double* cos_out, double angle_rad);
