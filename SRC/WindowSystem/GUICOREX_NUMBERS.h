// The window numbers: the size of the window table and the number of every window and drawing
// surface (namespace win).  Apart from the table, so that the catalogues, below the windows,
// may name the windows they fill, draw the defaults for or stand their requesters over.
#pragma once

constexpr int kWindowCount = 100;

// The window numbers.  The dialog resource of window n is number 128 + n.
namespace win {
inline constexpr long sky = 1;
inline constexpr long back_buffer = 2;  // the sky window's off-screen surface, never a dialog
inline constexpr long set_viewpoint = 3;
inline constexpr long first_after_sky = 3;  // the first that is neither the sky window nor its back buffer
inline constexpr long viewpoint_prefs = 4;
inline constexpr long about = 9;
inline constexpr long about_who = 10;
inline constexpr long when_where = 11;
inline constexpr long help = 12;
inline constexpr long flashcard = 13;
inline constexpr long help_popup = 14;
inline constexpr long text_viewer = 15;
inline constexpr long dso_legend = 16;
inline constexpr long help_picture = 17;
inline constexpr long aim_panel = 18;
inline constexpr long list = 19;
inline constexpr long dso_data = 20;
inline constexpr long enter = 21;
inline constexpr long show_mag = 22;
inline constexpr long mag_legend = 23;
inline constexpr long whats_up = 24;
inline constexpr long help_history = 25;
inline constexpr long constellation_rise_set = 26;  // no procedures: drawn once by its opener
inline constexpr long show_other = 28;
inline constexpr long edit_help = 29;
inline constexpr long center_other = 30;
inline constexpr long new_orbit = 31;
inline constexpr long lock_view = 32;
inline constexpr long vp_other = 33;
inline constexpr long movie = 34;
inline constexpr long show_planets = 35;
inline constexpr long ephemeris = 36;
inline constexpr long chart = 37;
inline constexpr long image = 39;
inline constexpr long clock_control = 40;
inline constexpr long image_full = 41;
inline constexpr long planet_data = 45;
inline constexpr long view_list = 46;
inline constexpr long sun_moon_data = 47;
inline constexpr long printer_page = 48;  // a surface only
inline constexpr long message = 50;
inline constexpr long toolbox = 51;
inline constexpr long planet_guide = 52;
inline constexpr long lunar_phases = 53;
inline constexpr long planet_rise_set = 56;
inline constexpr long star_search = 57;
inline constexpr long planning = 59;
inline constexpr long add_object = 61;
inline constexpr long star_data = 63;
inline constexpr long text_entry = 64;
inline constexpr long page_title = 65;
inline constexpr long hover = 66;
inline constexpr long location = 68;
inline constexpr long weekly_calendar = 69;
inline constexpr long event_alert = 70;
inline constexpr long seti = 72;
inline constexpr long startup_controls = 73;
inline constexpr long startup_sky = 74;
inline constexpr long month_calendar = 75;
inline constexpr long day = 76;
inline constexpr long info = 77;
inline constexpr long explore = 78;
inline constexpr long rendering_prefs = 79;
inline constexpr long navigator = 80;
inline constexpr long movie_stop = 81;
inline constexpr long planet_center = 82;
inline constexpr long movie_test = 83;
inline constexpr long stars_3d = 84;
inline constexpr long planet_moon_data = 85;
inline constexpr long flyby = 86;
inline constexpr long progress = 87;
inline constexpr long text_child = 88;
inline constexpr long graphics_child = 89;
inline constexpr long startup_prefs = 90;
inline constexpr long splash = 91;
inline constexpr long print_abort = 92;
inline constexpr long file_xref = 93;
inline constexpr long save_event = 94;
inline constexpr long install_event = 95;
inline constexpr long load_spacecraft = 96;
inline constexpr long gsc_legend = 97;
// Drawing surfaces that are not table entries: the numbers from first_beyond_table up, and the
// negative ones.
inline constexpr long first_beyond_table = kWindowCount;
inline constexpr long status_bar = 100;
inline constexpr long bridge = 1000;
inline constexpr long stars_3d_map = -2;
inline constexpr long where_map = -3;
inline constexpr long current_surface = -1;  // the surface the last drawing call selected
}  // namespace win
