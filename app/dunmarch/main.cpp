// dunmarch: the game. Headless runs step the engine with a fixed frame time and print to the log.

#include <CLI/CLI.hpp>

#include "AppOptions.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    dunmarch_app::AppOptions options;
    options.assetDirectory = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";

    CLI::App cli{"Dunmarch: a third-person arena shooter"};
    cli.add_flag("--headless", options.headless, "Run without a window");
    std::string dataDirectory;
    cli.add_option("--data-dir", dataDirectory, "Where preferences and saved data live");
    cli.add_option("--assets", options.assetDirectory, "Folder of the game's designer data")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    cli.add_option("--max-frames", options.maxFrames, "Stop after this many frames (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);
    if (!dataDirectory.empty()) options.dataDirectory = dataDirectory;

    return dunmarch_app::GameApp(std::move(options)).Run();
}
