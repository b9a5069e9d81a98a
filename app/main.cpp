#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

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
    App app;
    return app.Run(cmd);
}
