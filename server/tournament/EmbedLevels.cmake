# cmake -DLEVELS=<levels.txt> -DOUTPUT=<file.cpp> -P EmbedLevels.cmake
# Writes a C++ source that holds the level catalogue verbatim, for the server's score bound.
set(delimiter "levels")
file(READ "${LEVELS}" content)
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${LEVELS} contains the raw string delimiter")
endif()
file(WRITE "${OUTPUT}"
  "// Generated from data/levels.txt by EmbedLevels.cmake; do not edit.\n"
  "#include \"server/tournament/LevelTargets.h\"\n\n"
  "namespace hexolo::server {\n\n"
  "extern const char kLevelCatalogue[] = R\"${delimiter}(${content})${delimiter}\";\n\n"
  "}  // namespace hexolo::server\n")
