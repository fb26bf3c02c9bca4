// The dedicated server. For now it answers its one-shot options; the options, game data
// and the network loop grow here.
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

void print_help() {
    std::printf(
        "Usage: voidhauler_server [options]\n"
        "\n"
        "  --version   print the version and exit\n"
        "  --help      print this help and exit\n");
}

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("voidhauler_server %s\n", VOIDHAUL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_help();
            return 0;
        }
    }
    std::fprintf(stderr, "voidhauler_server: serving is not built yet; try --help\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voidhauler_server: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "voidhauler_server: unknown error\n");
    }
    return 1;
}
