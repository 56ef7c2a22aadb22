# Finds the core library of FLTK 1.3 (no OpenGL, forms or image libraries are
# needed) and gives it as the imported target Orvex::FLTK, which brings X11.
# Used by the build and by the installed package alike.
if(NOT TARGET Orvex::FLTK)
  find_package(X11 REQUIRED)
  find_path(ORVEX_FLTK_INCLUDE_DIR FL/Fl.H PATH_SUFFIXES fltk)
  find_library(ORVEX_FLTK_LIBRARY NAMES fltk)
  if(ORVEX_FLTK_INCLUDE_DIR AND ORVEX_FLTK_LIBRARY)
    add_library(Orvex::FLTK UNKNOWN IMPORTED GLOBAL)
    set_target_properties(Orvex::FLTK PROPERTIES
      IMPORTED_LOCATION "${ORVEX_FLTK_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${ORVEX_FLTK_INCLUDE_DIR}"
      INTERFACE_LINK_LIBRARIES X11::X11)
  endif()
endif()
