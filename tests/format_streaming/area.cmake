# Formats chosen through IAMStreamConfig and streamed through real graphs: the capture module
# loaded beside the test, Wine's Sample Grabber, Null Renderer, capture graph builder and AVI Mux.
# The graphs are those of the live video tests (tests/support/live_graph.h). Headless.
add_dependencies(format_streaming_tests TarnCapture)
target_link_libraries(format_streaming_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(format_streaming_tests PROPERTIES TIMEOUT 90 RESOURCE_LOCK tarn_machine_registry LABELS headless
                     FIXTURES_SETUP format_streaming_avi)

# The AVI files of the set formats, read back on the Linux side as the live video files are. Wine's
# AVI Mux writes the stream format without the bit masks that follow the header, so readers take
# 16-bit bit fields as 5-6-5 and the RGB555 file reads as rgb565le.
tarn_add_avi_checks(format_streaming_avi format_streaming_avi ${CMAKE_BINARY_DIR}/artefacts/format_streaming_tests
                    "format_rgb32.avi 640 480 bgra"
                    "format_rgb24.avi 320 240 bgr24"
                    "format_rgb565.avi 160 120 rgb565le"
                    "format_rgb555.avi 320 240 rgb565le"
                    "format_rgb8.avi 320 240 pal8"
                    "format_uyvy.avi 640 480 uyvy422")
