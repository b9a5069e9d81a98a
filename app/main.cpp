#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/WebPage.h"
#include "engine/data/Resources.h"
#include "game/sandbox/CustomUnits.h"

int main(int argc, char** argv) {
    CommandLine cmd;
    std::string err = cmd.Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!err.empty()) {
        std::fprintf(stderr, "battle-sandbox: %s\n", err.c_str());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    for (const std::string& dir : cmd.mods) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::fprintf(stderr, "battle-sandbox: --mod: %s is not a folder\n", dir.c_str());
            return 2;
        }
    }
    if (!cmd.content.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(cmd.content, ec)) {
            std::fprintf(stderr, "battle-sandbox: --content: %s is not a folder\n", cmd.content.c_str());
            return 2;
        }
        // Before the app: its systems read their settings from the content folder as they are made.
        engine::Resources::SetContentRoot(cmd.content);
    } else {
        // An installed game keeps its content beside its program: <prefix>/bin and <prefix>/share/battle-sandbox.
        std::error_code ec;
        std::filesystem::path installed =
            std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "share" / "battle-sandbox" / "content";
        if (!ec && std::filesystem::is_directory(installed, ec)) engine::Resources::SetContentRoot(installed.string());
    }
    if (!cmd.units.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(cmd.units, ec)) {
            std::fprintf(stderr, "battle-sandbox: --units: %s is not a folder\n", cmd.units.c_str());
            return 2;
        }
        CustomUnits::SetFolder(std::filesystem::absolute(cmd.units, ec).string());
    }
#ifdef __EMSCRIPTEN__
    // The page's frame loop goes on after main returns, so the app outlives it.
    WebPage::app = new App;
    return WebPage::app->Run(cmd);
#else
    App app;
    return app.Run(cmd);
#endif
}
