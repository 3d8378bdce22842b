// The 24 filter slots, each with its class identifier, creation function and setup record. The
// property pages join the table after them.
#include "module/factory_templates.h"

#include <array>

#include "filter/slot_ids.h"
#include "filter/tarn_capture_slots.h"

namespace {

WCHAR kPinName[] = L"";
const AMOVIESETUP_MEDIATYPE kPinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_PIN kCapturePin[] = {{kPinName, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kPinTypes}};

struct SlotTables {
  SlotTables() {
    for (int i = 0; i < kSlotCount; ++i) {
      setup[i] = {&kSlotClassIds[i], nullptr, MERIT_DO_NOT_USE, 1, kCapturePin};
      // The slots' filters are shared between requests: their creation hands over a reference.
      templates[i] = {nullptr, &kSlotClassIds[i], SlotCreateFunction(i + 1), nullptr, &setup[i], TRUE};
    }
  }
  std::array<AMOVIESETUP_FILTER, kSlotCount> setup;
  std::array<CFactoryTemplate, kSlotCount> templates;
};

}  // namespace

const CFactoryTable& ModuleFactoryTable() {
  static const SlotTables slots;
  static const CFactoryTable table = {slots.templates.data(), kSlotCount};
  return table;
}
