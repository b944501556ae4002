// Linked into every test program (tests/EveryTestProgram.cpp): for every test whose code may
// reach cleanup (a missing essential catalogue, a fatal error), the end of the process
// is replaced by a handler that only counts, so that a test is never cut short with status 0.
// A death test that wants the real end restores it with SetExitToShellHandler(nullptr).
#pragma once

#include "Toolbox/Processes.h"

#include <gtest/gtest.h>

inline int gExitRequests = 0;

class ExitGuard : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetExitToShellHandler([] { ++gExitRequests; });
    }
    void TearDown() override { SetExitToShellHandler(nullptr); }
};

inline ::testing::Environment* const kExitGuard = ::testing::AddGlobalTestEnvironment(new ExitGuard);
