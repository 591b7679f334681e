// hexolo-server: the ranking server. Settings come from flags (see --help).
#include <sys/resource.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "server/app/ServerApp.h"

int main(int argc, char** argv) {
    // A peer that hangs up must not kill the process on a write.
    std::signal(SIGPIPE, SIG_IGN);
    // Every connection is a descriptor.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    return hexolo::server::RunServerApp(args, std::cout, std::cerr);
}
