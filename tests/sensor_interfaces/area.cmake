# The sensor automatics and face detection interfaces on filters from the module: the slot order
# from C, each method's result and what it asks of the simulator, failures, null pointers and face
# list sizes, and the queries and getters beside a streaming graph. Headless.
target_sources(sensor_interfaces_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sensor_from_c.c)
add_dependencies(sensor_interfaces_tests TarnCapture)
target_link_libraries(sensor_interfaces_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(sensor_interfaces_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
