// Stand-in for the engine's compiler in tests, installed as vekbuild.exe:
//     vekbuild.exe <path of the .trs file>
// Writes the .tra beside the source. The test steers it through the environment:
// VEKBUILD_LOG     file to which each argument is appended, one line per call
// VEKBUILD_DELAY_MS  wait this long before compiling
// VEKBUILD_EXIT    fail with this exit code instead of compiling
// VEKBUILD_CRASH   when set, die by a signal instead of compiling
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char *variable(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (const char *log = variable("VEKBUILD_LOG")) {
        std::ofstream out(log, std::ios::app);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        out << "--\n";
    }
    if (argc != 2) {
        std::cerr << "vekbuild: expected one source file\n";
        return 64;
    }
    const std::string source = argv[1];
    if (!std::filesystem::is_regular_file(source)) {
        std::cerr << "vekbuild: no such file: " << source << '\n';
        return 66;
    }
    if (const char *delay = variable("VEKBUILD_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    if (variable("VEKBUILD_CRASH"))
        std::raise(SIGKILL);
    if (const char *code = variable("VEKBUILD_EXIT"))
        return std::atoi(code);

    std::string target = source;
    const std::string suffix = ".trs";
    if (target.size() >= suffix.size()
        && target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0)
        target.resize(target.size() - suffix.size());
    target += ".tra";
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << "VEKTRA1\n" << in.rdbuf();
    return out ? 0 : 74;
}
