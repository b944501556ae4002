// Linked into every test program: a call that reaches the end of the run (cleanup after a
// missing essential file, a fatal error) only counts, so no test is cut short with status 0.
#include "Support/ExitGuard.h"
