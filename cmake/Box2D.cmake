# Box2D, built with the game from Debian's source of the packaged version, with the project's patches in
# third_party/box2d applied in name order. Defines the target battle_box2d.
#   BATTLE_BOX2D_CACHE      where the Debian source is fetched and kept (shared by every build folder)
#   BATTLE_BOX2D_PATCHES    the patches to apply (all by default; "none" for Debian's source as it is)
#   BATTLE_DEBIAN_BOX2D     link Debian's own libbox2d instead, to measure the project's build against it
set(BATTLE_BOX2D_DEBIAN_VERSION 2.4.1-3)
set(BATTLE_BOX2D_CACHE "${CMAKE_SOURCE_DIR}/build/debian-source" CACHE PATH "Where Debian's Box2D source is kept")
option(BATTLE_DEBIAN_BOX2D "Link Debian's libbox2d package instead of the project's build (for comparisons)" OFF)
file(GLOB _box2d_all_patches CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/third_party/box2d/*.patch")
list(SORT _box2d_all_patches)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_box2d_all_patches}
             "${CMAKE_SOURCE_DIR}/cmake/fetch-debian-source.sh")
set(BATTLE_BOX2D_PATCHES "all" CACHE STRING "Box2D patches to apply: all, none, or a list of file names")

add_library(battle_box2d INTERFACE)
if(BATTLE_DEBIAN_BOX2D)
  find_package(box2d REQUIRED)
  target_link_libraries(battle_box2d INTERFACE box2d::box2d)
  return()
endif()

execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/cmake/fetch-debian-source.sh" box2d ${BATTLE_BOX2D_DEBIAN_VERSION}
                        "${BATTLE_BOX2D_CACHE}"
                RESULT_VARIABLE _box2d_fetch ERROR_VARIABLE _box2d_fetch_error)
if(NOT _box2d_fetch EQUAL 0)
  message(FATAL_ERROR "${_box2d_fetch_error}")
endif()
set(_box2d_debian "${BATTLE_BOX2D_CACHE}/box2d-${BATTLE_BOX2D_DEBIAN_VERSION}")

if(BATTLE_BOX2D_PATCHES STREQUAL "all")
  set(_box2d_patches ${_box2d_all_patches})
elseif(BATTLE_BOX2D_PATCHES STREQUAL "none")
  set(_box2d_patches)
else()
  set(_box2d_patches)
  foreach(name ${BATTLE_BOX2D_PATCHES})
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/third_party/box2d/${name}")
      message(FATAL_ERROR "BATTLE_BOX2D_PATCHES: no patch third_party/box2d/${name}")
    endif()
    list(APPEND _box2d_patches "${CMAKE_SOURCE_DIR}/third_party/box2d/${name}")
  endforeach()
endif()

# The patched copy is made afresh whenever the chosen patches or their contents change; only files whose
# contents changed are written, so the game is not rebuilt for a patch that touches no header.
set(_box2d_stamp "${BATTLE_BOX2D_DEBIAN_VERSION}")
foreach(p ${_box2d_patches})
  file(SHA256 "${p}" _sum)
  string(APPEND _box2d_stamp " ${_sum}")
endforeach()
set(_box2d_src "${CMAKE_BINARY_DIR}/box2d")
set(_box2d_old_stamp "")
if(EXISTS "${_box2d_src}/.patched")
  file(READ "${_box2d_src}/.patched" _box2d_old_stamp)
endif()
if(NOT _box2d_old_stamp STREQUAL _box2d_stamp)
  set(_box2d_stage "${CMAKE_BINARY_DIR}/box2d-stage")
  file(REMOVE_RECURSE "${_box2d_stage}")
  file(COPY "${_box2d_debian}/include" "${_box2d_debian}/src" DESTINATION "${_box2d_stage}")
  foreach(p ${_box2d_patches})
    execute_process(COMMAND patch -p1 --forward --batch --quiet -i "${p}" WORKING_DIRECTORY "${_box2d_stage}"
                    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "the Box2D patch ${p} does not apply to Debian's ${BATTLE_BOX2D_DEBIAN_VERSION}:\n${_out}")
    endif()
  endforeach()
  file(GLOB_RECURSE _staged RELATIVE "${_box2d_stage}" "${_box2d_stage}/include/*" "${_box2d_stage}/src/*")
  foreach(f ${_staged})
    get_filename_component(_dir "${_box2d_src}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    file(COPY_FILE "${_box2d_stage}/${f}" "${_box2d_src}/${f}" ONLY_IF_DIFFERENT)
  endforeach()
  file(REMOVE_RECURSE "${_box2d_stage}")
  file(WRITE "${_box2d_src}/.patched" "${_box2d_stamp}")
endif()

file(GLOB_RECURSE _box2d_sources "${_box2d_src}/src/*.cpp")
add_library(battle_box2d_lib STATIC ${_box2d_sources})
target_include_directories(battle_box2d_lib SYSTEM PUBLIC "${_box2d_src}/include")
target_include_directories(battle_box2d_lib PRIVATE "${_box2d_src}/src")
# Release code in every build, the sanitizer build too: the library is not what the tests check, and an
# unoptimised physics step would slow the long battles of the suite several times over. Without the
# directory's options (warnings and sanitizers are for the game's own code).
set_target_properties(battle_box2d_lib PROPERTIES COMPILE_OPTIONS "-O3;-DNDEBUG" CXX_STANDARD 11
                      POSITION_INDEPENDENT_CODE ON)
target_link_libraries(battle_box2d INTERFACE battle_box2d_lib)
