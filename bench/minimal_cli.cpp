// The floor for the command line's start-up: a program built with the same compiler, flags and
// warnings that prints two short lines with iostream and exits.

#include <iostream>

int main() {
  std::cout << "HAVE TO:\n"
            << "MUST NOT:\n";
  return 0;
}
