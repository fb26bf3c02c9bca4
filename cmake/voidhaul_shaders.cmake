# GLSL under shaders/ becomes SPIR-V words embedded in generated headers:
# shaders/quad.vert -> <build>/generated/shaders/quad_vert.h with voidhaul::shaders::kQuadVert.
# No shader file is read at run time.
function(voidhaul_add_shaders target)
  find_program(GLSLC glslc REQUIRED)
  file(GLOB shader_srcs CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/shaders/*.vert ${PROJECT_SOURCE_DIR}/shaders/*.frag)
  set(gen ${PROJECT_BINARY_DIR}/generated)
  set(outputs)
  foreach(src IN LISTS shader_srcs)
    get_filename_component(file ${src} NAME)
    string(REPLACE "." "_" stem ${file})
    string(REPLACE "_" ";" words ${stem})
    set(const "k")
    foreach(w IN LISTS words)
      string(SUBSTRING ${w} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${w} 1 -1 rest)
      string(APPEND const "${first}${rest}")
    endforeach()
    set(inc ${gen}/shaders/${stem}.inc)
    add_custom_command(OUTPUT ${inc}
      COMMAND ${GLSLC} -O -mfmt=num -o ${inc} ${src}
      DEPENDS ${src}
      COMMENT "glslc ${file}" VERBATIM)
    file(CONFIGURE OUTPUT ${gen}/shaders/${stem}.h CONTENT
"#pragma once
#include <cstdint>
// Generated from shaders/${file}; do not edit.
namespace voidhaul::shaders {
inline constexpr std::uint32_t ${const}[] = {
#include \"${stem}.inc\"
};
}  // namespace voidhaul::shaders
")
    list(APPEND outputs ${inc})
  endforeach()
  add_custom_target(${target}_spirv DEPENDS ${outputs})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${gen})
  add_dependencies(${target} ${target}_spirv)
endfunction()
