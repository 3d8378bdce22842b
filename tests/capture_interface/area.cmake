# ITarnCapture and ITarnCaptureEx on filters from the module: the slot order from C and C++, the
# methods' results and what they ask of the simulator. Headless.
target_sources(capture_interface_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/capture_from_c.c)
add_dependencies(capture_interface_tests TarnCapture)
target_link_libraries(capture_interface_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(capture_interface_tests PROPERTIES TIMEOUT 90 RESOURCE_LOCK tarn_machine_registry LABELS headless)
