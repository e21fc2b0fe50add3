// Entry point of every test program. Under Wine a crash or an assert must end
// the test, never leave a dialog waiting on the virtual desktop.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <cstdlib>
#include <stdlib.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    _set_error_mode(_OUT_TO_STDERR);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
