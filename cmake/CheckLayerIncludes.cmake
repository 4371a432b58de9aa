# Fails when a source file of a layer includes a header of a layer it may not
# use. Every layer sees all of src/ on its include path, so an upward include
# of inline-only code would build; this check is what keeps the layers apart.
#
#   cmake -DSOURCE_ROOT=<dir holding the layer folders> -DRULES=<file> -P CheckLayerIncludes.cmake
#
# RULES sets KV_RULE_LAYERS (the layer folders) and, for each layer, a list
# KV_RULE_<folder with "/" as "_"> of the folders it may include.
include(${RULES})

# The layer a path inside SOURCE_ROOT belongs to: the longest layer folder
# it starts with ("objects/motion/..." before a plain "objects").
function(kv_layer_of path out)
  set(best "")
  foreach(layer ${KV_RULE_LAYERS})
    string(FIND "${path}" "${layer}/" at)
    string(LENGTH "${layer}" n)
    string(LENGTH "${best}" bn)
    if(at EQUAL 0 AND n GREATER bn)
      set(best ${layer})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer ${KV_RULE_LAYERS})
  string(REPLACE "/" "_" key "${layer}")
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${SOURCE_ROOT} ${file})
    kv_layer_of("${rel}" own)
    if(NOT own STREQUAL layer)
      continue()  # a file of a nested layer is checked under its own
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      kv_layer_of("${header}" target)
      if(target STREQUAL "" OR target STREQUAL layer)
        continue()
      endif()
      list(FIND KV_RULE_${key} "${target}" allowed)
      if(allowed EQUAL -1)
        string(APPEND faults "  ${rel} (${layer}) includes ${header} (${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes of layers a layer may not use:\n${faults}")
endif()
