// The portable layer's trigonometry switch: the choice between table and library sines and
// cosines that every routine of the astronomy engine makes through sin_cosX.  No globals.
#pragma once

// Sine and cosine of an angle (radians): from the table (fastsincos) when bit 0x0001 of the
// global State's math_flags is set, else from the library.
void sin_cosX(double* sin_out, double* cos_out, double angle_rad);
