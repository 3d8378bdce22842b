# tarncap end to end: the tool runs as a child process beside the test program (and once
# in-process, for the camera loss). Registration writes the machine registry and the category, so
# the area takes turns with the other programs that do; the AVI file it writes is read back with
# ffprobe on the Linux side.
target_link_libraries(tarncap_tests PRIVATE tarncap_core)
add_dependencies(tarncap_tests tarncap TarnCapture)
set_tests_properties(tarncap_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry
                     FIXTURES_SETUP tarncap_avi)

add_test(NAME tarncap_avi_capture_30
         COMMAND ${CMAKE_SOURCE_DIR}/tests/dshow/check_avi.sh ${CMAKE_BINARY_DIR}/artefacts/tarncap_tests/capture_30.avi
                 30 1280 1024 bgra)
set_tests_properties(tarncap_avi_capture_30 PROPERTIES FIXTURES_REQUIRED tarncap_avi TIMEOUT 30)

# The capture that took its format from the slot's settings, which the capture before it saved.
add_test(NAME tarncap_avi_settings_restored
         COMMAND ${CMAKE_SOURCE_DIR}/tests/dshow/check_avi.sh
                 ${CMAKE_BINARY_DIR}/artefacts/tarncap_tests/settings_restored.avi 5 640 480 bgr24)
set_tests_properties(tarncap_avi_settings_restored PROPERTIES FIXTURES_REQUIRED tarncap_avi TIMEOUT 30)

# One frame per software trigger (trigger_test.cpp).
add_test(NAME tarncap_avi_trigger_3
         COMMAND ${CMAKE_SOURCE_DIR}/tests/dshow/check_avi.sh ${CMAKE_BINARY_DIR}/artefacts/tarncap_tests/trigger_3.avi
                 3 1280 1024 bgra)
set_tests_properties(tarncap_avi_trigger_3 PROPERTIES FIXTURES_REQUIRED tarncap_avi TIMEOUT 30)

# The captures of format_test.cpp's cases: name, width, height and ffprobe's pixel format.
foreach(format_case "ByNumber 800 600 rgb565le" "BySubtype 1280 1024 bgr24" "BySize 640 480 bgra"
                    "BySubtypeAndSize 320 240 uyvy422" "InsideTheRange 648 484 bgr24")
  separate_arguments(format_case)
  list(GET format_case 0 case_name)
  list(GET format_case 1 case_width)
  list(GET format_case 2 case_height)
  list(GET format_case 3 case_pixels)
  add_test(NAME tarncap_avi_format_${case_name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/dshow/check_avi.sh
                   ${CMAKE_BINARY_DIR}/artefacts/tarncap_tests/format_${case_name}.avi 5 ${case_width} ${case_height}
                   ${case_pixels})
  set_tests_properties(tarncap_avi_format_${case_name} PROPERTIES FIXTURES_REQUIRED tarncap_avi TIMEOUT 30)
endforeach()

# `tarncap properties` shows the system's property frame: in the GUI session.
tarn_add_gui_test(tarncap_gui_tests TARGET tarncap_tests FILTER "*TarncapGui*" TIMEOUT 120)
