/*
 * Takes the salt from the environment, or else from a file that is made when missing. The file is
 * read back even just after it was made, so a program that lost the race to make it returns the
 * winner's salt.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "server/GameServer.h"
#include "server/core/Secrets.h"

namespace server {
namespace {

constexpr std::size_t SaltLength = 9;

/// The file appears whole or not at all, and of two programs starting at once only one gets to make it.
void makeSaltFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const std::string line = secureText(SaltLength, "abcdefghijklmnopqrstuvwxyz") + "\n";
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());  // With mode 0600.
    // Unlike a rename, a link never replaces an existing file; EEXIST means that another program's
    // salt is in place, which will do.
    const bool isMade = descriptor >= 0 && write(descriptor, line.data(), line.size()) == std::ssize(line) &&
                        fsync(descriptor) == 0 && (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST);
    // Kept now, since close and unlink may change errno.
    const int error = errno;
    if (descriptor >= 0) {
        close(descriptor);
        unlink(draft.c_str());
    }
    if (!isMade) throw std::system_error(error, std::generic_category(), file.string());
}

}  // namespace

std::string loadSignSalt(const std::filesystem::path& dataDir) {
    if (const char* given = std::getenv("TENZARI_SIGN_SALT"); given && *given) return given;

    const std::filesystem::path file = dataDir / "sign-salt";
    if (!std::filesystem::exists(file)) makeSaltFile(file);
    std::string salt;
    // Reading stops at white space, which leaves out the newline.
    std::ifstream(file) >> salt;
    if (salt.empty()) throw std::runtime_error(file.string() + " holds no salt; remove it to have a new one made");
    return salt;
}

}  // namespace server
