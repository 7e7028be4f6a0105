/*
 * Runs the server program as a child process, so that tests can limit its resources, measure its
 * memory and end it by signal. The constructor forks and returns once the child has printed its
 * port; isRunning and stop both reap the child and then set process_ to 0, which the other methods
 * take as no process. stopWhileTrickled builds on this to compare the logins a client saw answered
 * with those the database kept.
 */
#include "tests/server/ServerProcess.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/server/Crowd.h"
#include "tests/server/GameClient.h"

namespace server::test {

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                             std::size_t addressSpace, std::size_t openFiles,
                             const std::vector<std::string>& arguments) {
    // The child inherits the salt through the environment; it is removed again once the child has
    // started or failed.
    setenv("TENZARI_SIGN_SALT", Salt, 1);
    std::vector<std::string> words = {"tenzari-server", "--data-dir", dataDir.string(), "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must not change before execv. Building the list ahead
    // of the fork spares the child any allocation.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::array<int, 2> output{};
    if (pipe(output.data()) != 0) throw std::runtime_error("no pipe");
    process_ = fork();
    if (process_ == 0) {
        dup2(output[1], STDOUT_FILENO);
        // Set after the fork, so the limits bind the child and not the test. Zero leaves a limit
        // as it was.
        if (addressSpace > 0) {
            const rlimit limit{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (openFiles > 0) {
            const rlimit limit{openFiles, openFiles};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execv(program.c_str(), argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    // With this end still open in the parent, a child that dies early would never bring end of
    // file, and the read below would hang.
    close(output[1]);
    std::FILE* lines = fdopen(output[0], "r");
    const bool isListening = std::fscanf(lines, "Listening on http://127.0.0.1:%d", &port_) == 1;
    std::fclose(lines);
    unsetenv("TENZARI_SIGN_SALT");
    if (!isListening) throw std::runtime_error(program.string() + " did not start");
}

std::size_t ServerProcess::residentBytes() const {
    std::ifstream status("/proc/" + std::to_string(process_) + "/status");
    std::string line;
    while (process_ > 0 && std::getline(status, line)) {
        // The kernel gives kibibytes: "VmRSS: 2048 kB" becomes 2,097,152.
        if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) << 10;
    }
    return 0;
}

bool ServerProcess::isRunning(int* status) {
    int ended = 0;
    if (process_ <= 0 || waitpid(process_, &ended, WNOHANG) == 0) return process_ > 0;
    // The child has been reaped and its number may go to another process, so it must not be
    // signalled again.
    process_ = 0;
    if (status) *status = ended;
    return false;
}

int ServerProcess::stop(int signal) {
    int status = -1;
    if (process_ <= 0) return status;
    kill(process_, signal);
    for (int waited = 0; waitpid(process_, &status, WNOHANG) == 0; ++waited) {
        // About ten seconds at one check per millisecond; after that the child is killed and -1
        // tells of it. Otherwise the raw wait status is returned.
        if (waited == 10'000) {
            kill(process_, SIGKILL);
            waitpid(process_, nullptr, 0);
            status = -1;
            break;
        }
        usleep(1000);
    }
    process_ = 0;
    return status;
}

StopFigures stopWhileTrickled(ServerProcess& server, const std::filesystem::path& database, int trickling) {
    using namespace std::chrono;
    const Crowd crowd(server.port(), {.trickling = trickling, .betweenBytes = milliseconds(200)});
    crowd.awaitOpen();
    std::atomic<int> acknowledged = 0;
    std::thread player([&] {
        // Logs in as 1, 2, 3 and so on, counting only answered logins, until the stopping server
        // no longer serves one.
        while (isServed(server.port(), "loginAction", "userId=" + std::to_string(acknowledged + 1), seconds(5))) {
            ++acknowledged;
        }
    });
    for (int waited = 0; acknowledged < 20 && waited < 5'000; ++waited) std::this_thread::sleep_for(milliseconds(1));

    StopFigures figures;
    const steady_clock::time_point start = steady_clock::now();
    figures.status = server.stop(SIGTERM);
    figures.seconds = duration<double>(steady_clock::now() - start).count();
    // Logins may still be answered during the stop, so the count is final only after the join.
    player.join();
    figures.acknowledged = acknowledged;
    figures.integrity = firstCell(database, "PRAGMA integrity_check");
    // A login may be stored without its answer arriving: with 37 acknowledged, player 38 may
    // exist, and the limit on id leaves it out.
    figures.kept = std::atoi(
        firstCell(database, "SELECT count(*) FROM players WHERE id <= " + std::to_string(acknowledged)).c_str());
    return figures;
}

std::string firstCell(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* connection = nullptr;
    std::string cell;
    if (sqlite3_open(database.c_str(), &connection) == SQLITE_OK) {
        sqlite3_exec(
            connection, sql.c_str(),
            [](void* into, int, char** row, char**) {
                if (row[0]) *static_cast<std::string*>(into) = row[0];
                // A nonzero result ends the query after its first row. A NULL cell or a failed
                // query leaves the text empty.
                return 1;
            },
            &cell, nullptr);
    }
    sqlite3_close(connection);
    return cell;
}

}  // namespace server::test
