// Test support of the automatics area: camera 1 of a scenario opened at a library version, and
// helpers for tables of operations.
#pragma once

#include <ostream>
#include <string>

#include "camera/tarn.h"
#include "tests/support/camera_fixture.h"

namespace automatics_tests {

// The shared camera fixture with the area's way of opening: camera 1 with these scenario keys at
// this library version.
class CameraTest : public testing_support::CameraTest {
 protected:
  void Open(const std::string& keys, DWORD version = 0x04000000) {
    testing_support::CameraTest::Open(OneCamera(keys, Version(version)));
  }
  int CallsSinceOpen(const char* entryPoint) const {
    return static_cast<int>(testing_support::CallsOf(entryPoint).size());
  }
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
