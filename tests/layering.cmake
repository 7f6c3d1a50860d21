# Fails when a lower layer reaches up: platform/ includes nothing of ours but itself,
# datastore/ and common/ include no window. Run by CTest as
#   cmake -DSRC=<the src folder> -P layering.cmake
set(windows "register|signin|categories|checks|summary|graphs|reminders")
set(rules
  "platform|(app|common|datastore|${windows})/"
  "datastore|(${windows})/"
  "common|(${windows})/")
set(broken "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 layer)
  string(REGEX REPLACE "^[a-z]+\\|" "" forbidden "${rule}")
  file(GLOB_RECURSE files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"${forbidden}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        list(APPEND broken "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "A lower layer includes a higher one:\n  ${text}")
endif()
message(STATUS "layers: platform, datastore and common include nothing above them")
