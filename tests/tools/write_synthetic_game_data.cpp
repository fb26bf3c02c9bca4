// Writes the synthetic stock data set (TESS.TRE, INITCFG.PAK) into a folder, for the demo and
// for anyone who wants to run the client without the stock data.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "fixtures/game_data_writer.h"

namespace {

void print_usage(std::FILE* to, const char* program) {
    std::fprintf(to,
                 "usage: %s FOLDER\n"
                 "\n"
                 "Writes the synthetic stock data set (TESS.TRE and INITCFG.PAK; every name, number and\n"
                 "picture in it is invented) into FOLDER, made with its parents when missing. Run the\n"
                 "client on it with: voidhauler --no-launcher --data FOLDER\n",
                 program);
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "voidhaul_synthetic_data";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        print_usage(stdout, program);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        print_usage(stderr, program);
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/') folder += '/';
    try {
        voidhaul::fixtures::write_synthetic_game_data(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voidhaul_synthetic_data: %s\n", e.what());
        return 1;
    }
    std::printf("synthetic game data written to %s\n", folder.c_str());
    return 0;
}
