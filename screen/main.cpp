// challenges-gui: the window program of the screen library.

#include "window_program.hpp"

int main(int argc, char* argv[]) {
  return challenges::gui::RunWindowProgram(argc, argv);
}
