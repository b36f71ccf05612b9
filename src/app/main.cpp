// quorvane: the game binary. Parses the command line, then runs the frame loop in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qv::app::Options opts;
    std::string error;
    if (!qv::app::ParseOptions(args, opts, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(qv::app::UsageText(), stdout);
        return 0;
    }
    return qv::app::Run(opts);
}
