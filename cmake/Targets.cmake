# What every target of the project shares: its warnings, and an include root of its own.

# The warnings every target of ours is built with; third-party code such as GoogleTest keeps
# its own.
add_library(numberlist_warnings INTERFACE)
if(MSVC)
  target_compile_options(numberlist_warnings INTERFACE /W4 /utf-8)
else()
  target_compile_options(numberlist_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()

# Makes FOLDER (of the source tree) the only folder TARGET and its users find through
# #include "FOLDER/...": the root holds a link to that folder and nothing else, so a target
# cannot name a header of a folder it does not link.
function(numberlist_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
