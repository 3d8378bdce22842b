# The layer's tests drive a test module built on it: a pattern source filter and its property page.
file(GLOB DSHOW_TESTFILTER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/testfilter/*.cpp)
add_library(tarn_dshow_testfilter MODULE ${DSHOW_TESTFILTER_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/testfilter/testfilter.def
            ${CMAKE_CURRENT_LIST_DIR}/testfilter/testfilter.rc)
set_target_properties(tarn_dshow_testfilter PROPERTIES PREFIX "")
target_link_libraries(tarn_dshow_testfilter PRIVATE tarn_dshow)

target_link_libraries(dshow_tests PRIVATE tarn_dshow tarn_graphkit)
add_dependencies(dshow_tests tarn_dshow_testfilter TarnCapture)
set_tests_properties(dshow_tests PROPERTIES TIMEOUT 90 FIXTURES_SETUP dshow_avi)

# The AVI files the capture tests wrote, read back on the Linux side.
set(DSHOW_AVI_DIR ${CMAKE_BINARY_DIR}/artefacts/dshow_tests)
foreach(check
        "capture_builder_rgb32.avi 30 320 240 bgra"
        "direct_mux_rgb24_176x144.avi 20 176 144 bgr24")
  separate_arguments(check_args UNIX_COMMAND "${check}")
  list(GET check_args 0 check_file)
  add_test(NAME dshow_avi_${check_file} COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_avi.sh ${DSHOW_AVI_DIR}/${check_args})
  set_tests_properties(dshow_avi_${check_file} PROPERTIES FIXTURES_REQUIRED dshow_avi TIMEOUT 30)
endforeach()

tarn_add_gui_test(dshow_gui_tests TARGET dshow_tests FILTER "DshowGui*" TIMEOUT 90)
