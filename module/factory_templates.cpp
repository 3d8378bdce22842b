// The table is empty until the filter slots and the property pages join it.
#include "module/factory_templates.h"

const CFactoryTable& ModuleFactoryTable() {
  static const CFactoryTable table = {nullptr, 0};
  return table;
}
