// The standalone server as a process of its own, and how it stops.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace server::test {

/// The program on a free loopback port, with the tests' salt.
class ServerProcess {
public:
    /// Throws std::runtime_error when it does not say where it listens. A limit of its address space in bytes, when
    /// given, makes it fail rather than take the machine's memory; one of its open files holds it to so many, which it
    /// cannot raise. The arguments go after those of the data folder and the port.
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                  std::size_t addressSpace = 0, std::size_t openFiles = 0,
                  const std::vector<std::string>& arguments = {});
    ~ServerProcess() { stop(SIGKILL); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    /// Its resident memory now, in bytes; 0 once it has gone.
    std::size_t residentBytes() const;
    /// False once it has ended, and the status that it ended with.
    bool isRunning(int* status = nullptr);

    /// Gives the wait status. A process that is still there after ten seconds is killed, and gives -1.
    int stop(int signal);

private:
    pid_t process_ = 0;
    int port_ = 0;
};

struct StopFigures {
    double seconds = 0;
    int status = -1;
    /// Accounts made, and those of them that the database holds after the stop.
    int acknowledged = 0;
    int kept = 0;
    std::string integrity;
};

/// Stops the server with SIGTERM while clients trickle on `trickling` connections and a player makes accounts.
StopFigures stopWhileTrickled(ServerProcess& server, const std::filesystem::path& database, int trickling);

/// The first cell of a query's result, or "" when there is none.
std::string firstCell(const std::filesystem::path& database, const std::string& sql);

}  // namespace server::test
