// zvhost_manual OUTPUT VERSION: writes the manual page zvhost.1 from the
// usage text that zvhost --help prints (a build step, see CMakeLists.txt).
#include "CommandLine.h"
#include "ManualPage.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT VERSION\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << zv::ManualPage(zv::Usage(), argv[2]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
