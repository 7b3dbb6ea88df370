# Makes folder TO hold exactly what folder FROM holds: new and changed files are copied, files and
# folders that FROM no longer has are removed, unchanged files keep their time stamps.
#   cmake -DFROM=<folder> -DTO=<folder> -P mirror_folder.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${FROM}")
  message(FATAL_ERROR "mirror_folder: ${FROM} is not a folder")
endif()
file(MAKE_DIRECTORY "${TO}")
file(GLOB_RECURSE wanted LIST_DIRECTORIES true RELATIVE "${FROM}" "${FROM}/*")
file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE "${TO}" "${TO}/*")
foreach(entry IN LISTS present)
  if(NOT entry IN_LIST wanted)
    file(REMOVE_RECURSE "${TO}/${entry}")
  endif()
endforeach()
# Sorted, so a folder comes before what it holds.
foreach(entry IN LISTS wanted)
  if(IS_DIRECTORY "${FROM}/${entry}")
    file(MAKE_DIRECTORY "${TO}/${entry}")
  else()
    file(COPY_FILE "${FROM}/${entry}" "${TO}/${entry}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
