/*
 * Passes the whole command line to pack::Run and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return pack::Run(args, std::cout, std::cerr);
}
