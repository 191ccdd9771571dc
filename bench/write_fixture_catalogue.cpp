// Writes the tests' small fixture catalogue into a folder, for manual runs of
// the game and for the benchmarks when no demo catalogue has been built.
#include <cstdio>
#include <exception>

#include "support/fixture_catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        zv::test::write_catalogue(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the catalogue: %s\n", e.what());
        return 1;
    }
    return 0;
}
