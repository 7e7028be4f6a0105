/*
 * Asks a server for its resource version, and fetches and installs the package when that is newer
 * than the installed one. checkUpdate() queues a Check on the HTTP client's worker, which uses its
 * own copy of the plan and sends its news through tell(), so that the delegate, the settings and
 * the search paths are changed on the main thread. checking_ marks a check under way and also ties
 * it to the updater: the Check holds it weakly, and once it is gone the work breaks off and news
 * is dropped.
 */
#include "engine/net/ResourceUpdater.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/OutputFile.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // Makes versions comparable as one number: 1.2.3 becomes 1002003. The order holds while minor
    // and patch stay below 1000.
    std::int64_t number() const { return (std::int64_t{major} * 1000 + minor) * 1000 + patch; }
    std::string text() const { return format("%d.%d.%d", major, minor, patch); }
};

/// A text that is not three integers counts as 0.0.0: never an update when offered, always due one when installed.
Version parseVersion(const std::string& text) {
    Version version;
    // Nine digits always fit an int. Whatever follows the third number is ignored, such as a
    // newline at the end of a reply.
    const bool isWhole = std::sscanf(text.c_str(), "%9d.%9d.%9d", &version.major, &version.minor, &version.patch) == 3;
    // A partial match has already filled some fields, as "1.4" does with major and minor, so a
    // fresh Version is returned instead.
    return isWhole ? version : Version{};
}

}  // namespace

/// The part of a check that runs on the worker thread.
class ResourceUpdater::Check {
public:
    explicit Check(const ResourceUpdater& updater)
        : plan_(updater.plan_), installed_(parseVersion(updater.getVersion())), updater_(updater.checking_) {}

    // A check has to end in succeed() or fail(), since these reset checking_ and so permit the
    // next one. A cancelled check needs neither, because its updater or its client is going away.
    void operator()(HttpTransport& transport) const {
        const HttpResponse offer = transport.perform({.url = plan_.versionUrl,
                                                      .connectTimeout = plan_.connectTimeout,
                                                      .timeout = plan_.connectTimeout * 2,
                                                      .maxReplySize = 1024});
        if (!offer.succeeded) return fail(ErrorCode::Network, offer.error);
        const Version offered = parseVersion(offer.body);
        // Numbers order what text would not: 1.10.0 is 1010000 and beats 1.9.0 with 1009000.
        if (offered.number() <= installed_.number()) return fail(ErrorCode::NoNewVersion, "up to date");

        // The name is made from the parsed integers, so no other text of the reply gets into the
        // path.
        const fs::path package = plan_.folder / (".package-" + offered.text() + ".zip");
        const auto isCancelled = [&] { return updater_.expired() || transport.isAborted(); };
        try {
            // A package under this name is complete, left by an earlier run whose installation did
            // not finish, and need not be fetched again.
            if (!fs::exists(package)) {
                const HttpResponse response = download(transport, package);
                if (!response.succeeded) return fail(ErrorCode::Network, response.error);
            }
            installPackage(package, plan_.folder, plan_.limits, isCancelled);
            // installPackage() returns normally when cancelled too, so its return alone does not
            // mean that the files are in place.
            if (!isCancelled()) tell([offered](ResourceUpdater& updater) { updater.succeed(offered.text()); });
        } catch (const BadPackage& fault) {
            // Were it kept, a mended package of the same version would never be fetched.
            std::error_code ignored;
            fs::remove(package, ignored);
            fail(ErrorCode::Uncompress, fault.what());
        } catch (const std::system_error& fault) {
            // Errors of std::filesystem derive from std::system_error, so a failed rename or
            // folder creation also ends here.
            fail(ErrorCode::CreateFile, fault.what());
        }
    }

private:
    /// The package gets its name only once it is whole.
    HttpResponse download(HttpTransport& transport, const fs::path& package) const {
        fs::create_directories(plan_.folder);
        const fs::path unfinished = plan_.folder / ".package.part";
        OutputFile file(unfinished);
        std::optional<std::system_error> writeFault;
        // No percentage equals -1, so the first piece is reported even at 0.
        int reported = -1;

        HttpRequest request{.url = plan_.packageUrl,
                            .connectTimeout = plan_.connectTimeout,
                            .timeout = std::chrono::hours(1),
                            .maxReplySize = plan_.limits.packedSize};
        request.receive = [&](std::string_view piece, std::uint64_t total) {
            try {
                file.append(piece);
            } catch (const std::system_error& fault) {
                writeFault = fault;  // It must not unwind through the C library.
                return false;
            }
            // Without an announced size the progress stays at 0. Otherwise 9 of 1000 bytes give 0
            // and 10 give 1.
            const int percent = total == 0 ? 0 : static_cast<int>(file.size() * 100 / total);
            // exchange() returns the previous value, so the main thread gets a message only when
            // the percentage changes, not for every piece.
            if (std::exchange(reported, percent) != percent) reportProgress(percent);
            return !updater_.expired();
        };
        HttpResponse response = transport.perform(request);

        if (response.succeeded) {
            fs::rename(unfinished, package);
        } else {
            fs::remove(unfinished);
        }
        // Thrown only after the clean-up, and in place of the failed response, so that the caller
        // reports CreateFile and not Network.
        if (writeFault) throw std::system_error(*writeFault);
        return response;
    }

    void reportProgress(int percent) const {
        tell([percent](ResourceUpdater& updater) {
            if (updater.delegate_) updater.delegate_->onProgress(percent);
        });
    }

    void fail(ErrorCode code, const std::string& reason) const {
        logDebug("no resource update: %s", reason.c_str());
        tell([code](ResourceUpdater& updater) { updater.fail(code); });
    }

    // Runs `news` on the main thread if the check is still current by then. The weak pointer leads
    // to a pointer to the updater, hence the double dereference.
    template <typename News>
    void tell(const News& news) const {
        postToMainThread([weakUpdater = updater_, news] {
            if (const auto updater = weakUpdater.lock()) news(**updater);
        });
    }

    // Copied when the check is made, so that the worker never reads from an updater that may be
    // gone.
    Plan plan_;
    Version installed_;
    std::weak_ptr<ResourceUpdater*> updater_;
};

ResourceUpdater::ResourceUpdater(HttpClient& http, SettingsStore& settings, std::string packageUrl,
                                 std::string versionUrl, fs::path folder)
    : http_(http), settings_(settings), plan_{std::move(packageUrl), std::move(versionUrl), std::move(folder)} {}

std::string ResourceUpdater::getVersion() const {
    return settings_.getString(VersionKey, "0.0.0");
}

bool ResourceUpdater::checkUpdate() {
    if (checking_ || plan_.packageUrl.empty() || plan_.versionUrl.empty() || plan_.folder.empty()) return false;
    // This must come before the Check is made, which takes its weak pointer from it and would
    // otherwise count as cancelled from the start.
    checking_ = std::make_shared<ResourceUpdater*>(this);
    http_.run(Check(*this));
    return true;
}

void ResourceUpdater::succeed(const std::string& version) {
    // Reset before the delegate is called, so that its callback can start another check.
    checking_.reset();
    settings_.setString(VersionKey, version);
    headSearchPaths();
    if (delegate_) delegate_->onSuccess();
}

void ResourceUpdater::fail(ErrorCode code) {
    checking_.reset();
    // The resources from an earlier update are current, so their folder goes to the front just as
    // after a new one.
    if (code == ErrorCode::NoNewVersion) headSearchPaths();
    if (delegate_) delegate_->onError(code);
}

void ResourceUpdater::headSearchPaths() const {
    std::vector<std::string> paths = files::getSearchPaths();
    // Appending an empty component ends both paths in a slash, so "res" and "res/" compare equal.
    // Removing the old entry keeps the folder from being listed twice.
    std::erase_if(paths, [this](const std::string& path) { return fs::path(path) / "" == plan_.folder / ""; });
    paths.insert(paths.begin(), plan_.folder);
    files::setSearchPaths(std::move(paths));
}

}  // namespace engine
