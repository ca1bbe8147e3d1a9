#include "report/git/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ProgramRun, AVariableGivenReplacesTheProcesssOwnAndTheRestArePassedOn) {
    setenv("TOLVANE_GIVEN", "own", 1);
    setenv("TOLVANE_KEPT", "kept", 1);
    const ProgramRun run = RunProgram(
        {"sh", "-c", "printf '%s %s %s' \"$TOLVANE_GIVEN\" \"$TOLVANE_KEPT\" \"$TOLVANE_NEW\""},
        {"TOLVANE_GIVEN=given", "TOLVANE_NEW=new"}, {});
    unsetenv("TOLVANE_GIVEN");
    unsetenv("TOLVANE_KEPT");
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "given kept new");
}
