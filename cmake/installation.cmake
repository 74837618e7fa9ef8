# What `cmake --install` and the Debian package carry: the programs, their
# manual pages and bash completions, and the README. Adding a program is one
# call of installed_program() beside its add_executable().

# Debian's name for the project, also the folder of its documentation.
set(QZ_PACKAGE_NAME quorvanth-tools)
set(CMAKE_INSTALL_DOCDIR share/doc/${QZ_PACKAGE_NAME} CACHE PATH "Documentation (DATAROOTDIR/doc/${QZ_PACKAGE_NAME})")
include(GNUInstallDirs)

# What --version prints after the program's name, as GNU tools do: the
# version, the copyright line of LICENSE and the licence.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QZ_COPYRIGHT_LINE REGEX "^Copyright " LIMIT_COUNT 1)
set(QZ_VERSION_NOTICE
    " (Quorvanth sysop tools) ${PROJECT_VERSION}\\n${QZ_COPYRIGHT_LINE}\\n"
    "License MIT: <https://opensource.org/license/mit>.\\n"
    "This is free software: you are free to change and redistribute it.\\n"
    "There is NO WARRANTY, to the extent permitted by law.\\n")
string(JOIN "" QZ_VERSION_NOTICE ${QZ_VERSION_NOTICE})

# Installs the program, its manual page (a section 1 page kept in man/) and
# its bash completion (completion/TARGET, where bash-completion looks for
# it), and tells the program its version and its version notice.
#
#   installed_program(TARGET MANUAL_PAGE)
function(installed_program target manual_page)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  target_compile_definitions(${target} PRIVATE QZ_VERSION="${PROJECT_VERSION}"
                                               QZ_VERSION_NOTICE="${QZ_VERSION_NOTICE}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(source ${PROJECT_SOURCE_DIR}/${manual_page})
  get_filename_component(page ${source} NAME)
  # Compressed without a name or time stamp, so the same page gives the same
  # bytes in every build.
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/${target}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

  set_property(GLOBAL APPEND PROPERTY QZ_PROGRAMS ${target})
  set_property(GLOBAL APPEND PROPERTY QZ_MANUAL_PAGES ${source})
endfunction()

# The README, under the documentation folder.
function(install_documentation)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endfunction()

# A library the programs open with dlopen() when they first need it: nothing
# links it, so nothing would tell the package that it is needed. A probe
# that links only that library (built, never installed) lets dpkg-shlibdeps
# name its Debian package and version, as it does for the programs' own
# libraries. RELATION is the package field: Depends, or Recommends for a
# library the programs do without.
#
#   dlopened_library(Depends|Recommends LIBRARY...)
function(dlopened_library relation)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(probe ${folder}_dlopen_probe)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${probe}.cpp)
  file(WRITE ${source} "// Links the libraries that ${folder}/ opens with dlopen().\n")
  add_library(${probe} SHARED ${source})
  # Only the given libraries, even those whose symbols the probe never uses.
  target_link_options(${probe} PRIVATE -nostdlib LINKER:--no-as-needed)
  target_link_libraries(${probe} PRIVATE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QZ_DLOPEN_PROBES_${relation} ${probe})
endfunction()
