// Writing replies.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

/// A JSON object, written member by member. Inside a `fill` function, what is added goes into the nested value.
class JsonObject {
public:
    JsonObject() { writer_.StartObject(); }

    JsonObject& add(const char* name, std::int64_t number) {
        writer_.Key(name);
        writer_.Int64(number);
        return *this;
    }

    JsonObject& add(const char* name, std::string_view text) {
        writer_.Key(name);
        writer_.String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
        return *this;
    }

    /// Adds an array that this server has written before.
    JsonObject& addWrittenArray(const char* name, std::string_view json) {
        writer_.Key(name);
        writer_.RawValue(json.data(), json.size(), rapidjson::kArrayType);
        return *this;
    }

    template <typename Fill>
    JsonObject& addObject(const char* name, const Fill& fill) {
        writer_.Key(name);
        addElement(fill);
        return *this;
    }

    /// `fill` calls `addElement` for each of the array's objects.
    template <typename Fill>
    JsonObject& addArray(const char* name, const Fill& fill) {
        writer_.Key(name);
        writer_.StartArray();
        fill();
        writer_.EndArray();
        return *this;
    }

    template <typename Fill>
    void addElement(const Fill& fill) {
        writer_.StartObject();
        fill();
        writer_.EndObject();
    }

    std::string finish() {
        writer_.EndObject();
        return {buffer_.GetString(), buffer_.GetSize()};
    }

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_{buffer_};
};

}  // namespace server
