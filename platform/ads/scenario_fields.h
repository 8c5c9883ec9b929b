// Reading of the offline services' scenario sections (internal to platform/): each reader checks
// one field's kind and range and names the file and field when it is wrong.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::scenario {

inline bool Number(const nlohmann::json& j, const char* key, double lo, double hi, double& out,
                   const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
        error = where + "." + key + ": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = v.get<double>();
    return true;
}

inline bool Int(const nlohmann::json& j, const char* key, int lo, int hi, int& out, const std::string& where,
                std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        error = where + "." + key + ": expected a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = static_cast<int>(v.get<long long>());
    return true;
}

inline bool Bool(const nlohmann::json& j, const char* key, bool& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        error = where + "." + key + ": expected true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

inline bool String(const nlohmann::json& j, const char* key, std::string& out, const std::string& where,
                   std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = where + "." + key + ": expected a string";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// Every key of j must be one of known: a misspelt field would otherwise be ignored and the run
// would go on with the default, as if the scenario said nothing.
inline bool OnlyKnownKeys(const nlohmann::json& j, std::initializer_list<const char*> known, const std::string& where,
                          std::string& error) {
    if (!j.is_object()) return true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (found) continue;
        std::string names;
        for (const char* k : known) names += std::string(names.empty() ? "" : ", ") + k;
        error = where + "." + it.key() + ": unknown field (known: " + names + ")";
        return false;
    }
    return true;
}

inline bool IsObject(const nlohmann::json& j, const std::string& where, std::string& error) {
    if (j.is_object()) return true;
    error = where + ": expected an object";
    return false;
}

}  // namespace engine::scenario
