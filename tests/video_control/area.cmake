# IAMVideoControl, IAMFilterMiscFlags, IKsPropertySet and the vendor text of the capture filter,
# stopped and in real graphs: the capture module loaded beside the test, Wine's Sample Grabber and
# Null Renderer (tests/support/live_graph.h). Headless.
add_dependencies(video_control_tests TarnCapture)
target_link_libraries(video_control_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(video_control_tests PROPERTIES TIMEOUT 90 RESOURCE_LOCK tarn_machine_registry LABELS headless)
