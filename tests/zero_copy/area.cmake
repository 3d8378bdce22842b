# Zero-copy delivery through Wine's graphs, both deliveries in one process, the AVI files of both
# compared frame by frame on the Linux side.
add_dependencies(zero_copy_tests TarnCapture)
target_link_libraries(zero_copy_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(zero_copy_tests PROPERTIES TIMEOUT 240 RESOURCE_LOCK tarn_machine_registry LABELS headless)
set_tests_properties(zero_copy_tests PROPERTIES FIXTURES_SETUP zero_copy_avi)

add_test(NAME zero_copy_avi_same_frames
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_same_avi.sh ${CMAKE_BINARY_DIR}/artefacts/zero_copy_tests/copied_rgb32.avi
                 ${CMAKE_BINARY_DIR}/artefacts/zero_copy_tests/lent_rgb32.avi 320 240)
set_tests_properties(zero_copy_avi_same_frames PROPERTIES FIXTURES_REQUIRED zero_copy_avi TIMEOUT 60 LABELS headless)
