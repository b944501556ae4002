// The line forms of the program's text data files that several builders share: the header
// line, the right ascension as HHMM.mm, text-list lines (constellation and star names) and
// search-list lines.  Each refuses a text its loader would cut or misread.
#pragma once

#include "Output.h"

#include <string>

// "TYPE VERSION\n".
std::string header_line(int type, int version);

// Right ascension (radians) as hours × 100 + minutes, minutes with two decimals ("645.19").
std::string hhmm_text(double ra);

// The longest name a text-list or city-list line keeps (its loader reads 24 characters, the
// blank before the name included).
constexpr size_t kMaxListName = 23;
// The longest name of a search list (24 characters after the numbers).
constexpr size_t kMaxSearchName = 24;

// " ID HHMM.mm DEC CODE NAME\n" (type 5 text list); a name that is empty, too long or holds a
// line break is reported and "" returned.
std::string text_list_line(long id, double ra, double dec, int code, const std::string& name, Report& report);

// "HHMM.mm DEC FIELD NAME\n" (type 13 search list; the field of view in degrees).
std::string search_list_line(double ra, double dec, double field_deg, const std::string& name, Report& report);
