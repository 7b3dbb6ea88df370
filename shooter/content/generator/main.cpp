// shooter_content: draws every picture of the shooter into the folder given as its argument.
#include <cstdio>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shooter_content <textures folder>\n");
        return 2;
    }
    return content::WriteAll(argv[1]) ? 0 : 1;
}
