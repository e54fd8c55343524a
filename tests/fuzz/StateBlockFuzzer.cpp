#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// libFuzzer target: any bytes as a host state block.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::initialiseFramework();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    auto& processor = fuzzsupport::freshSubject();
    processor.setStateInformation (data, (int) size);
    fuzzsupport::checkAppliedState (processor);
    return 0;
}
