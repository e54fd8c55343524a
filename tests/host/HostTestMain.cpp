#include "HostProcess.h"

#include <gtest/gtest.h>

// No framework initialiser lives for the whole run: each test starts and stops the framework
// itself, so that stopping it unloads the hosted module as a host's shutdown does.
int main (int argc, char** argv)
{
    quellwort::hosting::prepareHostProcess();
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
