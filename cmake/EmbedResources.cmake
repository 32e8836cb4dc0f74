# Writes a C++ source holding files as the web backend's resource table (vcl/web/WebResources.h):
#   cmake -DOUTPUT=file.cpp -DRESOURCES="NAME=path|NAME=path" -P EmbedResources.cmake
set(body "")
set(rows "")
set(index 0)
string(REPLACE "|" ";" RESOURCES "${RESOURCES}")
foreach(pair IN LISTS RESOURCES)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} name)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${pair}" ${after} -1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char resource${index}[] = {${bytes} 0};\n")
  string(APPEND rows "    {\"${name}\", resource${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by cmake/EmbedResources.cmake.\n#include <cstddef>\n\nnamespace {\n\n"
  "struct Resource {\n    const char *name;\n    const unsigned char *data;\n    std::size_t size;\n};\n\n"
  "${body}\n} // namespace\n\nextern \"C\" const Resource kWebResources[] = {\n${rows}    {nullptr, nullptr, 0},\n};\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
