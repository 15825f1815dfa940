/* The floor for starting any process here: a C program that prints two short lines with stdio
   and exits, built with the same compiler family and build type as the command line. */

#include <stdio.h>

int main(void) {
  fputs("HAVE TO:\nMUST NOT:\n", stdout);
  return 0;
}
