// Text Utilities of the stand-in: comparing length-prefixed Mac Roman strings.  No globals.
#pragma once

#include "Types.h"

// True when the two strings are equal; without case sensitivity capitals equal small letters,
// without diacritical sensitivity an accented letter equals its plain letter (é, É, e, E).
Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);
