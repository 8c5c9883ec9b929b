// Designer fields: every component lists its fields once, in Fields(FieldVisitor&).
// Loading from content, cloning (with links remapped into the clone) and validation all
// walk that one list. Supported: bool, int, float, double, std::string, Vector2, Vector3,
// Color, int-based enums, Ref<T>, std::vector of any of these, and structs with a
// `void Fields(FieldVisitor&)` member (alone or in vectors).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class Component;
class Object;
class FieldVisitor;

// Names of an enum's members in value order, so that content can say "Ground" for 0.
// Specialise for each enum that content names; without it content uses numbers.
template <class E>
struct EnumNames {
    static std::span<const char* const> get() { return {}; }
};

#define ENGINE_ENUM_NAMES(E, ...)                                   \
    template <>                                                     \
    struct engine::EnumNames<E> {                                   \
        static std::span<const char* const> get() {                 \
            static constexpr const char* names[] = {__VA_ARGS__};   \
            return names;                                           \
        }                                                           \
    }

// What a link field may point at: objects, or components of one class.
struct RefKind {
    bool toObject = true;
    bool (*matches)(const Component*) = nullptr;  // for component links
    const char* typeName = "Object";
};

// A list field seen through its element type.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void visitElement(size_t i, FieldVisitor& v) = 0;
    virtual void* address() = 0;
    virtual void assignFrom(const void* sameTypeList) = 0;
};

// A nested struct seen through its own field list.
class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void visitFields(FieldVisitor& v) = 0;
    virtual void* address() = 0;
    virtual void assignFrom(const void* sameTypeStruct) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void field(const char* name, T& value);

    // The primitive cases; a visitor implements each.
    virtual void onBool(const char* name, bool& v) = 0;
    virtual void onInt(const char* name, int& v) = 0;
    virtual void onFloat(const char* name, float& v) = 0;
    virtual void onDouble(const char* name, double& v) = 0;
    virtual void onString(const char* name, std::string& v) = 0;
    virtual void onVector2(const char* name, Vector2& v) = 0;
    virtual void onVector3(const char* name, Vector3& v) = 0;
    virtual void onColor(const char* name, Color& v) = 0;
    virtual void onEnum(const char* name, int& v, std::span<const char* const> names) = 0;
    virtual void onRef(const char* name, RefBase& v, const RefKind& kind) = 0;
    virtual void onList(const char* name, ListAccess& list) = 0;
    virtual void onStruct(const char* name, StructAccess& s) = 0;
};

template <class T>
RefKind refKindFor() {
    if constexpr (std::is_same_v<T, Object>) {
        return RefKind{};
    } else {
        return RefKind{false, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
                       T::kTypeName.data()};
    }
}

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : _v(v) {}
    size_t size() const override { return _v.size(); }
    void resize(size_t n) override { _v.resize(n); }
    void visitElement(size_t i, FieldVisitor& v) override { v.field("", _v[i]); }
    void* address() override { return &_v; }
    void assignFrom(const void* o) override { _v = *static_cast<const std::vector<T>*>(o); }

private:
    std::vector<T>& _v;
};

template <class T>
class StructAccessOf final : public StructAccess {
public:
    explicit StructAccessOf(T& s) : _s(s) {}
    void visitFields(FieldVisitor& v) override { _s.Fields(v); }
    void* address() override { return &_s; }
    void assignFrom(const void* o) override { _s = *static_cast<const T*>(o); }

private:
    T& _s;
};

template <class T>
void FieldVisitor::field(const char* name, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        onBool(name, value);
    } else if constexpr (std::is_same_v<T, int>) {
        onInt(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        onFloat(name, value);
    } else if constexpr (std::is_same_v<T, double>) {
        onDouble(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        onString(name, value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        onVector2(name, value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        onVector3(name, value);
    } else if constexpr (std::is_same_v<T, Color>) {
        onColor(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int), "designer enums are int-based");
        onEnum(name, reinterpret_cast<int&>(value), EnumNames<T>::get());
    } else if constexpr (IsRef<T>::value) {
        onRef(name, value, refKindFor<typename T::element_type>());
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> a(value);
        onList(name, a);
    } else if constexpr (HasFields<T>) {
        StructAccessOf<T> a(value);
        onStruct(name, a);
    } else {
        static_assert(sizeof(T) == 0, "unsupported designer field type");
    }
}

// A visitor that does nothing by default; subclasses override the cases they need.
class NullFieldVisitor : public FieldVisitor {
public:
    void onBool(const char*, bool&) override {}
    void onInt(const char*, int&) override {}
    void onFloat(const char*, float&) override {}
    void onDouble(const char*, double&) override {}
    void onString(const char*, std::string&) override {}
    void onVector2(const char*, Vector2&) override {}
    void onVector3(const char*, Vector3&) override {}
    void onColor(const char*, Color&) override {}
    void onEnum(const char*, int&, std::span<const char* const>) override {}
    void onRef(const char*, RefBase&, const RefKind&) override {}
    void onList(const char*, ListAccess& l) override {
        for (size_t i = 0; i < l.size(); ++i) l.visitElement(i, *this);
    }
    void onStruct(const char*, StructAccess& s) override { s.visitFields(*this); }
};

}  // namespace engine
