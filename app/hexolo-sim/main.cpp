// Headless driver: reads commands on standard input and answers JSON lines.
#include <iostream>
#include <string>

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        if (line.empty()) continue;
        std::cout << "{\"ok\":false,\"error\":\"unknown command\"}" << std::endl;
    }
    return 0;
}
