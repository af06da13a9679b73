# The version resource of an executable comes from the CMake project's version: one number,
# set in project(), reaches the file properties that Explorer shows and the release archive.

# nf_version_resource(<target> [MANIFEST <template>]): writes nightfold_version.h into the
# build tree and lets the target's .rc files include it; with MANIFEST, also the application
# manifest made from <template> (named like it without ".in"), whose assembly version is the
# same number. The resource compiler does not report the headers it reads,
# so the dependency is declared here; configure_file rewrites the header only when it changes.
function(nf_version_resource target)
  cmake_parse_arguments(_arg "" "MANIFEST" "" ${ARGN})
  foreach(_part MAJOR MINOR PATCH TWEAK)
    set(NF_VERSION_${_part} "${PROJECT_VERSION_${_part}}")
    if(NF_VERSION_${_part} STREQUAL "")
      set(NF_VERSION_${_part} 0)
    endif()
  endforeach()
  get_target_property(NF_INTERNAL_NAME ${target} OUTPUT_NAME)
  if(NOT NF_INTERNAL_NAME)
    set(NF_INTERNAL_NAME "${target}")
  endif()
  set(NF_ORIGINAL_FILENAME "${NF_INTERNAL_NAME}${CMAKE_EXECUTABLE_SUFFIX}")

  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/${target}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/nightfold_version.h.in"
                 "${_dir}/nightfold_version.h" @ONLY)
  target_include_directories(${target} PRIVATE "${_dir}")
  set(_generated "${_dir}/nightfold_version.h")
  if(_arg_MANIFEST)
    get_filename_component(_manifest "${_arg_MANIFEST}" NAME_WLE)
    configure_file("${_arg_MANIFEST}" "${_dir}/${_manifest}" @ONLY)
    list(APPEND _generated "${_dir}/${_manifest}")
  endif()

  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.rc$")
  if(NOT _sources)
    message(FATAL_ERROR "nf_version_resource: ${target} has no .rc file to carry the version")
  endif()
  set_property(SOURCE ${_sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
               ${_generated})
endfunction()
