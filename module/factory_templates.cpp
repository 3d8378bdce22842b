// The 24 filter slots, each with its class identifier, creation function and setup record, then
// the property pages this build has.
#include "module/factory_templates.h"

#include <array>

#include "filter/slot_ids.h"
#include "filter/tarn_capture_slots.h"
#include "pages/page_catalogue.h"

namespace {

WCHAR kPinName[] = L"";
const AMOVIESETUP_MEDIATYPE kPinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_PIN kCapturePin[] = {{kPinName, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kPinTypes}};

struct ModuleTables {
  ModuleTables() {
    for (int i = 0; i < kSlotCount; ++i) {
      setup[i] = {&kSlotClassIds[i], nullptr, MERIT_DO_NOT_USE, 1, kCapturePin};
      // The slots' filters are shared between requests: their creation hands over a reference.
      templates[i] = {nullptr, &kSlotClassIds[i], SlotCreateFunction(i + 1), nullptr, &setup[i], TRUE};
    }
    count = kSlotCount;
    for (const PageEntry& page : kPageCatalogue)
      templates[count++] = {page.templateName, page.clsid, page.create, nullptr, nullptr, FALSE};
  }
  std::array<AMOVIESETUP_FILTER, kSlotCount> setup;
  std::array<CFactoryTemplate, kSlotCount + kPageCount> templates;
  int count;
};

}  // namespace

const CFactoryTable& ModuleFactoryTable() {
  static const ModuleTables tables;
  static const CFactoryTable table = {tables.templates.data(), tables.count};
  return table;
}
