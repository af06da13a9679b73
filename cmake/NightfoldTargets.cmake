# Shared target settings for every Nightfold target (third-party targets stay untouched, so
# -Werror never trips over code we do not own).

# nf_glob_sources(<out-var> <dir>...): every *.cpp below the given folders. Missing folders
# are fine; CONFIGURE_DEPENDS re-globs when files are added by others.
function(nf_glob_sources out)
  set(_all)
  foreach(_dir IN LISTS ARGN)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_dir}")
      file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.cpp")
      list(APPEND _all ${_found})
    endif()
  endforeach()
  list(SORT _all)
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

function(nf_apply_defaults target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /utf-8 /permissive- /Zc:__cplusplus)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  endif()
  if(WIN32)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE)
    if(MINGW)
      # Paired with --gc-sections at link time to drop unused code from the static exe.
      target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    endif()
  endif()
  if(NIGHTFOLD_SANITIZE AND NOT WIN32 AND NOT MSVC)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined
             -fno-omit-frame-pointer)
    target_compile_options(${target} PRIVATE ${_san})
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE ${_san})
    else()
      # Static libraries pass the runtime on to whatever links them.
      target_link_options(${target} INTERFACE ${_san})
    endif()
  endif()
endfunction()

# nf_windows_executable(<target> [WMAIN]): a self-contained exe that imports only system
# DLLs. WMAIN selects the wide entry points (wmain / wWinMain).
function(nf_windows_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WMAIN" "" "")
  if(MINGW)
    # --tsaware: what the Microsoft linker sets by default for every program.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--tsaware
      "$<$<CONFIG:Release,MinSizeRel>:-Wl,--gc-sections;-s>")
    if(arg_WMAIN)
      target_link_options(${target} PRIVATE -municode)
    endif()
  endif()
endfunction()
