// The dedicated server. For now it answers its one-shot options; the options, game data
// and the network loop grow here.
#include <cstdio>
#include <cstring>
#include <exception>

#ifndef VOIDHAUL_COMMIT
#define VOIDHAUL_COMMIT ""
#endif

namespace {

void print_help() {
    std::printf(
        "Usage: voidhauler_server [options]\n"
        "\n"
        "  --version   print the version and exit\n"
        "  --help      print this help and exit\n");
}

bool is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--version")) {
            const char* commit = VOIDHAUL_COMMIT;
            std::printf("voidhauler_server %s%s%s\n", VOIDHAUL_VERSION, commit[0] ? " commit " : "", commit);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--help") || is(argv[i], "-h")) {
            print_help();
            return 0;
        }
        // Nothing else is read yet: an option or an argument would silently do nothing.
        if (argv[i][0] == '-') std::fprintf(stderr, "voidhauler_server: unknown option '%s'; see --help\n", argv[i]);
        else std::fprintf(stderr, "voidhauler_server: unexpected argument '%s'; see --help\n", argv[i]);
        return 2;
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
