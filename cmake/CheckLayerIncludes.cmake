# Fails when a source or header includes one of the project's headers from a
# layer it may not use: a lower layer reaching up into a higher one, or a
# layer reaching sideways into one it does not build on. Run as a test:
#   cmake -DORVEX_SOURCE_DIR=<checkout> -P cmake/CheckLayerIncludes.cmake
#
# Each project file belongs to the layer of the first pattern below that
# matches its path; an include names a file by its path from the checkout
# (#include "platform/Controls.h"), or beside the includer ("FontResolver.h").
# A file that matches no pattern fails the check, so the table stays whole.
cmake_minimum_required(VERSION 3.23)

set(layer_patterns
  # The non-visual layers.
  "^platform/classes/"                                  classes
  "^platform/(Classes|Sets|SysUtils|Random|Utf8|FaultInjection|FindLast|ScopedRollback)\\.h$" classes
  "^platform/(ClassRegistry|ClassLookup|ClassRegistration|PropertyValue)\\.h$" classes
  "^base/"                                              base
  "^dstruct/"                                           dstruct
  "^replist/(RLData|ColumnArrays|FoldedSearch|ShownRows)"                      rldata
  # The visual platform, bottom to top.
  "^platform/graphics/"                                 graphics
  "^platform/(Graphics|FontEngine)\\.h$"                graphics
  "^platform/controls/"                                 controls
  "^platform/(InputTypes|Backend|Clipboard|Controls|StdCtrls|Buttons)\\.h$" controls
  "^platform/grids/"                                    grids
  "^platform/Grids\\.h$"                                grids
  "^platform/forms/"                                    forms
  "^platform/backends/headless/HeadlessScreen\\.cpp$"   forms
  "^platform/(Forms|HeadlessScreen)\\.h$"               forms
  "^platform/streaming/"                                streaming
  "^platform/FormDescription\\.h$"                      streaming
  "^platform/backends/headless/"                        headless
  "^platform/HeadlessBackend\\.h$"                      headless
  "^platform/backends/fltk/"                            fltk
  "^platform/(FltkBackend|FlFormHost)\\.h$"             fltk
  # The report list view as a widget of an FLTK program: over both.
  "^platform/FlReportListView\\.h$"                     fltk_replist
  # The report list view and the demo on top.
  "^replist/"                                           replist
  "^demo/"                                              demo)

# The layers each layer may include from (itself included).
set(uses_classes   classes)
set(uses_base      classes base)
set(uses_dstruct   classes base dstruct)
set(uses_rldata    classes base dstruct rldata)
set(uses_graphics  classes graphics)
set(uses_controls  classes graphics controls)
set(uses_grids     classes graphics controls grids)
set(uses_forms     classes graphics controls forms)
set(uses_streaming classes graphics controls grids forms streaming)
set(uses_headless  classes graphics controls forms headless)
set(uses_fltk      classes graphics controls forms fltk)
set(uses_replist   classes base dstruct rldata graphics controls grids forms streaming replist)
set(uses_fltk_replist classes base dstruct rldata graphics controls grids forms streaming fltk
                   replist fltk_replist)
set(uses_demo      classes base dstruct rldata graphics controls grids forms streaming headless
                   fltk replist demo)

if(NOT ORVEX_SOURCE_DIR)
  message(FATAL_ERROR "Give the checkout as -DORVEX_SOURCE_DIR=...")
endif()

# layer_of(<var> <path>): the layer of a path from the checkout, or "".
function(layer_of result path)
  set(patterns ${layer_patterns})
  list(LENGTH patterns count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET patterns ${i} pattern)
    if(path MATCHES "${pattern}")
      math(EXPR next "${i} + 1")
      list(GET patterns ${next} layer)
      set(${result} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ORVEX_SOURCE_DIR}
  ${ORVEX_SOURCE_DIR}/platform/*.h ${ORVEX_SOURCE_DIR}/platform/*.cpp
  ${ORVEX_SOURCE_DIR}/base/*.h ${ORVEX_SOURCE_DIR}/base/*.cpp
  ${ORVEX_SOURCE_DIR}/dstruct/*.h ${ORVEX_SOURCE_DIR}/dstruct/*.cpp
  ${ORVEX_SOURCE_DIR}/replist/*.h ${ORVEX_SOURCE_DIR}/replist/*.cpp
  ${ORVEX_SOURCE_DIR}/demo/*.h ${ORVEX_SOURCE_DIR}/demo/*.cpp)

set(faults "")
foreach(file ${files})
  layer_of(layer ${file})
  if(layer STREQUAL "")
    string(APPEND faults "  ${file} belongs to no layer (add it to cmake/CheckLayerIncludes.cmake)\n")
    continue()
  endif()
  file(STRINGS ${ORVEX_SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(folder ${file} DIRECTORY)
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(EXISTS ${ORVEX_SOURCE_DIR}/${folder}/${included})
      set(included ${ORVEX_SOURCE_DIR}/${folder}/${included})
    elseif(EXISTS ${ORVEX_SOURCE_DIR}/${included})
      set(included ${ORVEX_SOURCE_DIR}/${included})
    else()
      continue()  # not one of ours (a library's header)
    endif()
    # "../controls/X.h" is named by where it lies.
    get_filename_component(included ${included} REALPATH)
    file(RELATIVE_PATH included ${ORVEX_SOURCE_DIR} ${included})
    layer_of(included_layer ${included})
    if(included_layer STREQUAL "")
      string(APPEND faults "  ${included} (included by ${file}) belongs to no layer\n")
    elseif(NOT included_layer IN_LIST uses_${layer})
      string(APPEND faults "  ${file} (${layer}) includes ${included} (${included_layer})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that leave their layer:\n${faults}")
endif()
list(LENGTH files checked)
message(STATUS "Layer includes: ${checked} files, every include within its layer's reach")
