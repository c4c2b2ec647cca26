# Writes OUTPUT, a C++ source holding each of FILES (paths under WEB_DIR)
# as a byte array, and FUNCTION() (declared in HEADER) listing them with
# their content types: by default web_files() of serve/web_files.h.
# Run as `cmake -DWEB_DIR=... -DOUTPUT=... -DFILES=a;b [-DFUNCTION=name
# -DHEADER=ring/name.h] -P embed_web_files.cmake`.
if(NOT DEFINED FUNCTION)
  set(FUNCTION web_files)
endif()
if(NOT DEFINED HEADER)
  set(HEADER serve/web_files.h)
endif()
set(types_html "text/html; charset=utf-8")
set(types_css "text/css; charset=utf-8")
set(types_js "text/javascript; charset=utf-8")
set(types_png "image/png")
set(types_svg "image/svg+xml")

set(arrays "")
set(rows "")
set(n 0)
foreach(name IN LISTS FILES)
  file(READ ${WEB_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  cmake_path(GET name EXTENSION LAST_ONLY extension)
  string(SUBSTRING "${extension}" 1 -1 extension)
  if(NOT DEFINED types_${extension})
    message(FATAL_ERROR "${WEB_DIR}/${name}: no content type for .${extension} files")
  endif()
  string(APPEND arrays "const unsigned char file_${n}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND rows "    {\"/${name}\", \"${types_${extension}}\", file_${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()

# A folder without files lists none (C++ has no array of none).
if(n EQUAL 0)
  set(listing "std::span<const WebFile> ${FUNCTION}() {\n    return {};\n}\n")
else()
  set(listing "namespace {

${arrays}const WebFile files[] = {
${rows}};

}  // namespace

std::span<const WebFile> ${FUNCTION}() {
    return files;
}
")
endif()
file(WRITE ${OUTPUT}.tmp
"// Generated from ${WEB_DIR} by serve/embed_web_files.cmake; do not edit.
#include \"${HEADER}\"

${listing}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
