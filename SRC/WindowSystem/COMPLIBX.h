// The portable layer's small shared routines: the switch between table and library
// trigonometry that every routine of the engine calls for its sines and cosines.
#pragma once

// Sine and cosine of an angle (radians): from the table (fastsincos) when bit 0x0001 of the
// global State's math_flags is set, else from the library.
void sin_cosX(double* sin_out, double* cos_out, double angle_rad);
