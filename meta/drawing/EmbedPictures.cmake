# cmake -DINPUT=<pictures.txt> -DOUTPUT=<file.cpp> -P EmbedPictures.cmake
# Writes a C++ source that holds the picture catalogue verbatim as a raw string literal.
set(delimiter "pictures")
file(READ "${INPUT}" content)
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string delimiter")
endif()
file(WRITE "${OUTPUT}"
  "// Generated from data/pictures/pictures.txt by EmbedPictures.cmake; do not edit.\n"
  "#include \"meta/drawing/PictureCatalogue.h\"\n\nnamespace hexolo {\n\n"
  "extern const char kPictureCatalogueText[] = R\"${delimiter}(${content})${delimiter}\";\n\n"
  "}  // namespace hexolo\n")
