// Machine features and the program's folder path.  Owns the feature flags and gAPPaths.
#include "APPUTILS_MACHINE.h"

UInt8 gColorOK = 0;
UInt8 gMoviesOK = 0;
UInt8 gFastFPU = 1;
UInt8 gStereoOK = 1;
UInt8 gSixteenBitOK = 1;
UInt8 hasAppleTalk = 0;
UInt8 gFadeOK = 0;
Str255 gAPPaths = {0};

void CheckMachineFeatures()
{
    gColorOK = 1;
    gMoviesOK = 1;
    gFastFPU = 1;
    gStereoOK = 1;
    gSixteenBitOK = 1;
    hasAppleTalk = 0;
    gFadeOK = 0;
}

void GetVTPaths()
{
    gAPPaths[0] = 0;
}
