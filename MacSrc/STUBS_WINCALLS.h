// The Windows-style calls the core makes of its host that draw nothing of their own:
// relocatable memory handles, the numbered string lists 140 and 141, the modal message box,
// zero-terminated strings, timing, events and the process, and the stubs of calls this host
// has no use for.  No globals of its own (the
// event calls fill curEvent, STUBS_EVENTS.h).  Called throughout the core.
#pragma once

#include "Toolbox/Events.h"
#include "Toolbox/Types.h"

constexpr short kStringList = 140;
constexpr short kExtraStringList = 141;
// String numbers of list 140 above this give nothing; list 141 holds up to 59 strings.
constexpr unsigned kLastString = 563;
constexpr long kLastExtraString = 59;

// A relocatable block (not cleared), or null; the flags are not used.
Handle GlobalAlloc(UInt16 flags, long size);
// Locks the block and returns its address; 0 for a null handle or a refused lock.
Ptr GlobalLock(Handle h);
void GlobalUnlock(Handle h);
void GlobalFree(Handle h);

// String `id` of list 140 into `buffer`, cut to size - 1 characters; its length, or 0 with an
// empty buffer for a missing string (after the debug text "No string") or an id above 563.
int LoadString(void* instance, unsigned id, char* buffer, int size);
// String `id` of list 141 into `buffer` (256 bytes); its length.  An id above 59 is read all
// the same after the debug text "id too big".
long LoadExtraString(long id, char* buffer);

// Message box styles: bit 0x4 hides the second button (item 3).
constexpr long kOneButton = 0x4;
// The modal message box (dialog 500) with `text`: 1 for its first button, 3 for the second
// (the order to end the program).  The owner and the title are not shown.  When the box
// cannot be made the text goes to the debug output and the answer is 1.
long MessageBox(void* owner, const char* text, const char* title, long style);

char* lstrcpy(char* dst, const char* src);
char* lstrcat(char* dst, const char* src);
int lstrcmp(const char* a, const char* b);
// 1 for an ASCII letter or digit, 0 for every other value (accented letters too).
int IsCharAlphaNumeric(int c);

// Waits `ticks` ticks (1/60 s); nothing else runs meanwhile.
void _TBDelay(long ticks);
// Waits at most `sleep` ticks for an event of any kind into curEvent; true when one came.
Boolean GetEvent(long sleep);
// Does nothing: events are dispatched by TempProcessEvent.
void DispatchMessage(const EventRecord* event);
// Does nothing: the random generator is seeded once at the host's start.
void randomize();
void MakeMeTheFrontProcess();
// Not offered on this host: writes "Missing GetFreeSystemResources" and returns 0.
long GetFreeSystemResources(long kind);
