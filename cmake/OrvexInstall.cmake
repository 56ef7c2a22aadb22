# `cmake --install` puts the libraries, their public headers (each library's
# orvex_public_headers, kept in their folders: #include "replist/Orvex_replist.h")
# and the CMake package Orvex under the prefix, so that other projects use
# find_package(Orvex CONFIG).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(orvex_libraries)
foreach(library platform_classes platform_graphics platform_controls platform_grids platform_forms
    platform_streaming platform_headless platform_ui platform_fltk orvex_base orvex_dstruct
    orvex_replist)
  if(TARGET ${library})
    list(APPEND orvex_libraries ${library})
  endif()
endforeach()
install(TARGETS ${orvex_libraries}
  EXPORT OrvexTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(orvex_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Orvex)
if(TARGET platform_fltk)
  set(ORVEX_PACKAGE_HAS_FLTK ON)
else()
  set(ORVEX_PACKAGE_HAS_FLTK OFF)
endif()
install(EXPORT OrvexTargets NAMESPACE Orvex:: DESTINATION ${orvex_package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvexConfig.cmake
  INSTALL_DESTINATION ${orvex_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvexConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/OrvexConfig.cmake
  ${PROJECT_BINARY_DIR}/OrvexConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvexFindFLTK.cmake
  DESTINATION ${orvex_package_dir})
