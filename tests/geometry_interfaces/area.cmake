# ITarnAOI, ITarnResample, ITarnScaler and ITarnImageFormat on filters from the module: the slot
# order from C, each method's result and what it asks of the simulator, the refusals of a graph
# that is not stopped and the pin's format after a change, in real graphs. Headless.
target_sources(geometry_interfaces_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/geometry_from_c.c)
add_dependencies(geometry_interfaces_tests TarnCapture)
target_link_libraries(geometry_interfaces_tests PRIVATE tarn_graphkit ole32 oleaut32 strmiids uuid advapi32)
set_tests_properties(geometry_interfaces_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry
                     LABELS headless)
