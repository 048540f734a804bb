#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "TestRuntime.h"
#include "platform/resources/Resources.h"

namespace testing_support {

// A throwaway content folder for loader tests; restores the shipped content root afterwards.
class ContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("rumble-content-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    previous_ = platform::Resources::contentRoot();
    platform::Resources::SetContentRoot(root_);
  }
  void TearDown() override {
    platform::Resources::SetContentRoot(previous_);
    std::filesystem::remove_all(root_);
    RuntimeTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    platform::Resources::ClearCache();
  }
  // Gone from the disk, and nothing else: what was loaded stays loaded.
  void RemoveFile(const std::string& relative) { std::filesystem::remove(root_ / relative); }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
