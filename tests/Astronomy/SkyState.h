// A state record for the engine's tests at a place on the Earth and a universal-time instant,
// with its trigonometry cache and its date completed; while it lives the global State points at
// it (the trigonometry switch reads it).
#pragma once

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "DateFixture.h"

#include <memory>

class SkyState {
public:
    SkyState() : state_(std::make_unique<State_str>()) { State = state_.get(); }
    ~SkyState() { State = nullptr; }
    SkyState(const SkyState&) = delete;
    SkyState& operator=(const SkyState&) = delete;

    // Latitude and longitude in degrees, longitude east positive as in an atlas; the zone in
    // hours west of Greenwich as the state keeps it.
    SkyState& at(double latitude_deg, double east_longitude_deg, double zone_hours_west = 0, double height_m = 0)
    {
        state_->latitude = latitude_deg * Deg_to_rad;
        state_->longitude = -east_longitude_deg * Deg_to_rad;
        state_->time_zone = zone_hours_west;
        state_->height = height_m;
        set_turbo_vars(state_.get(), &state_->turbo);
        complete_date_info(state_.get(), &state_->gmt_date);
        return *this;
    }

    SkyState& ut(int year, int month, int day, int hour = 0, int minute = 0, double seconds = 0)
    {
        state_->gmt_date = make_date(year, month, day, hour, minute, seconds);
        complete_date_info(state_.get(), &state_->gmt_date);
        return *this;
    }

    // The state's instant as a Julian date.
    double jd() const { return 2444238.5 + state_->gmt_date.day_number; }

    State_str* operator->() const { return state_.get(); }
    State_str* get() const { return state_.get(); }

private:
    std::unique_ptr<State_str> state_;
};
