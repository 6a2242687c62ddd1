# The program the README shows is examples/hello/hello.c, which the default build compiles:
# the README's C block must be that file after its opening comment line.
#   -DSOURCE=<source tree>
file(READ ${SOURCE}/README.md readme)
string(FIND "${readme}" "```c\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md shows no C program")
endif()
math(EXPR start "${start} + 5")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} shown)

file(READ ${SOURCE}/examples/hello/hello.c program)
string(FIND "${program}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${program}" ${first_line_end} -1 program)
if(NOT shown STREQUAL program)
  message(FATAL_ERROR "README.md's program differs from examples/hello/hello.c")
endif()
