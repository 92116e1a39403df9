#pragma once
// Shared by the bridge tests: an empty data folder of the running case's own, so cases never see
// each other's saved state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/paths.h"

namespace bridge_test {

// Makes <temp>/<prefix><pid>_<case name> afresh and sets it as the data folder. Returns it; the
// case removes it in its TearDown.
inline std::filesystem::path fresh_case_data_dir(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::paths::set_data_dir(dir.string());
    return dir;
}

}  // namespace bridge_test
