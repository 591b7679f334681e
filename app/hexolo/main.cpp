// The windowed game arrives with the SDL front end; until then this says so and points to the
// headless driver.
#include <cstdio>

int main() {
    std::puts(
        "hexolo: the window is not built yet; run build/default/bin/hexolo-sim for the headless "
        "game.");
    return 0;
}
