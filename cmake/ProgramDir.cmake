# The program directory beside the executable in the build tree:
#   DATA/       shipped data files (every file at the top of data/)
#   GridShift/  NTv2 grids from Debian's proj-data, when installed
#   Geoid/      the EGM96 grid ww15mgh.grd, written at build time from proj-data's egm96_15.gtx by the
#               generator tools/gtx_to_grd.cpp, when proj-data is installed
#   Sounds/     the three signal sounds (WAV), written at build time by tools/gen_sounds.cpp
#   Flags/      flag pictures (BMP, named as the system table names them) from Debian's famfamfam-flag-png,
#               empty when the package is missing
# Files of data/program/ go into the program directory itself (reference lists beside the program).
# The help of both languages (help/BRELMOND German, help/BRELMONDE English: a page with its pictures)
# goes into the program directory as the folders BRELMOND/ and BRELMONDE/.
# A grid or picture that this machine lacks is skipped without a message: the program reports a
# missing file when it is used.
set(VORNEX_PROGRAM_DIR $<TARGET_FILE_DIR:Vornex>)
# The same folder as a plain path, for files that a build rule writes there (a rule's output may not
# name a target's folder by a generator expression). Single-configuration generators such as Ninja.
get_target_property(VORNEX_PROGRAM_PATH Vornex RUNTIME_OUTPUT_DIRECTORY)
if(NOT VORNEX_PROGRAM_PATH)
  set(VORNEX_PROGRAM_PATH ${CMAKE_CURRENT_BINARY_DIR})
endif()

file(GLOB VORNEX_DATA_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*)
file(GLOB VORNEX_PROGRAM_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/program/*)

set(VORNEX_GRID_FILES)
foreach(_g BETA2007.gsb ntf_r93.gsb nzgd2kgrid0005.gsb CHENYX06a.gsb)
  if(EXISTS /usr/share/proj/${_g})
    list(APPEND VORNEX_GRID_FILES /usr/share/proj/${_g})
  endif()
endforeach()
# EGM96: the program reads the published ASCII form; proj-data ships the same nodes as GTX.
set(_egm96_gtx /usr/share/proj/egm96_15.gtx)
if(EXISTS ${_egm96_gtx})
  add_executable(gtx_to_grd ${CMAKE_CURRENT_SOURCE_DIR}/tools/gtx_to_grd.cpp)
  target_include_directories(gtx_to_grd PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # a build tool, kept out of the program directory
  set_target_properties(gtx_to_grd PROPERTIES AUTOMOC OFF AUTORCC OFF
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tools)
  set(_egm96_grd ${VORNEX_PROGRAM_PATH}/Geoid/ww15mgh.grd)
  add_custom_command(OUTPUT ${_egm96_grd}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORNEX_PROGRAM_PATH}/Geoid
    COMMAND gtx_to_grd ${_egm96_gtx} ${_egm96_grd}
    DEPENDS gtx_to_grd ${_egm96_gtx}
    COMMENT "EGM96 geoid grid Geoid/ww15mgh.grd from ${_egm96_gtx}"
    VERBATIM)
  add_custom_target(vornex_egm96_grid DEPENDS ${_egm96_grd})
endif()
# The three signal sounds Sounds/ID_WAVE_OK1.wav, ID_WAVE_OK2.wav and ID_WAVE_FEHLER2.wav, made at build
# time by the generator tools/gen_sounds.cpp (tones of fixed pitch and length; no outside data).
add_executable(gen_sounds ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_sounds.cpp)
set_target_properties(gen_sounds PROPERTIES AUTOMOC OFF AUTORCC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tools)
set(VORNEX_SOUND_FILES)
foreach(_s ID_WAVE_OK1 ID_WAVE_OK2 ID_WAVE_FEHLER2)
  list(APPEND VORNEX_SOUND_FILES ${VORNEX_PROGRAM_PATH}/Sounds/${_s}.wav)
endforeach()
add_custom_command(OUTPUT ${VORNEX_SOUND_FILES}
  COMMAND gen_sounds ${VORNEX_PROGRAM_PATH}/Sounds
  DEPENDS gen_sounds
  COMMENT "Signal sounds Sounds/*.wav"
  VERBATIM)
add_custom_target(vornex_sounds DEPENDS ${VORNEX_SOUND_FILES})

# The system table names its flags as BMP pictures ("de.bmp"): they are written from the PNG
# flags once, by the table's own converter (Python standard library only).
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND AND EXISTS /usr/share/flags/countries/16x11)
  set(_flags_stamp ${CMAKE_CURRENT_BINARY_DIR}/flags.stamp)
  add_custom_command(OUTPUT ${_flags_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORNEX_PROGRAM_DIR}/Flags
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_crs_table_flags.py
            ${VORNEX_PROGRAM_DIR}/Flags /usr/share/flags/countries/16x11
    COMMAND ${CMAKE_COMMAND} -E touch ${_flags_stamp}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_crs_table_flags.py
    COMMENT "Flag pictures Flags/*.bmp"
    VERBATIM)
  add_custom_target(vornex_flags DEPENDS ${_flags_stamp})
endif()

set(_pd_commands
  COMMAND ${CMAKE_COMMAND} -E make_directory
          ${VORNEX_PROGRAM_DIR}/DATA ${VORNEX_PROGRAM_DIR}/GridShift ${VORNEX_PROGRAM_DIR}/Geoid
          ${VORNEX_PROGRAM_DIR}/Flags)
foreach(_pair DATA:VORNEX_DATA_FILES .:VORNEX_PROGRAM_FILES GridShift:VORNEX_GRID_FILES)
  string(REPLACE ":" ";" _pair "${_pair}")
  list(GET _pair 0 _sub)
  list(GET _pair 1 _var)
  if(${_var})
    list(APPEND _pd_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${${_var}} ${VORNEX_PROGRAM_DIR}/${_sub})
  endif()
endforeach()

foreach(_help BRELMOND BRELMONDE)
  list(APPEND _pd_commands COMMAND ${CMAKE_COMMAND} -E copy_directory
       ${CMAKE_CURRENT_SOURCE_DIR}/help/${_help} ${VORNEX_PROGRAM_DIR}/${_help})
endforeach()

add_custom_target(vornex_program_dir ALL ${_pd_commands}
  COMMENT "Program directory: DATA, GridShift, Geoid, Flags, help"
  VERBATIM)
add_dependencies(vornex_program_dir Vornex)
if(TARGET vornex_egm96_grid)
  add_dependencies(vornex_program_dir vornex_egm96_grid)
endif()
if(TARGET vornex_flags)
  add_dependencies(vornex_program_dir vornex_flags)
endif()
add_dependencies(vornex_program_dir vornex_sounds)
