// Writes the synthetic stock data set (TESS.TRE, INITCFG.PAK) into a folder, for the demo and
// for anyone who wants to run the client without the stock data.
#include <cstdio>
#include <string>

#include "fixtures/game_data_writer.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "voidhaul_synthetic_data");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/') folder += '/';
    voidhaul::fixtures::write_synthetic_game_data(folder);
    std::printf("synthetic game data written to %s\n", folder.c_str());
    return 0;
}
