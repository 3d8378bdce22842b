# ITarnTrigger, ITarnTriggerDebounce, ITarnFlash, ITarnIO and ITarnEvent on filters from the module:
# the slot order from C, each method's result and what it asks of the simulator, failures and null
# pointers, the trigger mode in a running graph, the filter's own events kept from applications,
# and the getters beside a streaming graph. Headless.
target_sources(trigger_interfaces_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/trigger_from_c.c)
add_dependencies(trigger_interfaces_tests TarnCapture)
target_link_libraries(trigger_interfaces_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32 user32)
set_tests_properties(trigger_interfaces_tests PROPERTIES TIMEOUT 180 RESOURCE_LOCK tarn_machine_registry LABELS headless)
