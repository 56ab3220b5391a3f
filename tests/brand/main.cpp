// The brand tests' runner. Started as "--print-own-brand FILE", it writes
// what it reads from its own trailer to FILE instead: the tests brand a copy
// of this program and ask that copy.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "brand/SponsorLink.h"
#include "brand/UMisc.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--print-own-brand") == 0) {
        std::string code;
        const bool branded = brand::GetBrandInfo(brand::OwnProgramFile(), code);
        std::ofstream(argv[2], std::ios::binary) << (branded ? "branded:" : "unbranded:") << code;
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
