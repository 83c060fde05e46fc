# Each manual page in man/ as a reader opens it with man -l: it renders
# without a warning, holds no template mark, and names the project's
# version; every name a reader looks up has its page or link there.
# Run with -DGROFF= -DMAN= (the folder) -DVERSION=.
cmake_minimum_required(VERSION 3.25)
if(NOT GROFF)
  message(FATAL_ERROR "The pages test needs groff: install groff-base")
endif()
foreach(name soddy.1 valueio.3 cf.3 prec.3 vpr.3 vin.3 valueio_typed.3
             fcf.3 fvpr.3 fvin.3 snvpr.3 snfixed.3 svin.3)
  if(NOT EXISTS ${MAN}/${name})
    message(SEND_ERROR "${name}: no page or link")
  endif()
endforeach()
file(GLOB pages ${MAN}/*.[13])
foreach(page ${pages})
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${page}
                  RESULT_VARIABLE rc ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR warnings)
    message(SEND_ERROR "${page}: groff says ${rc}: ${warnings}")
  endif()
  file(READ ${page} text)
  if(text MATCHES "@[A-Za-z_]+@")
    message(SEND_ERROR "${page}: a template mark, ${CMAKE_MATCH_0}")
  endif()
  if(NOT text MATCHES "^[^\n]*\n?[.]TH [^\n]*\"(soddy|valueio) ${VERSION}\"")
    message(SEND_ERROR "${page}: its title line does not name ${VERSION}")
  endif()
endforeach()
