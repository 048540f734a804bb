// Build step: writes the manual page from the same tables as `rumblerow --help`.
// Usage: rumble_write_manpage FILE VERSION DATE
#include <cstdio>
#include <fstream>

#include "app/launch/HelpText.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE VERSION DATE\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << app::HelpText::ManPage(argv[2], argv[3]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "rumble_write_manpage: cannot write '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
