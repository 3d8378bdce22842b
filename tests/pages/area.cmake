# The property pages: the page lists headless, the pages themselves in the GUI session (dialogs
# need a display). Pages are created through TarnCapture.ax, which sits beside the test.
add_dependencies(pages_tests TarnCapture)
# The tests' own triad page has its dialog in the test executable.
target_sources(pages_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/triad_page.rc)
target_link_libraries(pages_tests PRIVATE tarn_pages tarn_graphkit ole32 oleaut32 strmiids uuid comctl32 gdi32 user32)
set_tests_properties(pages_tests PROPERTIES TIMEOUT 120 RESOURCE_LOCK tarn_machine_registry LABELS headless)
# Two runs, one after the other, each within its own time limit: the pages' shared behaviour over
# every page, then each page's own tests.
tarn_add_gui_test(pages_gui_tests TARGET pages_tests FILTER "*PagesGui*:*LookingAtAPage*:*PageLayout*:*PageFrame*:*PageState*:*PageActions*:*FailedConnect*:*PageTriads*:*UnusableTriad*:*PageBindings*:*UnpluggedCamera*" TIMEOUT 600)
tarn_add_gui_test(pages_gui_page_tests TARGET pages_tests FILTER "*ImageParameters*:*ImageProcessing*:*ColourSettings*:*TriggerPage*:*IoPage*:*IoClick*:*TimingPage*:*DevicePages*" TIMEOUT 600)

# The screenshots of the GUI tests on one contact sheet, made after them on the Linux side.
set_tests_properties(pages_gui_tests pages_gui_page_tests PROPERTIES FIXTURES_SETUP pages_screenshots)
add_test(NAME pages_contact_sheet COMMAND ${CMAKE_SOURCE_DIR}/scripts/contact-sheet ${CMAKE_BINARY_DIR})
set_tests_properties(pages_contact_sheet PROPERTIES FIXTURES_REQUIRED pages_screenshots TIMEOUT 60)
