#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Log lines still reach every capture; standard error stays readable.
    if (std::getenv("TETHER_VERBOSE") == nullptr) engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
