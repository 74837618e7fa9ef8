# Every source folder is one library, and the folders it may include are the
# libraries it links. A folder's headers are reached only through a view of
# that one folder, so a file sees the headers of the folders its library
# links and no others: a forbidden include fails to build.
#
#   folder_library(NAME TARGET [SOURCES ...] [PUBLIC folders...] [PRIVATE folders...])
#
# NAME is the folder as includes spell it ("dos" in "dos/console.h"). PUBLIC
# names the folders the folder's own headers include, PRIVATE those only its
# sources include. The rules are also written to include_rules.txt in the
# build tree, for the check that reads every include line.

set(QZ_INCLUDE_VIEWS ${CMAKE_BINARY_DIR}/include_views)

function(folder_library name target)
  cmake_parse_arguments(arg "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(view ${QZ_INCLUDE_VIEWS}/${name})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${name} SYMBOLIC)
  if(arg_SOURCES)
    add_library(${target} STATIC ${arg_SOURCES})
    product_warnings(${target})
    target_include_directories(${target} PUBLIC ${view})
    set(public_scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${view})
    set(public_scope INTERFACE)
  endif()
  foreach(used ${arg_PUBLIC})
    get_property(used_target GLOBAL PROPERTY QZ_FOLDER_TARGET_${used})
    target_link_libraries(${target} ${public_scope} ${used_target})
  endforeach()
  foreach(used ${arg_PRIVATE})
    get_property(used_target GLOBAL PROPERTY QZ_FOLDER_TARGET_${used})
    target_link_libraries(${target} PRIVATE ${used_target})
  endforeach()
  set_property(GLOBAL PROPERTY QZ_FOLDER_TARGET_${name} ${target})
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(allowed ${arg_PUBLIC} ${arg_PRIVATE})
  list(JOIN allowed " " allowed)
  set_property(GLOBAL APPEND PROPERTY QZ_INCLUDE_RULES "${path} ${name}: ${allowed}")
endfunction()

# Writes the rules of every folder library, one folder a line:
# "path name: allowed folders".
function(write_include_rules)
  get_property(rules GLOBAL PROPERTY QZ_INCLUDE_RULES)
  list(JOIN rules "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/include_rules.txt "${text}\n")
endfunction()
