// The text adventure's process entry: runs adventure::Main under the framework.
#include "fw/program.h"
#include "program.h"

int main(int argc, char** argv) {
    return fw::RunMain(argc, argv, adventure::Main);
}
