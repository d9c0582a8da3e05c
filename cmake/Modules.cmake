# One static library per engine module and per game folder: ws_<name>.
# Sources are globbed so that a new component is one new file pair and nothing else.
set(WORKSITE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(ws_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module whose first file has not been written yet still links.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/ws_${name}_placeholder.cpp)
    file(WRITE ${placeholder} "// empty module\n")
    set(sources ${placeholder})
  endif()
  add_library(ws_${name} STATIC ${sources})
  target_include_directories(ws_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(ws_${name} PRIVATE ${WORKSITE_WARNINGS})
  target_link_libraries(ws_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY WORKSITE_MODULES ws_${name})
endfunction()

# Component types register themselves from static initialisers, so every module is linked
# whole: otherwise the linker drops registrations that nothing references by name.
function(ws_link_modules target)
  # Usage requirements and the libraries the modules need come through the normal link;
  # the modules' own archives are also taken whole, ahead of everything else.
  target_link_libraries(${target} PRIVATE ${ARGN})
  set(files "")
  foreach(lib IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
endfunction()

# Every module built so far, in the order they were declared.
function(ws_all_modules out)
  get_property(mods GLOBAL PROPERTY WORKSITE_MODULES)
  set(${out} ${mods} PARENT_SCOPE)
endfunction()
