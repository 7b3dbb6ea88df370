/*
 * Entry point: fw::RunMain runs shooter::Main with the command-line arguments and returns its
 * result.
 */
#include "fw/program.h"
#include "program.h"

int main(int argc, char** argv) {
    return fw::RunMain(argc, argv, shooter::Main);
}
