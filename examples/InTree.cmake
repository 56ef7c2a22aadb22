# The example programs built with the project itself, from the same sources
# that examples/CMakeLists.txt builds against the installed package; the
# window tests run these.
if(TARGET platform_fltk)
  add_executable(fltk_report_lists ${CMAKE_CURRENT_LIST_DIR}/fltk_report_lists.cpp)
  target_link_libraries(fltk_report_lists PRIVATE orvex_replist platform_fltk)
  orvex_configure_target(fltk_report_lists)
endif()
