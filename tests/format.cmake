# Fails when a source file of the program, its tests or its benches is not laid out as
# .clang-format says, and names the files. Run by CTest as
#   cmake -DROOT=<the source tree> -DCLANG_FORMAT=<clang-format> -P format.cmake
# To lay a file out: clang-format -i <file>.
cmake_policy(SET CMP0007 NEW)
file(GLOB_RECURSE files "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
     "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
list(SORT files)

# clang-format 14 honours a guard only as the bare comment: a reason after it
# ("// clang-format off: …") makes it an ordinary comment, and the lines it was meant to
# keep are laid out like any others. The reason goes on the line above.
set(ignored "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" guards REGEX "//[ \t]*clang-format[ \t]+(off|on)[^ \t]|//[ \t]*clang-format[ \t]+(off|on)[ \t]+[^ \t]")
  if(guards)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    list(APPEND ignored "${rel}")
  endif()
endforeach()
if(ignored)
  list(JOIN ignored "\n  " text)
  message(FATAL_ERROR "clang-format 14 ignores these guards (write the bare // clang-format off or on, the reason on the line above):\n  ${text}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror ${files}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE rc ERROR_VARIABLE out OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" hits "${out}")
  set(names "")
  foreach(h IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "" f "${h}")
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    list(APPEND names "${rel}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(LENGTH names count)
  list(JOIN names "\n  " text)
  if(count EQUAL 0)
    message(FATAL_ERROR "clang-format failed:\n${out}")
  endif()
  message(FATAL_ERROR "${count} files are not laid out as .clang-format says (clang-format -i <file>):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files laid out as .clang-format says")
