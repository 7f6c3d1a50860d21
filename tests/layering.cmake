# Fails when an include breaks the arrows of the layers, from the top:
#   the windows (register, signin, ...)  may use any layer below them;
#   common/     what several windows share: may use app/, datastore/, platform/, base/;
#   app/        the frame every window hangs in: datastore/, platform/, base/;
#   datastore/  the file and every statement: base/ only;
#   platform/   what the desktop gives: nothing of ours but itself;
#   base/       Money, the amount and date texts, the errors: nothing of ours but itself.
# Run by CTest as
#   cmake -DSRC=<the src folder> -P layering.cmake
set(windows "register|signin|categories|checks|summary|graphs|reminders")
set(rules
  "base|(platform|datastore|app|common|${windows})/"
  "platform|(base|datastore|app|common|${windows})/"
  "datastore|(platform|app|common|${windows})/"
  "app|(common|${windows})/"
  "common|(${windows})/")
set(broken "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 layer)
  string(REGEX REPLACE "^[a-z]+\\|" "" forbidden "${rule}")
  file(GLOB_RECURSE files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  if(NOT files)
    message(FATAL_ERROR "The layer ${layer}/ holds no file: the arrows above name a folder that is gone")
  endif()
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
# Every folder of src/ is a layer the arrows above name.
file(GLOB entries RELATIVE "${SRC}" "${SRC}/*")
foreach(e IN LISTS entries)
  if(IS_DIRECTORY "${SRC}/${e}" AND NOT e MATCHES "^(base|platform|datastore|app|common|${windows})$")
    list(APPEND broken "${e}/: a folder no arrow names")
  endif()
endforeach()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "An include breaks the arrows of the layers:\n  ${text}")
endif()
message(STATUS "layers: every include points down the arrows")
