// The shared registration fixture as the registration tests name it: unqualified, in the area's
// namespace.
#pragma once

#include "tests/support/registration_fixture.h"

namespace registration_test {

using testing_support::CategoryEntry;
using testing_support::kMachineKey;
using testing_support::kWowKey;
using testing_support::MachineDword;
using testing_support::MachineKeyExists;
using testing_support::MachineString;
using testing_support::RegistrationTest;
using testing_support::RunRegsvr32;
using testing_support::Scenario;
using testing_support::SetMachineDword;
using testing_support::SlotEntries;
using testing_support::SlotKey;
using testing_support::SlotNameMap;
using testing_support::SlotNames;
using testing_support::TarnModule;

}  // namespace registration_test
