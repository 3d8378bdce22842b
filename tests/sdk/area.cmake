# The SDK header as applications use it: every interface looked up on the filter and its pin, and
# the examples in C and C++ run against the simulator, in a real graph where they need frames.
# Headless.
target_sources(sdk_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/triggered_flash_example.c)
add_dependencies(sdk_tests TarnCapture)
target_link_libraries(sdk_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(sdk_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
