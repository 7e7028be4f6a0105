// The list behind the hero registry and the equipment registry.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

/// Owns instances that are handed out as plain pointers. One that leaves the list is retired, not freed: a screen that
/// still holds it can go on reading it, but it no longer writes to the store, where its slot may be another's by now.
template <typename Instance>
class Roster {
public:
    std::vector<Instance*>& listed() { return listed_; }
    const std::vector<Instance*>& listed() const { return listed_; }

    /// Null and an instance that is listed already are ignored.
    void add(std::shared_ptr<Instance> instance) {
        if (!instance || std::find(listed_.begin(), listed_.end(), instance.get()) != listed_.end()) return;
        listed_.push_back(instance.get());
        owned_.push_back(std::move(instance));
    }

    void retire(Instance& instance) {
        std::erase(listed_, &instance);
        instance.retired_ = true;
    }

    void retireAll() {
        for (Instance* instance : std::exchange(listed_, {})) instance->retired_ = true;
    }

    Instance* find(int objectID) const {
        const auto found = std::find_if(listed_.begin(), listed_.end(),
                                        [&](const Instance* instance) { return instance->getObjectID() == objectID; });
        return objectID == 0 || found == listed_.end() ? nullptr : *found;
    }

    template <typename Predicate>
    std::vector<Instance*> filter(Predicate matches) const {
        std::vector<Instance*> matching;
        std::copy_if(listed_.begin(), listed_.end(), std::back_inserter(matching), matches);
        return matching;
    }

private:
    std::vector<Instance*> listed_;
    std::vector<std::shared_ptr<Instance>> owned_;
};
