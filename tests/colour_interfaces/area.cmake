# The colour and image-processing interfaces, ITarnFocus and ITarnDigitalZoom on filters from the
# module: the slot order from C, each method's result and what it asks of the simulator, failures,
# null pointers and buffer sizes, and the getters beside a streaming graph. Headless.
target_sources(colour_interfaces_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/colour_from_c.c)
add_dependencies(colour_interfaces_tests TarnCapture)
target_link_libraries(colour_interfaces_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(colour_interfaces_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
