// Fetching newer resources from a download server.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/ResourcePackage.h"

namespace engine {

class HttpClient;
class SettingsStore;

/// Compares the installed resource version with the one on offer, and installs a newer package into a folder that it
/// keeps at the head of the search paths. For the main thread; the work is done on the HTTP client's.
class ResourceUpdater {
public:
    /// The setting that holds the installed version.
    static constexpr std::string_view VersionKey = "versionRes";

    enum class ErrorCode { CreateFile = 0, Network = 1, NoNewVersion = 2, Uncompress = 3 };

    /// Hears of a check on the main thread: any progress, then exactly one outcome.
    class Delegate {
    public:
        virtual void onSuccess() = 0;
        virtual void onProgress(int percent) = 0;
        virtual void onError(ErrorCode code) = 0;

    protected:
        ~Delegate() = default;
    };

    /// Destroying the updater gives up its check, and the delegate hears no more.
    ResourceUpdater(HttpClient& http, SettingsStore& settings, std::string packageUrl, std::string versionUrl,
                    std::filesystem::path folder);
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    void setDelegate(Delegate* delegate) { delegate_ = delegate; }
    void setConnectionTimeout(int seconds) { plan_.connectTimeout = std::chrono::seconds(seconds); }
    void setLimits(const PackageLimits& limits) { plan_.limits = limits; }

    /// The installed version, or "0.0.0".
    std::string getVersion() const;

    /// Starts a check. False when an address or the folder is empty, or a check is under way.
    bool checkUpdate();

private:
    class Check;

    struct Plan {
        std::string packageUrl;
        std::string versionUrl;
        std::filesystem::path folder;
        std::chrono::seconds connectTimeout{10};
        PackageLimits limits;
    };

    void succeed(const std::string& version);
    void fail(ErrorCode code);
    void headSearchPaths() const;

    HttpClient& http_;
    SettingsStore& settings_;
    Plan plan_;
    Delegate* delegate_ = nullptr;
    /// Set while a check is under way. The check holds it weakly, and so learns when the updater has gone.
    std::shared_ptr<ResourceUpdater*> checking_;
};

}  // namespace engine
