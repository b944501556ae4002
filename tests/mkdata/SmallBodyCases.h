// Two bodies whose elements the small-body tests write: comet Hale-Bopp and asteroid Ceres
// (JPL small-body elements, J2000 ecliptic).
#pragma once

#include "mkdata/SmallBodies.h"

inline SmallBody hale_bopp()
{
    SmallBody b;
    b.designation = "C/1995 O1 (Hale-Bopp)";
    b.q = 0.9174;
    b.e = 0.99496;
    b.a = b.q / (1 - b.e);
    b.incl_deg = 89.217;
    b.node_deg = 282.949;
    b.arg_peri_deg = 130.662;
    b.perihelion_jd = 2450538.4378;
    return b;
}

inline SmallBody ceres()
{
    SmallBody b;
    b.comet = false;
    b.designation = "1 Ceres (A801 AA)";
    b.a = 2.76662;
    b.e = 0.078636;
    b.q = b.a * (1 - b.e);
    b.incl_deg = 10.5868;
    b.node_deg = 80.2664;
    b.arg_peri_deg = 73.5316;
    b.mean_anomaly_deg = 334.327;
    b.epoch_jd = 2459800.5;
    return b;
}
