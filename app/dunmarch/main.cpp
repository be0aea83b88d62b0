// dunmarch: the game. Headless runs step the engine with a fixed frame time and print to the log;
// with --bot they play one match with the built-in player and print its summary. Without --bot the
// menus log in to the backend (built in, or --backend).

#include <CLI/CLI.hpp>

#include "AppOptions.h"
#include "GameApp.h"

namespace {

using dunmarch_app::MatchSettings;

// Binds the match options straight to options.match, so the options object has to stay alive until
// parsing is done. Because of needs(headless), "--bot" without "--headless" is a parse error.
void AddBotOptions(CLI::App& cli, CLI::Option* headless, dunmarch_app::AppOptions& options) {
    MatchSettings& match = options.match;
    cli.add_flag("--bot", options.bot, "Skip the menus and let the built-in player play one match")
        ->needs(headless);
    cli.add_option("--level", match.level, "Level to play (scene or display name)")->capture_default_str();
    cli.add_option_function<std::string>(
           "--difficulty",
           [&match](const std::string& name) {
               // The membership check below has already refused other names, so the fallback to
               // the default matters just when ParseDifficulty and that list disagree.
               match.difficulty = dunmarch_app::ParseDifficulty(name).value_or(MatchSettings{}.difficulty);
           },
           "Classic, Hard or Nightmare (default Classic)")
        ->check(CLI::IsMember({"Classic", "Hard", "Nightmare"}));
    cli.add_option_function<std::string>(
           "--mode",
           [&match](const std::string& mode) {
               // A mode that ParseTimeTrial does not know counts as endless.
               match.timeTrial = dunmarch_app::ParseTimeTrial(mode).value_or(false);
           },
           "endless or timetrial (default endless)")
        ->check(CLI::IsMember({"endless", "timetrial"}));
    cli.add_option("--max-minutes", match.maxMinutes,
                   "Stop the match after this many game minutes (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--summary-json", match.summaryFile, "Also write the summary to this file");
}

}  // namespace

int main(int argc, char** argv) {
    dunmarch_app::AppOptions options;
    // The default comes from a path fixed at build time. ExistingDirectory below tests a folder
    // given with "--assets", not this default.
    options.assetDirectory = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";

    CLI::App cli{"Dunmarch: a third-person arena shooter"};
    CLI::Option* headless = cli.add_flag("--headless", options.headless, "Run without a window");
    // Parsed into a separate string so that options.dataDirectory keeps its own default when the
    // option is absent or empty.
    std::string dataDirectory;
    cli.add_option("--data-dir", dataDirectory, "Where preferences and saved data live");
    cli.add_option("--assets", options.assetDirectory, "Folder of the game's designer data")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    cli.add_option("--max-frames", options.maxFrames, "Stop after this many frames (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--backend", options.backendUrl,
                   "http://HOST:PORT of a dunmarch-backend (default: built in)");
    AddBotOptions(cli, headless, options);
    // The macro returns from main on a parse error and also after "--help", so the lines below run
    // just for a usable command line.
    CLI11_PARSE(cli, argc, argv);
    if (!dataDirectory.empty())
        options.dataDirectory = dataDirectory;
    // Has to follow the parse; copied earlier, the match would get the default seed instead of the
    // one from "--seed".
    options.match.seed = options.seed;

    // options is moved from here and must not be read afterwards; the value of Run becomes the
    // exit code.
    return dunmarch_app::GameApp(std::move(options)).Run();
}
