// Isle Defence: command line and start of the run.

#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "platform/Application.h"
#include "platform/Options.h"

#ifndef ISLE_VERSION
#define ISLE_VERSION "0.1.0"
#endif

namespace {

void printHelp() {
    std::printf("Usage: isledefence [options]\n\nOptions:\n%s", platform::Options::helpText().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "isledefence: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        printHelp();
        return 0;
    }
    if (options.version) {
        std::printf("isledefence %s\n", ISLE_VERSION);
        return 0;
    }
    if (!options.rest.empty()) {
        std::fprintf(stderr, "isledefence: unknown option '%s' (see --help)\n", options.rest.front().c_str());
        return 2;
    }
    AppDelegate app;
    return platform::Application::getInstance()->run(app, options);
}
