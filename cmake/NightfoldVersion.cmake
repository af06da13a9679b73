# The version resource of an executable comes from the CMake project's version: one number,
# set in project(), reaches the file properties that Explorer shows and the release archive.

# nf_version_resource(<target>): writes nightfold_version.h into the build tree and lets the
# target's .rc files include it. The resource compiler does not report the headers it reads,
# so the dependency is declared here; configure_file rewrites the header only when it changes.
function(nf_version_resource target)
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

  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.rc$")
  if(NOT _sources)
    message(FATAL_ERROR "nf_version_resource: ${target} has no .rc file to carry the version")
  endif()
  set_property(SOURCE ${_sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
               "${_dir}/nightfold_version.h")
endfunction()
