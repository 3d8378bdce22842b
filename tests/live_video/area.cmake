# Live video through real graphs: the capture module loaded beside the test, Wine's Sample Grabber,
# Null Renderer, capture graph builder and AVI Mux. Headless: no test here needs a display.
add_dependencies(live_video_tests TarnCapture)
target_link_libraries(live_video_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(live_video_tests PROPERTIES TIMEOUT 90 RESOURCE_LOCK tarn_machine_registry LABELS headless
                     FIXTURES_SETUP live_video_avi)

# The AVI files the capture tests wrote, read back on the Linux side: frame count, size, pixel format.
tarn_add_avi_checks(live_video_avi live_video_avi ${CMAKE_BINARY_DIR}/artefacts/live_video_tests
                    "live_rgb32.avi 320 240 bgra"
                    "live_rgb24.avi 320 240 bgr24"
                    "live_uyvy.avi 320 240 uyvy422")
