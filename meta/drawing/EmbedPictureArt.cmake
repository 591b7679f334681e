# cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.svg;b.svg;...> -P EmbedPictureArt.cmake
# Writes a C++ source that holds each picture file (SVG, stylesheet) verbatim as a raw string
# literal, named by its file name.
set(delimiter "art")
file(WRITE "${OUTPUT}"
  "// Generated from data/pictures by EmbedPictureArt.cmake; do not edit.\n"
  "#include \"meta/drawing/PictureArt.h\"\n\nnamespace hexolo {\n\n"
  "extern const PictureArtFile kPictureArt[] = {\n")
set(count 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME)
  file(READ "${input}" content)
  string(FIND "${content}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} contains the raw string delimiter")
  endif()
  file(APPEND "${OUTPUT}" "    {\"${name}\", R\"${delimiter}(${content})${delimiter}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(APPEND "${OUTPUT}" "};\nextern const size_t kPictureArtCount = ${count};\n\n}  // namespace hexolo\n")
