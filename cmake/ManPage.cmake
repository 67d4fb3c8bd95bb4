# Writes the manual page of tablesmith-cli from its own help, so that the two
# never disagree: the program's --help, then each command's --help, each as a
# section of preformatted text, compressed as Debian wants it.
#   cmake -DCLI=<tablesmith-cli> -DVERSION=<x.y.z> -DOUTPUT=<folder> -P ManPage.cmake
# The roff escapes: a backslash is written \e, and a line starting with a dot
# or an apostrophe starts with \& so that it is not read as a request.

function(help_text out)
  execute_process(COMMAND ${CLI} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} --help failed (${result})")
  endif()
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(TIMESTAMP month "%Y-%m" UTC)
help_text(overview)
set(page ".TH TABLESMITH-CLI 1 \"${month}\" \"tablesmith-cli ${VERSION}\" \"User Commands\"
.SH NAME
tablesmith-cli \\- write complete AGK record-manager projects from the command line
.SH SYNOPSIS
.B tablesmith-cli
.I COMMAND
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
.nf
${overview}.fi
.SH COMMANDS
")
foreach(command IN ITEMS "generate" "check" "fields list" "fields add" "fields change"
                         "fields delete" "fields import" "records export" "settings"
                         "settings set" "settings unset")
  separate_arguments(words UNIX_COMMAND "${command}")
  help_text(text ${words})
  string(APPEND page ".SS ${command}\n.nf\n${text}.fi\n")
endforeach()
string(APPEND page ".SH EXIT STATUS
0 done; 1 the work could not be done; 2 a usage or input error (nothing written).
.SH SEE ALSO
.BR tablesmith (1)
")
file(MAKE_DIRECTORY ${OUTPUT})
file(WRITE ${OUTPUT}/tablesmith-cli.1 "${page}")
execute_process(COMMAND gzip -9nf ${OUTPUT}/tablesmith-cli.1 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip of ${OUTPUT}/tablesmith-cli.1 failed")
endif()
