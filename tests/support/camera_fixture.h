// A camera object on a fresh simulator: the fixture of the areas that drive the camera library
// through CTarn.
#pragma once

#include <memory>
#include <string>

#include "camera/tarn.h"
#include "tests/support/sim_fixture.h"

namespace testing_support {

// Each test starts from the default scenario with a camera object whose library is loaded and
// that has no camera open yet.
class CameraTest : public SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads the scenario (the current one stays when it is empty), opens camera 1 on the fixture's
  // camera object and clears the call log.
  void Open(const std::string& scenario = std::string());
  // A scenario of one camera (camera id 1) with these camera keys after these library keys.
  static std::string OneCamera(const std::string& keys, const std::string& library = std::string());
  // The library key of this version (major << 24 | minor << 16 | build).
  static std::string Version(DWORD version);

  std::unique_ptr<CTarn> camera;
};

}  // namespace testing_support
