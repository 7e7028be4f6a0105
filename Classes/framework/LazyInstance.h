// Process-wide objects that can be dropped and built again.
#pragma once

#include <memory>
#include <utility>
#include <vector>

/// The one process-wide instance of a registry or cache: built at first use, and again after a drop.
///
/// A dropped instance is retired, not freed, because screens hold plain pointers into it. Drops are rare (a hot update,
/// a restored save), so this costs little, and no such pointer ever dangles.
template <typename T>
class LazyInstance {
public:
    T& get() {
        if (!current_) current_ = std::make_unique<T>();
        return *current_;
    }

    /// The instance, or null while none has been built.
    T* peek() const { return current_.get(); }

    void drop() {
        if (current_) retired_.push_back(std::move(current_));
    }

private:
    std::unique_ptr<T> current_;
    std::vector<std::unique_ptr<T>> retired_;
};
