# Fails when code outside src/datastore holds SQL: a string literal that starts a
# statement, a Query, or a scalar read of the connection. The windows, common/ and app/
# ask the data layer instead. Run by CTest as
#   cmake -DSRC=<the src folder> -P nosql.cmake
cmake_policy(SET CMP0007 NEW)
# Give -DONLY=<folder> to list one folder's hits while moving its statements.
# SQL is written in lower case here. A text that starts with a capital ("Select Printer",
# "Release hold?") is for the user, unless a statement's body follows on the line.
set(sql_start "\"[ \t]*(select|insert into|insert or|update [A-Za-z_]+ set|delete from|replace into|create (table|index|unique|temp)|drop (table|index)|alter table|pragma|begin|commit|rollback|savepoint|release|with [A-Za-z_]+ ?(as|\\())")
set(sql_body "[ )](from|where|values|set)[ (]")
set(access "(^|[^A-Za-z_])(Query [A-Za-z_]+ ?\\(|Query\\([A-Za-z_]|scalarInt\\(|scalarText\\(|sqlite3_)")
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(found "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(rel MATCHES "^datastore/")
    continue()
  endif()
  if(ONLY AND NOT rel MATCHES "^${ONLY}/")
    continue()
  endif()
  # One list item a line: semicolons and brackets would split or join items.
  file(READ "${f}" content)
  string(REPLACE ";" ":" content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(TOLOWER "${line}" lower)
    if(line MATCHES "${sql_start}" OR (lower MATCHES "${sql_start}" AND lower MATCHES "${sql_body}")
       OR line MATCHES "${access}")
      string(STRIP "${line}" shown)
      list(APPEND found "${rel}:${n}: ${shown}")
    endif()
  endforeach()
endforeach()
if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "SQL outside src/datastore (${count} lines):\n  ${text}")
endif()
message(STATUS "no SQL outside src/datastore")
