# Installs the pinned GIFT parser into the build tree: copies the package files to DEST and runs
# "npm ci" there unless the pinned version is in place already.
foreach(file package.json package-lock.json parse.js)
  configure_file(${SOURCE}/${file} ${DEST}/${file} COPYONLY)
endforeach()
set(installed ${DEST}/node_modules/gift-pegjs/package.json)
if(EXISTS ${installed})
  file(READ ${installed} manifest)
  string(JSON version GET "${manifest}" version)
  if(version STREQUAL "1.0.2")
    return()
  endif()
endif()
execute_process(COMMAND npm ci --no-audit --no-fund --loglevel=error
                WORKING_DIRECTORY ${DEST} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed (${result}) in ${DEST}")
endif()
