# The filter's standard controls on filters created through the module, checked in the
# simulator's state.
add_dependencies(standard_controls_tests TarnCapture)
target_link_libraries(standard_controls_tests PRIVATE ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(standard_controls_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
