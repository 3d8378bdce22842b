# The binding test loads the simulator variant that lacks one entry point.
add_dependencies(camera_tests Tarn_api_64_229)
target_compile_definitions(camera_tests PRIVATE TARN_SIM_OMITTED_EXPORT="${SIM_OMITTED_EXPORT}")
