// Test support of the automatics area: one camera object opened on camera 1 of a scenario.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "camera/tarn.h"
#include "tests/support/sim_fixture.h"

namespace automatics_tests {

class CameraTest : public testing_support::SimTest {
 protected:
  void TearDown() override {
    camera.reset();
    SimTest::TearDown();
  }
  // Loads one camera with these extra scenario keys at this library version, opens it and clears
  // the call log.
  void Open(const std::string& keys, DWORD version = 0x04000000) {
    LoadScenario("[camera]\ncamera_id = 1\n" + keys + "\n");
    simctl_SetVersion(version);
    camera = std::make_unique<CTarn>();
    ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
    simctl_ClearCallLog();
  }
  int CallsSinceOpen(const char* entryPoint) const {
    return static_cast<int>(testing_support::CallsOf(entryPoint).size());
  }

  std::unique_ptr<CTarn> camera;
};

// Adapts a CTarn member of any integral or bool result to int, for tables of operations.
template <auto Operation>
int Call(const CTarn& object) {
  return static_cast<int>((object.*Operation)());
}

inline std::string CaseName(const char* name) { return std::string(name); }

// Table rows print as their name in failure messages.
template <class Row>
auto operator<<(std::ostream& out, const Row& row) -> decltype(row.name, out) {
  return out << row.name;
}

}  // namespace automatics_tests
