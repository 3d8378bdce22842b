# The capture filter tests load TarnCapture.ax beside them, and they set machine registry values
# that other areas read: those runs must not overlap.
add_dependencies(capture_filter_tests TarnCapture)
target_link_libraries(capture_filter_tests PRIVATE ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(capture_filter_tests PROPERTIES TIMEOUT 60 RESOURCE_LOCK tarn_machine_registry)
