// simulator-reference OUT.md: writes the simulator model's reference.
#include <fstream>
#include <iostream>

#include "host/exit_status.h"
#include "simulator/reference_doc.h"

// Writes the generated reference text to the one path given, and tells by the exit status whether
// that worked.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: simulator-reference OUT.md\n";
        return status_bad;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << simulator_reference();
    // A failed open or write is noticed only here, once the buffer is flushed.
    if (!out.flush()) {
        std::cerr << "simulator-reference: cannot write '" << argv[1] << "'\n";
        return status_failure;
    }
    return status_done;
}
