# Registration calls the module's exports: TarnCapture.ax must sit beside the test program. The
# machine registry keys and the category entries are shared by every program of the prefix, so
# the programs that write them take turns.
add_dependencies(registration_tests TarnCapture)
set_tests_properties(registration_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry)

tarn_add_gui_test(registration_gui_tests TARGET registration_tests FILTER "DeviceManagerGui*" TIMEOUT 120)
