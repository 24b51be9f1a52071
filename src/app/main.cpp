// Brindle's entry: the run itself, its choices and its exit status, live in the
// core's ProgramRun, where they are tested.

#include "program/ProgramRun.h"

int main(int argc, char* argv[]) {
    return static_cast<int>(RunProgram(argc, argv));
}
