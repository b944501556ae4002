// Scrap Manager of the stand-in: one current scrap holding data by flavour ('TEXT', 'PICT',
// 'styl', ...).  Text also travels to and from the window system's clipboard through the back
// end (UTF-8 with LF line ends there, Mac Roman with CR line ends here); the headless back
// end has no clipboard, and the scrap stays the program's own.
#pragma once

#include "Types.h"

struct OpaqueScrapRef;
using ScrapRef = OpaqueScrapRef*;
using ScrapFlavorType = OSType;
using ScrapFlavorFlags = UInt32;

constexpr ScrapFlavorType kScrapFlavorTypeText = FourCC("TEXT");
constexpr ScrapFlavorType kScrapFlavorTypePicture = FourCC("PICT");
constexpr ScrapFlavorType kScrapFlavorTypeTextStyle = FourCC("styl");

enum : ScrapFlavorFlags {
    kScrapFlavorMaskNone = 0,
    kScrapFlavorMaskSenderOnly = 1,  // kept, never handed to the window system
};

enum : OSStatus {
    badScrapRefErr = -100,           // a reference from before the last ClearCurrentScrap
    scrapFlavorNotFoundErr = -102,   // the scrap holds no such flavour
    duplicateScrapFlavorErr = -103,  // the flavour was put already
};

// The current scrap.  It changes (and older references go stale) with ClearCurrentScrap,
// and when the window system's clipboard took a text from another program.
OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the scrap (and the window system's clipboard) to take new data.
OSStatus ClearCurrentScrap();
// Puts one flavour; a 'TEXT' flavour without kScrapFlavorMaskSenderOnly also goes to the
// window system's clipboard.  paramErr for a negative size or null data with a size.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flags, Size flavorSize,
                        const void* flavorData);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount);
// Copies at most *byteCount bytes of the flavour into destination; *byteCount becomes the
// number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination);

// Forgets the scrap (at toolbox stop).
void ScrapShutdown();
