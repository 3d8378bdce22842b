# A slot's settings kept in the current user's registry across filter lifetimes, on filters created
# through the module with the simulator as camera. The filters write the registry and some tests
# set the machine's flip option, so the area takes turns with the other filter-creating programs.
add_dependencies(settings_tests TarnCapture)
target_link_libraries(settings_tests PRIVATE tarn_graphkit tarn_interfaces ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(settings_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
