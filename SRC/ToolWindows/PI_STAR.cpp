// The star information window.  Owns Ic_star_pidat_hdnum, Ee and the filling's re-entry flag.
#include "ToolWindows/PI_STAR.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_STARDATA.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/MISC_UTL.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Turns one star's catalogue record into the title and items 61 to 84 of the star window, and
// steps from star to star. Building and stepping both go through display_star_pidat, which reads
// the record and hands it to show_star_pidat; that runs the fill functions in turn over one work
// buffer. Ic_star_pi_idnum selects the star to show, while Ic_star_pidat_hdnum is set only after a
// complete filling and selects the notes file. A timer started with the window drives the flashing
// mark in the sky window, and the ways of closing stop it first.
long Ic_star_pidat_hdnum = 0;
std::uint16_t Ee = 0;

namespace {

constexpr Info_separator kSeparators[] = {
    {7, true},   {8, false},  {9, false}, {10, true},  {11, true},  {85, false}, {19, false}, {20, true}, {18, true},
    {23, false}, {22, false}, {24, true}, {21, true},  {27, false}, {26, false}, {28, true},  {25, true}, {32, false},
    {30, false}, {31, true},  {29, true}, {34, false}, {36, false}, {35, true},  {33, true},
};

constexpr long kBlinkPeriod = 600;
constexpr int kTextBuffer = 4096;
constexpr double kDegreesPerRadian = 57.29577951;

// Message-table labels of the lines.
enum Star_label : int {
    kLabelMagnitude = 79,
    kLabelStar = 84,
    kLabelLightYears = 85,
    kLabelClass = 86,
    kLabelColour = 88,
    kLabelBlue = 89,
    kLabelPmRa = 90,
    kLabelPmDec = 91,
    kLabelPeculiarity = 92,
    kLabelAbsolute = 93,
    kLabelPeriod = 96,
    kLabelSeparation = 98,
    kLabelAmplitude = 99,
    kLabelMag = 101,
    kLabelHip = 102,
    kLabelHd = 103,
    kLabelSao = 104,
    kLabelNotVariable = 133,
    kLabelNotDouble = 140,
    kLabelDesignation = 157,
    kLabelType = 200,
};

// Format strings (string n of list 140).
enum Star_format : long {
    kFormatClass = 480,
    kFormatMagnitude = 482,
    kFormatTitleStar = 483,
    kFormatTitleNamed = 484,
    kFormatTitle = 485,
    kFormatText = 486,
    kFormatAmplitude = 487,
    kFormatPeriod = 488,
    kFormatSeparation = 490,
    kFormatCompanion = 491,
    kFormatDistance = 492,
    kFormatValue = 493,
    kFormatMotion = 494,
    kFormatAbsolute = 495,
    kFormatNumber = 496,
};

const char* label(int line)
{
    return message_line(line);
}

std::string notes_path(long hd)
{
    char path[300];
    std::snprintf(path, sizeof path, "%s%ld.cmt", Dirs ? Dirs[kDirStarComments] : "", hd);
    return path;
}

bool notes_exist(long hd)
{
    // Notes files are named after the HD number, 48915 giving 48915.cmt, so a star without one
    // cannot have notes.
    if (hd <= 0)
        return false;
    FILE* file = fopenX(notes_path(hd).c_str(), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The proper name of the star-names list for an HD number, or null.
const char* proper_name(std::uint32_t hd)
{
    if (hd == 0 || !Vt_lists[kStarNamesSlot])
        return nullptr;
    for (auto* buffer = static_cast<Sky_text_buff*>(Vt_lists[kStarNamesSlot]->data); buffer; buffer = buffer->next)
        for (const Sky_text_str& record : buffer->records) {
            // A record with id 0 ends the whole list, not just this buffer, so the search stops
            // without following next. For the same reason an hd of 0 is turned away before the
            // search.
            if (record.id == 0)
                return nullptr;
            if (std::uint32_t(record.id) == hd)
                return record.text;
        }
    return nullptr;
}

std::string shown_designation(const char* designation)
{
    // Leaves room for each byte to grow to three, plus the terminator. The unsigned cast in the
    // loop is needed because iscntrl is undefined for negative values.
    char expanded[kDesignationBytes * 3 + 1];
    substitute_greek_char(designation, expanded, sizeof expanded);
    for (char* p = expanded; *p; ++p)
        if (std::iscntrl(static_cast<unsigned char>(*p)))
            *p = ' ';
    return StrTrim2(expanded);
}

void set_title(long window, const Star_pi_txt_str& r)
{
    char magnitude[64], title[256];
    // Magnitudes are stored in hundredths: -146 stands for -1.46. Eight leading blanks in the
    // designation mean that the star has none, and the title then uses the general word for a
    // star.
    sprintf2(magnitude, kFormatMagnitude, label(kLabelMagnitude), r.magnitude / 100.0);
    if (std::strncmp(r.designation, "        ", 8) == 0) {
        sprintf2(title, kFormatTitleStar, label(kLabelStar), magnitude);
    } else {
        const std::string designation = shown_designation(r.designation);
        if (const char* name = proper_name(r.hd_number))
            sprintf2(title, kFormatTitleNamed, label(kLabelDesignation), name, designation.c_str(), magnitude);
        else
            sprintf2(title, kFormatTitle, label(kLabelDesignation), designation.c_str(), magnitude);
    }
    set_window_titleX(window, title);
}

// Items 61 to 68: the place now, with rise and set.
void fill_position(State_str* state, long window, const Star_pi_txt_str& r, char* text)
{
    // The record counts thousandths of a degree and the shared place is in radians: 101287 is
    // 101.287 degrees, about 1.768 radians.
    Ra = r.ra_mdeg / 1000.0 / kDegreesPerRadian;
    Dec = r.dec_mdeg / 1000.0 / kDegreesPerRadian;
    char* position = fill_in_position_data(state, Ra, Dec);
    char rise[256] = "", set[256] = "";
    const bool rises_and_sets = calc_rise_set_formatted(state, Ra, Dec, rise, set) != 0;
    std::snprintf(text, kTextBuffer, "%s%s%s\n", position, rise, rises_and_sets ? set : "");
    free_X(position);
    NewlineToCR(text);
    long at = 0;
    for (short item : {61, 62, 63, 64})
        at = text_into_item(window, item, text, at, '\r');
    // One offset runs on through the whole text. After the four place lines, the rise line is cut
    // at its comma into items 65 and 67, then the set line into 66 and 68.
    at = text_into_item(window, 65, text, at, ',');
    at = text_into_item(window, 67, text, at, '\r');
    at = text_into_item(window, 66, text, at, ',');
    text_into_item(window, 68, text, at, '\r');
    // Without times the text ends in a single never-rises or never-sets line, so whatever the cuts
    // put into 65 and 66 is replaced by the none text.
    if (!rises_and_sets)
        for (short item : {65, 66})
            set_static_text_itemX(window, item, label(kNoneNumber), 0);
}

// Formats one line into the buffer and puts its value into the item.
template <typename... Args>
void line_into_item(long window, short item, char* text, long format, Args... args)
{
    sprintf2(text, format, args...);
    NewlineToCR(text);
    text_into_item(window, item, text, 0, '\r');
}

void fill_variable(long window, const Star_pi_txt_str& r, char* text)
{
    if (r.variable_type <= 0) {
        set_static_text_itemX(window, 69, label(kLabelNotVariable), 0);
        set_static_text_itemX(window, 70, "", 0);
        set_static_text_itemX(window, 71, "", 0);
        return;
    }
    char type[256];
    line_into_item(window, 69, text, kFormatText, label(kLabelType), decode_var_code(type, r.variable_type));
    // Blanked before the tests, so a missing amplitude or period does not leave the last star's
    // value. An amplitude of -9 or less means none, while 0 is shown. Both are in hundredths: a
    // period of 537 is 5.37.
    set_static_text_itemX(window, 70, "", 0);
    set_static_text_itemX(window, 71, "", 0);
    if (r.variable_amplitude > -9)
        line_into_item(window, 70, text, kFormatAmplitude, label(kLabelAmplitude), r.variable_amplitude / 100.0);
    if (r.variable_period > 0)
        line_into_item(window, 71, text, kFormatPeriod, label(kLabelPeriod), r.variable_period / 100.0);
}

void fill_double(long window, const Star_pi_txt_str& r, char* text)
{
    set_static_text_itemX(window, 73, "", 0);
    if (r.double_separation <= 0) {
        std::snprintf(text, kTextBuffer, "%s: %s\r\n", label(kLabelSeparation), label(kLabelNotDouble));
        NewlineToCR(text);
        text_into_item(window, 72, text, 0, '\r');
        return;
    }
    // The separation is stored in 500ths of the unit shown: 1000 becomes 2.
    line_into_item(window, 72, text, kFormatSeparation, label(kLabelSeparation), r.double_separation / 500.0,
                   label(kLabelArcmin));
    if (r.double_magnitude != 0)
        line_into_item(window, 73, text, kFormatCompanion, label(kLabelAmplitude), r.double_magnitude / 100.0,
                       label(kLabelMag));
}

void none_into_item(long window, short item, char* text, int line, int none)
{
    line_into_item(window, item, text, kFormatText, label(line), label(none));
}

void fill_physical(long window, const Star_pi_txt_str& r, char* text)
{
    // The distance is in thousandths of a parsec, and a parsec is about 3.26 light years: 7700
    // gives 25.1, which the cast cuts to 25.
    if (r.distance_mpc > 0)
        line_into_item(window, 79, text, kFormatDistance, label(kLabelDistance), long(r.distance_mpc * 3.26 / 1000),
                       label(kLabelLightYears));
    else
        none_into_item(window, 79, text, kLabelDistance, kNoneText);
    if (r.spectral_code != 0) {
        char spectral[8], luminosity[8] = "";
        decode_spec_class(spectral, r.spectral_code);
        // Luminosity codes are stored with 50 added: 55 is decoded as 5, and 50 or less leaves the
        // luminosity empty beside the spectral class.
        if (r.luminosity_code - 50 > 0)
            decode_lum_class(luminosity, r.luminosity_code - 50);
        line_into_item(window, 80, text, kFormatClass, label(kLabelClass), spectral, luminosity);
    } else {
        none_into_item(window, 80, text, kLabelClass, kNoneText);
    }
    // -99 and below mean no value, so a real colour index of -3 still appears, as -0.03. The
    // absolute magnitude further down uses -999 instead, because -553, a true -5.53, would
    // otherwise pass for missing.
    if (r.colour_index > -99)
        line_into_item(window, 81, text, kFormatValue, label(kLabelColour), r.colour_index / 100.0);
    else
        none_into_item(window, 81, text, kLabelColour, kNoneText);
    if (r.blue_magnitude > -99)
        line_into_item(window, 83, text, kFormatValue, label(kLabelBlue), r.blue_magnitude / 100.0);
    else
        none_into_item(window, 83, text, kLabelBlue, kNoneText);
    const struct {
        short item;
        int label;
        std::int32_t motion;
    } motions[] = {{77, kLabelPmRa, r.pm_ra}, {78, kLabelPmDec, r.pm_dec}};
    // A stored 0 is shown as none; other motions are divided by 100 million, so 25000000 becomes
    // 0.25.
    for (const auto& m : motions) {
        if (m.motion != 0)
            line_into_item(window, m.item, text, kFormatMotion, label(m.label), m.motion / 100000000.0);
        else
            none_into_item(window, m.item, text, m.label, kNoneText);
    }
    char peculiarity[256] = "";
    // The decoder must succeed too: a positive code it cannot decode is shown as none, just like
    // no code.
    if (r.peculiarity_code > 0 && decode_pec_code(peculiarity, r.peculiarity_code))
        line_into_item(window, 84, text, kFormatText, label(kLabelPeculiarity), peculiarity);
    else
        none_into_item(window, 84, text, kLabelPeculiarity, kNoneNumber);
    if (r.absolute_magnitude > -999)
        line_into_item(window, 82, text, kFormatAbsolute, label(kLabelAbsolute), r.absolute_magnitude / 100.0);
    else
        none_into_item(window, 82, text, kLabelAbsolute, kNoneText);
}

void number_into_item(long window, short item, char* text, int line, std::uint32_t number)
{
    if (number != 0)
        line_into_item(window, item, text, kFormatNumber, label(line), long(number));
    else
        none_into_item(window, item, text, line, kNoneNumber);
}

void update_ee(std::uint32_t hd)
{
    // The bits gather while these three stars are shown one after another, in any order and with
    // repeats: 1, 2 and 4 make 7. A star with another HD number, or with none, sets Ee back to 0.
    switch (hd) {
    case 37742: Ee |= 1; break;
    case 37128: Ee |= 2; break;
    case 36486: Ee |= 4; break;
    default: Ee = 0; break;
    }
}

void fill_numbers(long window, const Star_pi_txt_str& r, char* text)
{
    number_into_item(window, 74, text, kLabelHip, r.hip_number);
    number_into_item(window, 76, text, kLabelHd, r.hd_number);
    update_ee(r.hd_number);
    number_into_item(window, 75, text, kLabelSao, r.sao_number);
}

bool in_catalogue(long id, long first, long last)
{
    return id >= first && id <= last;
}

// Reads the record of a star with the reader prepared and closed around it.
bool read_star_record(long id, Star_pi_txt_str* record)
{
    // The close runs whether or not the read succeeded, so each prepare has its matching close.
    get_star_data(0, nullptr, kStarReaderPrepare);
    const bool read = get_star_data(id, record, kStarReaderRead) != 0;
    get_star_data(0, nullptr, kStarReaderClose);
    return read;
}

void close_star_window(State_str* state, long window)
{
    // Stopped first, because a tick calls flash_highlight with 1 and could bring the mark back
    // after the call below.
    kill_timerX(window, kStarBlinkTimer);
    flash_highlight(win::sky, Flasher_x, Flasher_y, Object_MN, 0);
    close_pidat_windows(state, window);
}

}  // namespace

void build_star_pidat_window(State_str* state, long window)
{
    if (!redraw_info_window(window, kSeparators))
        return;
    start_timerX(window, kStarBlinkTimer, kBlinkPeriod);
    display_star_pidat(state, window, Ic_star_pi_idnum);
    highlight_buttonX(window, pidat_item::close);
}

long display_star_pidat(State_str* state, long window, long id)
{
    Star_pi_txt_str record;
    if (!read_star_record(id, &record))
        return -1;
    // Centring is enabled only for ids below kFirstFaintStarId. This comes after the read, so a
    // star that cannot be read, answered with -1, changes no item.
    ghost_gadgetX(window, pidat_item::centre, id < kFirstFaintStarId ? 1 : 0);
    return show_star_pidat(state, window, &record);
}

long show_star_pidat(State_str* state, long window, Star_pi_txt_str* record)
{
    static bool filling = false;
    // While a filling runs, or when no buffer can be had, the caller still gets the record's HD
    // number, but this call writes no item and leaves Ic_star_pidat_hdnum alone.
    if (filling)
        return record->hd_number;
    filling = true;
    char* text = static_cast<char*>(mallocX(kTextBuffer, "cEditBuf", 1));
    if (!text) {
        filling = false;
        return record->hd_number;
    }
    // Changes the caller's own record, and has to come before set_title, which prints the
    // designation with this ninth character.
    if (record->designation[8] == '\'')
        record->designation[8] = ' ';
    set_title(window, *record);
    fill_position(state, window, *record, text);
    fill_variable(window, *record, text);
    fill_double(window, *record, text);
    fill_physical(window, *record, text);
    fill_numbers(window, *record, text);
    free_X(text);
    filling = false;
    Ic_star_pidat_hdnum = long(record->hd_number);
    return Ic_star_pidat_hdnum;
}

void toggle_star_notes_button(long window, long id, short item)
{
    Star_pi_txt_str record;
    const bool read = read_star_record(id, &record);
    ghost_gadgetX(window, item, read && notes_exist(long(record.hd_number)) ? 1 : 0);
}

long previous_star_id(const State_str* state, long id)
{
    const long first = long(kFirstStarId), last = first + state->ic_star_count - 1;
    if (id >= kFirstFaintStarId) {
        const Star_place place = star_place(id);
        // Faint ids step back by 1000, which is one record, until record 0; from there the ring
        // goes on with the last bright star.
        return place.record > 0 ? id - 1000 : last;
    }
    // The bright ids form a ring: with a count of 3, the id before first is first + 2, and
    // next_star_id leads from first + 2 back to first.
    return in_catalogue(id - 1, first, last) ? id - 1 : last;
}

long next_star_id(const State_str* state, long id)
{
    const long first = long(kFirstStarId), last = first + state->ic_star_count - 1;
    if (id >= kFirstFaintStarId)
        return first;
    return in_catalogue(id + 1, first, last) ? id + 1 : first;
}

void star_pidat_item(State_str* state, short item, bool from_host)
{
    constexpr long window = win::star_data;
    switch (item) {
    case pidat_item::close:
        kill_timerX(window, kStarBlinkTimer);
        if (from_host)
            turn_off_pi_flasher();
        close_pidat_windows(state, window);
        break;
    case pidat_item::help: show_helpX(Help_page, 1, nullptr, 1); break;
    case pidat_item::notes:
        if (Ic_star_pidat_hdnum > 0)
            display_scroll_textX(state, win::sky, 300, 200, notes_path(Ic_star_pidat_hdnum).c_str(), nullptr,
                                 message_line(156), 7);
        break;
    case pidat_item::centre:
        centre_on_shown_object(state, from_host);
        set_flashing_star(state);
        zz(0);
        Object_MN = object_kind::bright_star;
        break;
    case pidat_item::previous:
    case pidat_item::next:
        // The id moves first, since the notes button, the record and the items are all taken from
        // it. It stays moved even when the new record cannot be read.
        Ic_star_pi_idnum = item == pidat_item::previous ? previous_star_id(state, Ic_star_pi_idnum)
                                                        : next_star_id(state, Ic_star_pi_idnum);
        toggle_star_notes_button(window, Ic_star_pi_idnum, pidat_item::notes);
        display_star_pidat(state, window, Ic_star_pi_idnum);
        flash_highlight(win::sky, Flasher_x, Flasher_y, Object_MN, 0);
        break;
    default: break;
    }
}

long process_star_pidat_window(State_str* state, Message_str* message, long window)
{
    if (take_window_message(state, message, window, close_star_window))
        return 1;
    // Ticks are recognised by the message type before the gadget is looked at. They call
    // flash_highlight with 1, while closing and stepping call it with 0.
    if (message->type == message_kind::timer)
        flash_highlight(win::sky, Flasher_x, Flasher_y, Object_MN, 1);
    else if (message->gadget >= pidat_item::close && message->gadget <= pidat_item::next)
        star_pidat_item(state, message->gadget, false);
    return 1;
}
