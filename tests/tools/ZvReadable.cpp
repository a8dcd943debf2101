// zvreadable DATABASE [BEFORE]: prints how readable the text columns of
// DATABASE are (ReadableMeasure.h), one line per column and the share of
// readable columns last. With BEFORE, a copy of the database taken before a
// run, only the values the run added are judged. Exit status 0, or 1 with a
// message when a database cannot be read.
#include <exception>
#include <iostream>

#include "ReadableMeasure.h"
#include "FbAttachment.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: zvreadable DATABASE [BEFORE]\n";
        return 2;
    }
    try {
        zv::TTextValues before;
        if (argc == 3) before = zv::ReadTextValues(*zv::TFbAttachment::Attach(argv[2], "", ""));
        const zv::TTextValues after =
            zv::ReadTextValues(*zv::TFbAttachment::Attach(argv[1], "", ""));
        zv::PrintReadability(std::cout, zv::MeasureReadability(after, before));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "zvreadable: " << error.what() << "\n";
        return 1;
    }
}
