# Fails when a source file includes a header of a folder above its own. Run at every build (the
# layer_check target) and as a test:  cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake
#
# A folder may include itself and the folders listed after it. Sub-folders listed on their own
# (net/protocol) have their own rule and are kept out of their parent's.
set(RULES
  "engine: engine"
  "board: engine board"
  "look: engine look"
  "services: engine board look services"
  "net/protocol: net/protocol"
  "net: engine board look services net"
  "meta: engine board look services net meta"
  "play: engine board look services net meta play"
  "bot: engine board look services net meta play bot"
  "tools: engine board look services net meta play bot tools"
  "scene: engine board look services net meta play bot tools scene"
  "sim: engine board look services net meta play bot tools scene sim"
  "app: engine board look services net meta play bot tools scene sim app"
  "server: server net/protocol"
  "app/hexolo-server: app/hexolo-server server net/protocol")

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source dir> -P CheckLayers.cmake")
endif()

set(problems "")
foreach(rule IN LISTS RULES)
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${rule}")
  set(folder "${CMAKE_MATCH_1}")
  set(allowed_text "${CMAKE_MATCH_2}")
  string(REPLACE " " ";" allowed "${allowed_text}")
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    # A sub-folder with a rule of its own is checked by that rule.
    set(own_rule FALSE)
    foreach(other IN LISTS RULES)
      string(REGEX MATCH "^([^:]+):" _ "${other}")
      set(sub "${CMAKE_MATCH_1}")
      if(NOT sub STREQUAL folder AND relative MATCHES "^${sub}/" AND sub MATCHES "^${folder}/")
        set(own_rule TRUE)
      endif()
    endforeach()
    if(own_rule)
      continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      set(ok FALSE)
      foreach(target IN LISTS allowed)
        if(header MATCHES "^${target}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND problems
               "  ${relative}: #include \"${header}\" (${folder} may include: ${allowed_text})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that run upward (a lower folder reaches up through an interface it "
                      "declares, connected by scene/):\n${problems}")
endif()
