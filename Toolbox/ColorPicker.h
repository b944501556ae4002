// The colour picker of the stand-in: our own dialog ('DLOG' 30003 in Resources/toolbox.r) with
// a slider and a number field (0 to 255) for each of red, green and blue, and the new colour
// shown above the one it started from.
#pragma once

#include "Types.h"

constexpr short kColorPickerDialogID = 30003;

// Shows the picker with its top-left corner at where (global; (0, 0) centres it) and the
// prompt, starting from inColor.  True with the chosen colour in outColor after OK; false,
// outColor left as it was, after Cancel or when the layout is missing.
Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor* inColor, RGBColor* outColor);
