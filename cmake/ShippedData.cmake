# Data files the programs ship (icon libraries, holiday calendars): copied
# beside the programs in the build, installed under <prefix>/share/quillon,
# and found from <prefix>/bin through a relative path compiled into the
# source file that looks for them.

# ql_shipped_data_folder(<subfolder> <source file> <define>)
# Names <prefix>/share/quillon/<subfolder> as the install folder of that data
# (the global property QL_DATA_DIR_<subfolder>) and gives <source file>, of the
# calpanel target, <define> as the folder's path relative to <prefix>/bin.
function(ql_shipped_data_folder subfolder source define)
  set(dir ${CMAKE_INSTALL_DATADIR}/quillon/${subfolder})
  set_property(GLOBAL PROPERTY QL_DATA_DIR_${subfolder} ${dir})
  file(RELATIVE_PATH from_bin
    ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${dir})
  set_source_files_properties(${source} TARGET_DIRECTORY calpanel
    PROPERTIES COMPILE_DEFINITIONS "${define}=\"${from_bin}\"")
endfunction()

# ql_ship_data(<target> <subfolder> <build folder> FILES <files...>)
# Copies the files of the current source folder into <build folder> (below
# the programs' output folder) under the target <target>, built by default,
# and installs them into the folder ql_shipped_data_folder named.
function(ql_ship_data target subfolder build_folder)
  cmake_parse_arguments(arg "" "" "FILES" ${ARGN})
  set(copies)
  foreach(name ${arg_FILES})
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${build_folder}/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${copy}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}
      COMMENT "Copying ${name} to the program folder"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
  get_property(dir GLOBAL PROPERTY QL_DATA_DIR_${subfolder})
  install(FILES ${arg_FILES} DESTINATION ${dir})
endfunction()
