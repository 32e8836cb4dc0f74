# Writes the folder a static web server serves, and its zip:
#   cmake -DDIST=folder -DZIP=file.zip -DVERSION=1.0.0 -DSW=sw.js.in -DFILES="a|b|..." -P MakeDist.cmake
# The service worker keeps exactly these files, under a cache name that changes with them and
# with the worker itself.
string(REPLACE "|" ";" FILES "${FILES}")
file(REMOVE_RECURSE "${DIST}")
file(MAKE_DIRECTORY "${DIST}")
set(names "")
set(digests "")
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(COPY_FILE "${path}" "${DIST}/${name}")
  file(SHA256 "${path}" digest)
  string(APPEND digests "${digest}")
  list(APPEND names "\"${name}\"")
endforeach()
# The service worker is part of the build: a new one keeps its files apart from the old one's.
file(SHA256 "${SW}" digest)
string(APPEND digests "${digest}")
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(NUMBERLIST_WEB_CACHE "numberlist-${VERSION}-${digest}")
list(JOIN names ", " NUMBERLIST_WEB_FILES)
set(NUMBERLIST_WEB_FILES "\"./\", ${NUMBERLIST_WEB_FILES}")
configure_file("${SW}" "${DIST}/sw.js" @ONLY)
get_filename_component(parent "${DIST}" DIRECTORY)
get_filename_component(folder "${DIST}" NAME)
file(REMOVE "${ZIP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ZIP}" --format=zip "${folder}"
  WORKING_DIRECTORY "${parent}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not make ${ZIP}")
endif()
