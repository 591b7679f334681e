// Runs the real program: option errors, and a screenshot from a real window on a private
// X server (Xvfb), skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/sdl/PngWriter.h"

extern char** environ;

namespace hexolo {
namespace {

namespace fs = std::filesystem;

fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "hexolo";
}

fs::path TempDir(const std::string& name) {
    const char* env = std::getenv("HEXOLO_TEST_TMP");
    fs::path dir = (env ? fs::path(env) : fs::temp_directory_path() / "hexolo") / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the shell command and returns its exit code.
int RunShell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (fs::exists(fs::path(dir) / "Xvfb")) return fs::path(dir) / "Xvfb";
    return {};
}

// A private X server on the first free display number; stopped by its process id.
class Xvfb {
  public:
    explicit Xvfb(const fs::path& binary) {
        for (int n = 90; n < 200 && pid_ <= 0; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            std::string display = ":" + std::to_string(n);
            const char* argv[] = {binary.c_str(), display.c_str(), "-screen", "0",
                                  "720x1280x24",  "-nolisten",     "tcp",     nullptr};
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            int rc = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, const_cast<char**>(argv),
                                 environ);
            posix_spawn_file_actions_destroy(&quiet);
            if (rc != 0) return;
            if (WaitForSocket(n, pid)) {
                pid_ = pid;
                display_ = display;
            }
        }
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0; }
    const std::string& Display() const { return display_; }

  private:
    static bool WaitForSocket(int n, pid_t pid) {
        fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100; ++i) {
            if (fs::exists(socket)) return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;  // lost the race: next one
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return false;
    }
    pid_t pid_ = -1;
    std::string display_;
};

class HexoloProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(Program())) GTEST_SKIP() << "hexolo is not built beside the tests";
    }
};

TEST_F(HexoloProgram, BadOptionsExitWithCodeTwo) {
    const std::string p = Program().string();
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames ten", "--seed -1",
                             "--server nohost", "--server host:99999", "--screenshot"})
        EXPECT_EQ(RunShell(p + " " + args + " >/dev/null 2>&1"), 2) << args;
    EXPECT_EQ(RunShell(p + " --help >/dev/null 2>&1"), 0);
}

TEST_F(HexoloProgram, WritesAScreenshotFromARealWindow) {
    fs::path xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server(xvfb);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    fs::path dir = TempDir("smoke");
    fs::path shot = dir / "out.png";
    // Under the sanitizers, leak checks are off for the program: the GL driver and D-Bus keep a
    // few allocations until exit. The in-process tests check our own code for leaks.
    std::string command = "DISPLAY=" + server.Display() +
                          " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          Program().string() + " --data-dir " + (dir / "data").string() +
                          " --seed 7 --server 127.0.0.1:4446 --screenshot " + shot.string() +
                          " --frames 30 >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(RunShell(command), 0) << "see " << (dir / "out.txt");
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(shot, image, &error)) << error;
    EXPECT_GE(image.Width, 540);
    EXPECT_GE(image.Height, 960);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.Pixels.size() && colours.size() < 50; i += 4 * 97)
        colours.insert(image.Pixels[i] << 16 | image.Pixels[i + 1] << 8 | image.Pixels[i + 2]);
    EXPECT_GE(colours.size(), 20u) << "the screenshot is (nearly) uniform";
    // The program opened its store and its log in the data folder.
    EXPECT_TRUE(fs::exists(dir / "data" / "hexolo.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "hexolo.log"));
}

}  // namespace
}  // namespace hexolo
