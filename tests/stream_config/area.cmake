# IAMStreamConfig and the pin's controls, on filters created through the module (which read the
# driver's registry options, some of which a test sets); one C translation unit uses the SDK
# header as C applications do.
target_sources(stream_config_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sdk_from_c.c)
add_dependencies(stream_config_tests TarnCapture)
target_link_libraries(stream_config_tests PRIVATE tarn_graphkit tarn_interfaces ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(stream_config_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
