// The game: run it with the run directory (grh/, music/, save files) as the
// current directory.
#include "app/application.h"

int main() { return RunApplication(); }
