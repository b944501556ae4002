// Shared text line forms.
#include "TextForms.h"

#include "Format.h"
#include "Sky.h"

#include <cmath>

namespace {

// The name is the last field of its line and is written as it stands, so a line break inside it
// would split one record into two.
bool name_fits(const std::string& name, size_t limit, Report& report)
{
    if (name.empty() || name.size() > limit || name.find_first_of("\r\n") != std::string::npos || name.front() == ' ') {
        report.fail("name \"" + name + "\" does not fit its list line (1 to " + std::to_string(limit) +
                    " characters, no leading blank)");
        return false;
    }
    return true;
}

}  // namespace

std::string header_line(int type, int version)
{
    return strf("%d %d\n", type, version);
}

std::string hhmm_text(double ra)
{
    // Rounding once, in hundredths of a minute, lets a carry pass into the hours: 40519 gives 6
    // hours and 4519 hundredths, printed "645.19".
    long hundredths_of_minute = std::lround(ra / (2 * kPi) * 24.0 * 6000.0);
    // An angle just under 2π can round up to 144000, a whole circle, which becomes 0 and prints as
    // "000.00". A negative angle leaves a negative remainder, so a circle is added below.
    hundredths_of_minute %= 24L * 6000L;
    if (hundredths_of_minute < 0)
        hundredths_of_minute += 24L * 6000L;
    long hours = hundredths_of_minute / 6000;
    long minutes = hundredths_of_minute % 6000;
    return strf("%ld%02ld.%02ld", hours, minutes / 100, minutes % 100);
}

std::string text_list_line(long id, double ra, double dec, int code, const std::string& name, Report& report)
{
    if (!name_fits(name, kMaxListName, report))
        return "";
    return strf(" %ld %s %.4f %d %s\n", id, hhmm_text(ra).c_str(), dec / kDegToRad, code, name.c_str());
}

std::string search_list_line(double ra, double dec, double field_deg, const std::string& name, Report& report)
{
    if (!name_fits(name, kMaxSearchName, report))
        return "";
    return strf("%s %.4f %.2f %s\n", hhmm_text(ra).c_str(), dec / kDegToRad, field_deg, name.c_str());
}
