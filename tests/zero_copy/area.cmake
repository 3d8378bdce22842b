# Zero-copy delivery through Wine's graphs, both deliveries in one process, the AVI files of both
# compared frame by frame on the Linux side.
add_dependencies(zero_copy_tests TarnCapture)
target_link_libraries(zero_copy_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(zero_copy_tests PROPERTIES TIMEOUT 240 RESOURCE_LOCK tarn_machine_registry LABELS headless)
