# What every target of the project shares: its warnings, and an include root of its own.

# The warnings every target of ours is built with; third-party code such as GoogleTest keeps
# its own.
add_library(numberlist_warnings INTERFACE)
if(MSVC)
  target_compile_options(numberlist_warnings INTERFACE /W4 /utf-8)
else()
  target_compile_options(numberlist_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()

# Makes the headers of FOLDER (of the source tree) the only ones TARGET and its users find through
# #include "FOLDER/...": the root holds links to that folder's own headers and nothing else, so a
# target cannot name a header of a folder it does not link, not even of a folder inside its own
# (the layer's core does not see its backends).
function(numberlist_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  if(IS_SYMLINK ${root}/${folder}) # as an older build made it: a link to the whole folder
    file(REMOVE ${root}/${folder})
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
    ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
