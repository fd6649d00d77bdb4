# The libraries of engine/ and game/, and the include roots that keep them apart.
#
# Every folder engine/<name> and game/<name> is one static library,
# engine_<name> or game_<name>, over the sources below it. Its dependencies
# come from its row of tools/dependencies.txt, the one table of what may
# include what (tools/check-includes holds the folders to it).
#
# Headers are named from the repository root ("engine/core/log.h"), but no
# target sees the root itself: each layer has an include root under the build
# tree that holds one link, to its own folder. An engine library's include path
# reaches engine/ only, so an engine file that names a game header does not
# compile; game libraries add game/, and tests add tests/.

set(GRIMFIELD_DEPENDENCIES ${PROJECT_SOURCE_DIR}/tools/dependencies.txt)
set(GRIMFIELD_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
foreach(layer engine game tests)
  file(MAKE_DIRECTORY ${GRIMFIELD_INCLUDE_ROOT}/${layer})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${GRIMFIELD_INCLUDE_ROOT}/${layer}/${layer} SYMBOLIC)
endforeach()

# The table: GRIMFIELD_LIBRARIES lists the folders in table order, and
# GRIMFIELD_DEPS_<target> the targets on each folder's row.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GRIMFIELD_DEPENDENCIES})
file(STRINGS ${GRIMFIELD_DEPENDENCIES} grimfield_rows)
set(GRIMFIELD_LIBRARIES "")
set(grimfield_row "")
foreach(line IN LISTS grimfield_rows)
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^([a-z0-9_]+/[a-z0-9_]+):(.*)$")
    list(APPEND GRIMFIELD_LIBRARIES ${CMAKE_MATCH_1})
    string(REPLACE "/" "_" grimfield_row ${CMAKE_MATCH_1})
    set(line "${CMAKE_MATCH_2}")
    set(GRIMFIELD_DEPS_${grimfield_row} "")
  elseif(NOT line MATCHES "^[ \t]" OR NOT grimfield_row)
    continue()
  endif()
  string(REGEX MATCHALL "[a-z0-9_]+/[a-z0-9_]+" deps "${line}")
  foreach(dep IN LISTS deps)
    string(REPLACE "/" "_" dep ${dep})
    list(APPEND GRIMFIELD_DEPS_${grimfield_row} ${dep})
  endforeach()
endforeach()

# grimfield_layer(engine|game): one library per row of the layer, and the
# interface target grimfield_<layer> that links them all.
function(grimfield_layer layer)
  set(targets "")
  foreach(folder IN LISTS GRIMFIELD_LIBRARIES)
    if(NOT folder MATCHES "^${layer}/")
      continue()
    endif()
    string(REPLACE "/" "_" target ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
      set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
      file(WRITE ${sources} "// ${folder} has only headers\n")
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${GRIMFIELD_INCLUDE_ROOT}/${layer})
    target_link_libraries(${target} PUBLIC grimfield_defaults ${GRIMFIELD_DEPS_${target}})
    list(APPEND targets ${target})
  endforeach()
  add_library(grimfield_${layer} INTERFACE)
  target_link_libraries(grimfield_${layer} INTERFACE ${targets})
endfunction()
